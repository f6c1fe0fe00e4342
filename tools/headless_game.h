#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/data_folder.h"
#include "engine/core/files.h"
#include "engine/scene/engine.h"

namespace sh {

class Renderer;
class Window;

/// The game without a visible window, stepped at a fixed rate as fast as it goes.
class HeadlessGame {
public:
    static constexpr float kStep = 1.0f / 30;

    struct Options {
        std::string scene;       ///< Empty: start as the game does.
        std::string dataFolder;  ///< Empty: a temporary one.
        std::uint64_t seed = 1;
        double date = EngineSetup().startDate;
    };

    explicit HeadlessGame(const Options& options);
    /// Quits, unless `Quit` has.
    ~HeadlessGame();

    /// Quits as the game would, with its last save. Nothing is stepped after it.
    void Quit();

    void Step() { engine->Step(kStep); }
    void StepAndDraw();
    void StepAndShoot(const std::filesystem::path& png);

    Engine& GetEngine() const { return *engine; }

private:
    std::optional<TemporaryFolder> temporary;
    DataFolder data;
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Renderer> renderer;
    bool quit = false;
};

}  // namespace sh
