/*
 * Plays the game for tools in fixed steps, and makes the offscreen window and the renderer when a
 * drawn step first needs them, so a run without pictures makes neither.
 */
#include "headless_game.h"

#include <utility>

#include "app/game_setup.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "game/foundation/core/authoring.h"

namespace sh {

// `temporary` is filled while `data` is initialised, so it must stay declared before it.
HeadlessGame::HeadlessGame(const Options& options)
    : data(options.dataFolder.empty() ? temporary.emplace().Path() : std::filesystem::path(options.dataFolder)),
      engine(CreateGame({.dataFolder = data.Path(), .seed = options.seed, .startDate = options.date})) {
    Use<Authoring>();
    engine->OpenScene(options.scene.empty() ? kFirstScene : options.scene);
}

HeadlessGame::~HeadlessGame() {
    Quit();
}

void HeadlessGame::Quit() {
    // The flag keeps the destructor from quitting again after an explicit `Quit`.
    if (!std::exchange(quit, true)) engine->Quit();
}

void HeadlessGame::StepAndDraw() {
    if (!renderer) {
        window = std::make_unique<Window>(Window::Kind::Offscreen);
        renderer = std::make_unique<Renderer>(*window);
    }
    engine->Step(kStep, [this] { renderer->Draw(); });
}

void HeadlessGame::StepAndShoot(const std::filesystem::path& png) {
    StepAndDraw();
    renderer->Screenshot().SavePng(png);
}

}  // namespace sh
