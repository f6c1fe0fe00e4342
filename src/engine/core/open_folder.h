#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/core/files.h"

namespace sh {

/// Which folder or file a path names. Another one made at the same path is another, so long as something holds the
/// first open: the system may give the number of one that is gone and closed to the next.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

/// A folder held open for as long as this lives, wherever it is moved, and so its identity too. What is written through
/// it reaches this folder alone, whatever its path comes to name meanwhile: a folder made anew there is another, and a
/// deleted one takes nothing.
class OpenFolder {
public:
    /// Whether a link at the path is followed to the folder that it points at, or fails.
    enum class Links { Follow, Refuse };

    OpenFolder() = default;
    /// Opens the folder at the path. Says why it could not in `Error`.
    explicit OpenFolder(const std::filesystem::path& path, Links links = Links::Follow);
    OpenFolder(OpenFolder&& other) noexcept;
    OpenFolder& operator=(OpenFolder&& other) noexcept;
    ~OpenFolder();

    explicit operator bool() const { return descriptor >= 0; }
    const std::error_code& Error() const { return error; }
    /// Where it was opened, or moved to since, which the logs and `WatchRenames` name it by.
    const std::filesystem::path& Path() const { return path; }
    /// Notes that it was moved.
    void MovedTo(std::filesystem::path where) { path = std::move(where); }

    /// Claims the folder for this process alone, as a second copy of the program would try to. The lock goes with the
    /// process, so a killed one leaves nothing to clear up. False, with `Error`, when it could not, and
    /// `std::errc::resource_unavailable_try_again` when another holds it.
    bool Lock();

    FileIdentity Identity() const;

    /// Whether it holds nothing at all. False when it cannot be listed.
    bool IsEmpty() const;

    /// Whether it has been deleted, and lives on only as long as something holds it open.
    bool IsDeleted() const;

    // Names below are relative to this folder, and may lead into its sub-folders.

    /// Writes the file as `WriteFileAtomically` does.
    FileWrite WriteFile(const std::filesystem::path& name, std::string_view text, Flush flush = Flush::Yes) const;
    /// Adds to a plain file as `AppendToFile` does.
    bool AppendToFile(const std::filesystem::path& name, std::string_view text, std::size_t mostBytes) const;
    /// Makes a sub-folder; one that stands there already is no error.
    std::error_code MakeFolder(const std::filesystem::path& name) const;
    /// Moves a file or folder within this folder.
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) const;
    /// Deletes a file.
    std::error_code Remove(const std::filesystem::path& name) const;

private:
    int descriptor = -1;
    std::filesystem::path path;
    std::error_code error;
};

/// What the path names now, following links; nothing when nothing stands there or it cannot be looked at.
std::optional<FileIdentity> IdentityAt(const std::filesystem::path& path);

}  // namespace sh
