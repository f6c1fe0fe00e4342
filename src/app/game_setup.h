#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "app/desktop/desktop_links.h"
#include "engine/scene/engine.h"

namespace sh {

/// The scene that every run starts in.
inline constexpr std::string_view kFirstScene = "MainLoadingScene";

/// The content that came with this program: the installed copy, or else the source tree's.
std::filesystem::path FindContentFolder();

/// An engine with the game's step order and desktop services, and no scene yet. `setup` needs only its data folder;
/// without content it gets the game's own. Without a browser, links lead nowhere.
std::unique_ptr<Engine> CreateGame(EngineSetup setup, DesktopLinks::Browser browser = {});

}  // namespace sh
