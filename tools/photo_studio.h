#pragma once

#include <memory>
#include <string>

#include "engine/core/files.h"
#include "engine/platform/window.h"
#include "engine/render/passes/scene_painter.h"
#include "engine/scene/engine.h"

namespace sh {

/// An empty scene and an offscreen window, for taking pictures of content outside the game.
class PhotoStudio {
public:
    PhotoStudio();

    /// Builds an object, written as in a scene, under a holder that is switched off, so that none of its steps run.
    /// Gives the holder.
    Object& Build(Node definition);

    Engine& GetEngine() const { return *engine; }
    Window& GetWindow() { return window; }
    ScenePainter& Painter() { return painter; }

private:
    TemporaryFolder data;
    Window window{Window::Kind::Offscreen};
    std::unique_ptr<Engine> engine;
    ScenePainter painter;
    int built = 0;
};

}  // namespace sh
