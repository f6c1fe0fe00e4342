#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

struct SDL_Window;
union SDL_Event;

namespace sh {

class Input;

namespace gl {
class TextureTarget;
}

enum class WindowEvent { Minimized, Restored, CloseRequested };

/// The largest 9:16 rectangle in the middle of a window, in pixels.
struct PictureArea {
    glm::ivec2 corner;
    glm::ivec2 size;

    static PictureArea Within(glm::ivec2 windowSize);
};

/// A window with an OpenGL ES 3 context. Make it before anything that draws, and let it go last.
class Window {
public:
    enum class Kind {
        Desktop,
        Offscreen,  ///< 540x960 and never shown. It needs no display.
    };

    /// Throws `std::runtime_error`, with a message for the player, when there is no display or no OpenGL ES 3.
    explicit Window(Kind kind, const std::string& title = {});

    /// Posts the mouse and the fingers to `input`, keeps its screen size right, and gives what else happened.
    /// SIGINT and SIGTERM ask a desktop window to close.
    std::vector<WindowEvent> Pump(Input& input);

    PictureArea GetPanel() const;

    /// Shows a picture in the panel, with bars round it.
    void Present(const gl::TextureTarget& picture);

private:
    friend bool ShowMessageBox(const std::string& title, const std::string& text, Window* over);

    /// Keeps the video system running.
    struct Video {
        explicit Video(Kind kind);
        Video(const Video&) = delete;
        Video& operator=(const Video&) = delete;
        ~Video();
    };

    glm::ivec2 PixelSize() const;
    void PostMouse(const SDL_Event& event, Input& input);
    void PostFinger(const SDL_Event& event, Input& input);

    /// From fractions of the window, counted from its top left, to pixels from the panel's bottom left.
    Vec2 ToPanel(Vec2 fraction) const;

    Kind kind;
    Video video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window;
    std::unique_ptr<void, void (*)(void*)> context;
    bool mouseDown = false;
};

/// Shows `text` in a box of the desktop's and waits until the player closes it. Over `over`, when given, which is then
/// cleared, so that it does not look stuck in the middle of a frame. False, at once, where no display can show a box:
/// without a display, or with a video driver that shows nothing, as `SDL_VIDEODRIVER=offscreen` or `dummy` and an
/// offscreen window. A box neither wraps nor scrolls, so a long text is wrapped here and cut short, saying by how much.
bool ShowMessageBox(const std::string& title, const std::string& text, Window* over = nullptr);

}  // namespace sh
