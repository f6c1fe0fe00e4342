#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace sh {

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Whether a folder itself stands at the path, and not a link to one.
bool IsRealFolder(const std::filesystem::path& path);

/// What reading a file of a folder came to.
struct FileRead {
    enum class Outcome {
        Read,
        Missing,     ///< The folder opened, and holds nothing of that name.
        NotPlain,    ///< A link, a folder or a device stands at the name.
        TooLarge,    ///< It was left unread.
        Unreadable,  ///< The folder or the file could not be read; `error` says why.
    };

    Outcome outcome = Outcome::Read;
    std::string text;
    std::error_code error;
};

/// Reads the file `name` that lies directly in `folder`, and does not follow a link at that name. A file is
/// missing only when the folder itself could be opened, so that a folder that is gone for a moment does not pass
/// for an empty one.
FileRead ReadFileIn(const std::filesystem::path& folder, std::string_view name, std::size_t mostBytes);

/// Adds the text to the end of a plain file that is there, unless the file would then hold more than `mostBytes`. Does
/// not follow a link at the path. False when nothing was added.
bool AppendToFile(const std::filesystem::path& path, std::string_view text, std::size_t mostBytes);

/// Whether a write waits until the text is on the disk.
enum class Flush {
    Yes,  ///< A power cut then leaves the old file or the new one.
    No,   ///< A crash of the game still does, but a power cut soon after may leave an empty file.
};

/// What `WriteFileAtomically` adds to a file's name for the temporary one.
inline constexpr std::string_view kTemporarySuffix = ".tmp";

/// What a write came to: true when it succeeded, and otherwise why it failed.
struct FileWrite {
    std::error_code error;

    explicit operator bool() const { return !error; }
};

/// Writes under a temporary name and renames, so that the file is always either the old one or the new one. Whatever
/// stood at the temporary name is replaced, never written through; what cannot be removed there, as a folder, makes
/// the write fail and is left in place.
/// A failure is logged and leaves the old file whole.
FileWrite WriteFileAtomically(const std::filesystem::path& path, std::string_view text, Flush flush = Flush::Yes);

/// Puts the folder at `from` in the place of the empty folder at `to` in one step, as the last step of a write that
/// fills a folder. A folder at `to` that holds anything stays as it is, and the move fails.
std::error_code PutFolderInPlace(const std::filesystem::path& from, const std::filesystem::path& to, Flush flush);

/// Called just before a write's rename, when the folder holds what a game killed at that moment would leave. For
/// tests that look at every such state; empty otherwise.
void WatchRenames(std::function<void(const std::filesystem::path&)> beforeRename);

/// A new, empty folder that is removed with all it holds when this goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

}  // namespace sh
