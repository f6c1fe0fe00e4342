/*
 * Picks the folder for saves, then makes, checks and locks it, all in the constructor, which
 * throws when the folder cannot be used or another process holds the lock.
 */
#include "app/data_folder.h"

#include <fmt/core.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace sh {

std::filesystem::path DataFolder::Default() {
    constexpr const char* kName = "second-helpings";
    // A relative or empty XDG_DATA_HOME is passed over: with HOME=/home/me the result is then
    // /home/me/.local/share/second-helpings.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') {
        return std::filesystem::path(data) / kName;
    }
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / kName;
    }
    throw std::runtime_error("neither XDG_DATA_HOME nor HOME is set; name a folder for saves with --data-dir");
}

DataFolder::DataFolder(std::filesystem::path where) : path(std::move(where)) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // Creating a folder that already exists succeeds even where it is read-only, so the rights to
    // write and search are asked for separately.
    if (!error && access(path.c_str(), W_OK | X_OK) != 0) error = {errno, std::generic_category()};
    if (!error) folder = OpenFolder(path);
    if (!folder) {
        throw std::runtime_error(fmt::format("cannot write to the data folder {}: {}", path.string(),
                                             error ? error.message() : folder.Error().message()));
    }
    // Another error, as where the file system has no locks, does not keep the player from playing.
    if (!folder.Lock() && folder.Error() == std::errc::resource_unavailable_try_again) {
        throw std::runtime_error(fmt::format("another copy of the game is using the data folder {}", path.string()));
    }
}

}  // namespace sh
