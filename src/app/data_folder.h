#pragma once

#include <filesystem>

#include "engine/core/open_folder.h"

namespace sh {

/// The folder for saves, claimed for this process for as long as this lives.
class DataFolder {
public:
    /// The game's own folder under XDG_DATA_HOME.
    static std::filesystem::path Default();

    /// Makes the folder if need be. Throws `std::runtime_error`, with a message for the player, when it cannot be
    /// written or another copy of the game is using it.
    explicit DataFolder(std::filesystem::path folder);
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
    OpenFolder folder;
};

}  // namespace sh
