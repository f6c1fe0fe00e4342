#include "app/data_folder.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace sh {

std::filesystem::path DataFolder::Default() {
    constexpr const char* kName = "second-helpings";
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') {
        return std::filesystem::path(data) / kName;
    }
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / kName;
    }
    throw std::runtime_error("neither XDG_DATA_HOME nor HOME is set; name a folder for saves with --data-dir");
}

DataFolder::DataFolder(std::filesystem::path folder) : path(std::move(folder)) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (!error && access(path.c_str(), W_OK | X_OK) == 0) {
        descriptor = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (descriptor < 0) {
        throw std::runtime_error(fmt::format("cannot write to the data folder {}: {}", path.string(),
                                             error ? error.message() : std::strerror(errno)));
    }
    // The lock is on the folder itself and goes with the process, so a killed game leaves nothing to clear up.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(descriptor);
        throw std::runtime_error(fmt::format("another copy of the game is using the data folder {}", path.string()));
    }
}

DataFolder::~DataFolder() {
    close(descriptor);
}

}  // namespace sh
