#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sh {

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Writes under a temporary name and renames, so that the file is always either the old one or the new one.
/// A failure is logged, leaves the old file whole and gives false.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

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
