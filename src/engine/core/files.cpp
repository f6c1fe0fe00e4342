#include "engine/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/fault.h"
#include "engine/core/log.h"

namespace sh {

namespace fs = std::filesystem;

namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

/// Closes a file descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int number) : number(number) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (number >= 0) close(number);
    }

    bool IsOpen() const { return number >= 0; }
    int Get() const { return number; }

private:
    int number;
};

}  // namespace

std::optional<std::string> ReadFile(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    const std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return std::move(text).str();
}

FileRead ReadFileIn(const fs::path& folder, std::string_view name, std::size_t mostBytes) {
    using enum FileRead::Outcome;
    const Descriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.IsOpen()) return {.outcome = Unreadable, .error = LastError()};
    // Without blocking, as opening a named pipe would.
    const Descriptor file(
        openat(directory.Get(), std::string(name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.IsOpen()) {
        if (errno == ENOENT) return {.outcome = Missing};
        if (errno == ELOOP || errno == ENXIO) return {.outcome = NotPlain};
        return {.outcome = Unreadable, .error = LastError()};
    }
    struct stat status{};
    if (fstat(file.Get(), &status) != 0) return {.outcome = Unreadable, .error = LastError()};
    if (!S_ISREG(status.st_mode)) return {.outcome = NotPlain};
    if (static_cast<std::uintmax_t>(status.st_size) > mostBytes) return {.outcome = TooLarge};

    FileRead result;
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t count = read(file.Get(), buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return {.outcome = Unreadable, .error = LastError()};
        if (count == 0) return result;
        result.text.append(buffer.data(), static_cast<std::size_t>(count));
        if (result.text.size() > mostBytes) return {.outcome = TooLarge};  // It grew while being read.
    }
}

bool WriteFileAtomically(const fs::path& path, std::string_view text) {
    const fs::path temporary = fs::path(path) += ".tmp";
    std::ofstream file(temporary, std::ios::binary);
    file << text;
    file.close();

    std::error_code error;
    if (file) {
        fs::rename(temporary, path, error);
        if (!error) return true;
    }
    Log::Error("Could not write {}: {}", path.string(), error ? error.message() : std::strerror(errno));
    if (fs::is_regular_file(temporary, error)) fs::remove(temporary, error);
    return false;
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = fs::temp_directory_path() / "second-helpings-XXXXXX";
    if (!mkdtemp(pattern.data())) throw Fault(fmt::format("cannot make a temporary folder: {}", std::strerror(errno)));
    path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

}  // namespace sh
