/*
 * Wraps a folder's descriptor, so that the class's operations go to the folder that was opened
 * rather than to whatever its path names now. A descriptor of -1 means not open: methods check for
 * it first, and those that return an error code then hand back the stored `error`.
 */
#include "engine/core/open_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace sh {

namespace {

FileIdentity IdentityOf(const struct stat& status) {
    return {.device = static_cast<std::uint64_t>(status.st_dev), .inode = static_cast<std::uint64_t>(status.st_ino)};
}

std::error_code LastError() {
    return {errno, std::generic_category()};
}

}  // namespace

OpenFolder::OpenFolder(const std::filesystem::path& path, Links links) : path(path) {
    // `O_NOFOLLOW` covers the last part of the path alone; links earlier in it are still followed.
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    descriptor = open(path.c_str(), flags);
    if (descriptor < 0) error = LastError();
}

OpenFolder::OpenFolder(OpenFolder&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)), path(std::move(other.path)), error(other.error) {}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
    // Without this check, assigning to itself would close the descriptor and then keep its number.
    if (this != &other) {
        if (descriptor >= 0) close(descriptor);
        descriptor = std::exchange(other.descriptor, -1);
        path = std::move(other.path);
        error = other.error;
    }
    return *this;
}

OpenFolder::~OpenFolder() {
    if (descriptor >= 0) close(descriptor);
}

bool OpenFolder::Lock() {
    if (descriptor < 0) return false;
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) return true;
    // Both names of the same refusal become the one that
    // `std::errc::resource_unavailable_try_again` stands for.
    error = {errno == EWOULDBLOCK ? EAGAIN : errno, std::generic_category()};
    return false;
}

FileIdentity OpenFolder::Identity() const {
    struct stat status{};
    if (descriptor < 0 || fstat(descriptor, &status) != 0) return {};
    return IdentityOf(status);
}

bool OpenFolder::IsEmpty() const {
    if (descriptor < 0) return false;
    // A listing of its own, since a listing moves the position of the descriptor that it reads.
    const int listed = openat(descriptor, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return false;
    // On success the listing owns `listed`, and `closedir` closes it; on failure it still has to
    // be closed here.
    DIR* listing = fdopendir(listed);
    if (!listing) {
        close(listed);
        return false;
    }
    bool empty = true;
    // `readdir` returns null both at the end and on an error, and only `errno` tells them apart,
    // so it starts at 0.
    errno = 0;
    while (const dirent* entry = readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            empty = false;
            break;
        }
    }
    if (errno != 0) empty = false;
    closedir(listing);
    return empty;
}

bool OpenFolder::IsDeleted() const {
    struct stat status{};
    // Removing a folder takes its link count to 0, while the open descriptor keeps it alive.
    return descriptor >= 0 && fstat(descriptor, &status) == 0 && status.st_nlink == 0;
}

std::error_code OpenFolder::MakeFolder(const std::filesystem::path& name) const {
    if (descriptor < 0) return error;
    if (mkdirat(descriptor, name.c_str(), 0777) == 0 || errno == EEXIST) return {};
    return LastError();
}

std::error_code OpenFolder::Rename(const std::filesystem::path& from, const std::filesystem::path& to) const {
    if (descriptor < 0) return error;
    return renameat(descriptor, from.c_str(), descriptor, to.c_str()) == 0 ? std::error_code() : LastError();
}

std::error_code OpenFolder::Remove(const std::filesystem::path& name) const {
    if (descriptor < 0) return error;
    // Without `AT_REMOVEDIR` this refuses a folder.
    return unlinkat(descriptor, name.c_str(), 0) == 0 ? std::error_code() : LastError();
}

std::optional<FileIdentity> IdentityAt(const std::filesystem::path& path) {
    struct stat status{};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return IdentityOf(status);
}

}  // namespace sh
