#include "app/desktop_game.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <thread>

#include "app/data_folder.h"
#include "app/game_setup.h"
#include "engine/audio/audio.h"
#include "engine/platform/browser.h"
#include "engine/platform/input.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "game/foundation/saving/save_folder.h"
#include "game/foundation/saving/save_order.h"

namespace sh {
namespace {

using Clock = std::chrono::steady_clock;
using Duration = std::chrono::duration<double>;

constexpr const char* kTitle = "Second Helpings";
constexpr int kCannotGoOn = 1;

/// How often a minimised game looks for the event that brings it back.
constexpr Duration kPausedPoll{0.1};

class SystemClock final : public WallClock {
public:
    double UnixSeconds() const override {
        return Duration(std::chrono::system_clock::now().time_since_epoch()).count();
    }

    int UtcOffset() const override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        return localtime_r(&now, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
    }
};

/// Passes the window's events on; false once the game is to close.
bool HandleEvents(Window& window, Engine& engine) {
    for (const WindowEvent event : window.Pump(Use<Input>())) {
        if (event == WindowEvent::CloseRequested) return false;
        engine.SetPaused(event == WindowEvent::Minimized);
    }
    return true;
}

/// Ends the game before the player sees a new one in place of a save that could not be read, or plays on where
/// nothing more is saved, as when another folder has taken the place of the one that the game opened.
void RefuseAnUnreadableSave(const std::filesystem::path& folder) {
    if (SaveFolder::ReadError().empty()) return;
    if (SaveFolder::FolderWasReplaced()) {
        throw std::runtime_error(
            fmt::format("the folder at {} is no longer the one that the game opened; the save there was left as it was",
                        folder.string()));
    }
    throw std::runtime_error(fmt::format("the saves in {} could not be read ({}); they were left as they were",
                                         folder.string(), SaveFolder::ReadError()));
}

/// Throws, with a message for the player, when it cannot play or save.
void Play(Window& window, const DataFolder& data, std::uint64_t seed) {
    const auto engine = CreateGame(
        {.dataFolder = data.Path(), .seed = seed, .wallClock = std::make_shared<SystemClock>()}, OpenInBrowser);
    Renderer renderer(window);
    Use<Audio>().OpenSoundCard();
    engine->OpenScene(kFirstScene);
    RefuseAnUnreadableSave(data.Path());

    Clock::time_point lastFrame = Clock::now();
    Clock::time_point nextFrame = lastFrame;
    while (HandleEvents(window, *engine)) {
        if (engine->IsPaused()) {
            std::this_thread::sleep_for(kPausedPoll);
            continue;
        }
        const Clock::time_point now = Clock::now();
        const Duration elapsed = now - std::exchange(lastFrame, now);
        engine->Step(static_cast<float>(elapsed.count()), [&] {
            if (SaveFolder::ReadError().empty()) renderer.Draw();
        });
        RefuseAnUnreadableSave(data.Path());

        // Counted from the last deadline, so that waking a little late each time does not add up to a lost frame.
        const auto period = std::chrono::duration_cast<Clock::duration>(Duration(1.0 / engine->targetFrameRate));
        nextFrame = std::max(nextFrame + period, Clock::now());
        std::this_thread::sleep_until(nextFrame);
    }
    engine->Quit();
    RefuseAnUnreadableSave(data.Path());  // The last save may be the first to find another folder there.
    if (const std::string& why = SaveOrder::WhyUnwritten(); !why.empty()) {
        throw std::runtime_error(
            fmt::format("the latest progress could not be saved in {}: {}", data.Path().string(), why));
    }
}

/// Where every game that cannot go on ends. A player who started it from the desktop has no terminal, and would
/// otherwise only see the window vanish.
int CannotGoOn(const std::string& why, Window* window) {
    fmt::print(stderr, "second-helpings: {}\n", why);
    ShowMessageBox(kTitle, why, window);
    return kCannotGoOn;
}

}  // namespace

int PlayOnDesktop(const std::optional<std::filesystem::path>& dataFolder, std::uint64_t seed) {
    // Outside the rest, so that the box can stand over it.
    std::optional<Window> window;
    try {
        const DataFolder data(dataFolder ? *dataFolder : DataFolder::Default());
        window.emplace(Window::Kind::Desktop, kTitle);
        Play(*window, data, seed);
        return 0;
    } catch (const std::exception& error) {
        return CannotGoOn(error.what(), window ? &*window : nullptr);
    }
}

}  // namespace sh
