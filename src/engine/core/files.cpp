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
#include "engine/core/open_folder.h"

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
    ~Descriptor() { Close(); }

    bool IsOpen() const { return number >= 0; }
    int Get() const { return number; }

    /// False when closing failed, which a network folder may only then report about earlier writes.
    bool Close() { return number < 0 || close(std::exchange(number, -1)) == 0; }

private:
    int number;
};

bool WriteAll(int file, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(file, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        if (written == 0) {
            errno = EIO;  // Nothing was written and nothing said why.
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::function<void(const fs::path&)>& RenameWatcher() {
    static std::function<void(const fs::path&)> watcher;
    return watcher;
}

/// Makes a rename in the folder last through a power cut. Not every file system can, and the file is whole anyway.
/// `folder` is relative to `base`, a folder's descriptor or `AT_FDCWD`.
void SyncFolder(int base, const fs::path& folder) {
    const Descriptor directory(openat(base, folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.IsOpen()) fsync(directory.Get());
}

/// `WriteFileAtomically` for a file named relative to `base`, a folder's descriptor or `AT_FDCWD`. `shown` is the
/// file's whole path, for the log and the watcher.
FileWrite WriteAtomicallyAt(int base, const fs::path& path, const fs::path& shown, std::string_view text, Flush flush) {
    const fs::path temporary = fs::path(path) += kTemporarySuffix;
    // What a crash left there goes, and so does a link, which would have had the write land wherever it points.
    unlinkat(base, temporary.c_str(), 0);
    Descriptor file(openat(base, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    const bool created = file.IsOpen();
    // Flushed before the rename, so that a power cut cannot leave the new name on an empty file.
    bool written = created && WriteAll(file.Get(), text) && (flush == Flush::No || fsync(file.Get()) == 0);
    std::error_code error = written ? std::error_code() : LastError();
    if (!file.Close() && written) {
        written = false;
        error = LastError();
    }
    if (written && RenameWatcher()) RenameWatcher()(shown);
    if (written && renameat(base, temporary.c_str(), base, path.c_str()) == 0) {
        if (flush == Flush::Yes) SyncFolder(base, path.parent_path());
        return {};
    }
    if (written) error = LastError();
    if (!error) error = std::make_error_code(std::errc::io_error);  // A failure never passes for a success.
    Log::Error("Could not write {}: {}", shown.string(), error.message());
    if (created) unlinkat(base, temporary.c_str(), 0);
    return {error};
}

bool AppendAt(int base, const fs::path& path, std::string_view text, std::size_t mostBytes) {
    Descriptor file(openat(base, path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status{};
    const bool fits = file.IsOpen() && fstat(file.Get(), &status) == 0 && S_ISREG(status.st_mode) &&
                      static_cast<std::size_t>(status.st_size) + text.size() <= mostBytes;
    return fits && WriteAll(file.Get(), text) && file.Close();
}

}  // namespace

bool IsRealFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(fs::symlink_status(path, error));
}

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
    const std::string fileName(name);
    // Without blocking, as opening a named pipe would, and without taking a terminal.
    const Descriptor file(
        openat(directory.Get(), fileName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen()) {
        const std::error_code error = LastError();
        if (error.value() == ENOENT) return {.outcome = Missing};
        if (error.value() == ELOOP || error.value() == ENXIO) return {.outcome = NotPlain};
        return {.outcome = Unreadable, .error = error};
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

bool AppendToFile(const fs::path& path, std::string_view text, std::size_t mostBytes) {
    return AppendAt(AT_FDCWD, path, text, mostBytes);
}

bool OpenFolder::AppendToFile(const fs::path& name, std::string_view text, std::size_t mostBytes) const {
    return descriptor >= 0 && AppendAt(descriptor, name, text, mostBytes);
}

FileWrite WriteFileAtomically(const fs::path& path, std::string_view text, Flush flush) {
    return WriteAtomicallyAt(AT_FDCWD, path, path, text, flush);
}

FileWrite OpenFolder::WriteFile(const fs::path& name, std::string_view text, Flush flush) const {
    if (descriptor < 0) return {error};
    return WriteAtomicallyAt(descriptor, name, path / name, text, flush);
}

std::error_code PutFolderInPlace(const fs::path& from, const fs::path& to, Flush flush) {
    if (RenameWatcher()) RenameWatcher()(to);
    if (rename(from.c_str(), to.c_str()) != 0) return LastError();
    if (flush == Flush::Yes) SyncFolder(AT_FDCWD, to.parent_path());
    return {};
}

void WatchRenames(std::function<void(const fs::path&)> beforeRename) {
    RenameWatcher() = std::move(beforeRename);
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
