#pragma once

#include <memory>

#include "engine/render/bitmap.h"

namespace sh {

class Window;

/// Draws the running engine's scene. It reads the world and changes nothing in it.
/// It keeps that engine's meshes on the graphics card, so each engine needs a renderer of its own.
class Renderer {
public:
    explicit Renderer(Window& window);
    ~Renderer();

    /// Draws the stages, the world and then the screens, and shows the result in the window.
    void Draw();

    /// The picture that `Draw` last made.
    Bitmap Screenshot() const;

private:
    class Insides;
    std::unique_ptr<Insides> insides;
};

}  // namespace sh
