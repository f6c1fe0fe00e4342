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

}  // namespace

OpenFolder::OpenFolder(const std::filesystem::path& path, Links links) {
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    descriptor = open(path.c_str(), flags);
    if (descriptor < 0) error = {errno, std::generic_category()};
}

OpenFolder::OpenFolder(OpenFolder&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)), error(other.error) {}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
    if (this != &other) {
        if (descriptor >= 0) close(descriptor);
        descriptor = std::exchange(other.descriptor, -1);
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
    DIR* listing = fdopendir(listed);
    if (!listing) {
        close(listed);
        return false;
    }
    bool empty = true;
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
    return descriptor >= 0 && fstat(descriptor, &status) == 0 && status.st_nlink == 0;
}

std::optional<FileIdentity> IdentityAt(const std::filesystem::path& path) {
    struct stat status{};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return IdentityOf(status);
}

}  // namespace sh
