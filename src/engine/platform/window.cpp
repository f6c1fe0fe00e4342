/*
 * Opens an OpenGL ES 3 window through SDL, hidden for offscreen use, and fits a picture of fixed
 * proportions into it with bars round the rest. SDL's video must be running before the window is
 * made, and the window must exist before its context. Pump then turns SDL's events into window
 * events for the caller and finger events for Input, placed in pixels from the panel's bottom left
 * corner, and Present copies a finished picture onto that same panel. Failures while opening
 * throw, whereas the message box returns false when nobody could see it.
 */
#include "engine/platform/window.h"

#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/platform/input.h"
#include "engine/render/gl.h"

namespace sh {
namespace {

// Also sets the proportions of the picture, 9 to 16, whatever the window's size.
const glm::ivec2 kUsualSize{540, 960};
const glm::ivec2 kSmallestSize{180, 320};
const Vec4 kBarColor{0.13f, 0.11f, 0.2f, 1};
constexpr float kMostOfDisplay = 0.9f;
/// A box neither wraps nor scrolls, and should fit on a small display.
constexpr std::size_t kWidestLineInABox = 60;
constexpr std::size_t kMostLinesInABox = 20;

[[noreturn]] void Fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{} ({})", what, SDL_GetError()));
}

/// The usual size, or less on a display that is too low for it.
glm::ivec2 OpeningSize() {
    SDL_Rect display{};
    if (SDL_GetDisplayUsableBounds(0, &display) != 0) return kUsualSize;
    // On a display with 1366 by 768 usable, nine tenths of the height is 691, so the window opens
    // at 389 by 691.
    return PictureArea::Within(glm::min(kUsualSize, glm::ivec2(Vec2(display.w, display.h) * kMostOfDisplay))).size;
}

SDL_Window* Open(Window::Kind kind, const std::string& title) {
    // SDL reads these attributes while it creates the window and the context, so they have to be
    // set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // The window only receives a colour copy of a finished picture, so it needs no depth buffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }

    const bool desktop = kind == Window::Kind::Desktop;
    const glm::ivec2 size = desktop ? OpeningSize() : kUsualSize;
    const Uint32 flags = desktop ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                          flags | SDL_WINDOW_OPENGL);
    if (!window) Fail("cannot open a window with OpenGL ES 3");
    SDL_SetWindowMinimumSize(window, kSmallestSize.x, kSmallestSize.y);
    return window;
}

std::optional<WindowEvent> AsWindowEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return WindowEvent::CloseRequested;
        // A phone app going to the background is reported like a minimized window, so callers
        // handle one case.
        case SDL_APP_WILLENTERBACKGROUND: return WindowEvent::Minimized;
        case SDL_APP_DIDENTERFOREGROUND: return WindowEvent::Restored;
        case SDL_WINDOWEVENT: break;
        default: return std::nullopt;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: return WindowEvent::Minimized;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimized window can come back straight to full size, so this counts as a return too.
        case SDL_WINDOWEVENT_MAXIMIZED: return WindowEvent::Restored;
        default: return std::nullopt;
    }
}

std::optional<float> PhoneDensity() {
    const std::string_view platform = SDL_GetPlatform();
    float density = 0;
    // SDL takes the diagonal, horizontal and vertical density in that order; the horizontal one is
    // used.
    if ((platform != "Android" && platform != "iOS") || SDL_GetDisplayDPI(0, nullptr, &density, nullptr) != 0)
        return {};
    return density;
}

/// The drivers that SDL falls back to, which open nothing that a player could see.
bool ShowsNothing(const char* driver) {
    // Null means that no driver was asked for, so SDL is free to choose one that shows something.
    return driver && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

/// The text broken at spaces into lines of a box's width, and cut short after a box's height.
std::string FitInABox(std::string_view text) {
    std::vector<std::string_view> lines;
    // Running up to and including the text's size keeps an empty last line. `end` is at most that
    // size, so the line after it ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        while (line.size() > kWidestLineInABox) {
            // The last space that leaves at most 60 characters before it. Failing that, the line
            // breaks at the first space after the long word, and a word with no space after it
            // stays whole.
            std::size_t space = line.rfind(' ', kWidestLineInABox);
            if (space == std::string_view::npos) space = line.find(' ', kWidestLineInABox);
            if (space == std::string_view::npos) break;
            lines.push_back(line.substr(0, space));
            line.remove_prefix(space + 1);
        }
        lines.push_back(line);
        start = end + 1;
    }
    std::string fitted;
    for (std::size_t i = 0; i < std::min(lines.size(), kMostLinesInABox); ++i) {
        fitted.append(i > 0 ? "\n" : "").append(lines[i]);
    }
    // Of 23 lines the first 20 are shown, followed by "... and 3 more lines".
    if (const std::size_t more = lines.size() - std::min(lines.size(), kMostLinesInABox); more > 0) {
        fitted += fmt::format("\n... and {} more line{}", more, more == 1 ? "" : "s");
    }
    return fitted;
}

}  // namespace

PictureArea PictureArea::Within(glm::ivec2 windowSize) {
    const Vec2 scales = Vec2(windowSize) / Vec2(kUsualSize);
    // The smaller scale decides, so the picture fits both ways: a window of 1080 by 960 gives
    // scales of 2 and 1, a picture of 540 by 960 and a corner at (270, 0). The lower limit of 1
    // keeps the size usable when a window has shrunk to nothing.
    const glm::ivec2 size = glm::max(glm::round(Vec2(kUsualSize) * std::min(scales.x, scales.y)), 1.0f);
    return {(windowSize - size) / 2, size};
}

Window::Video::Video(Kind kind) {
    const bool offscreen = kind == Kind::Offscreen;
    // The override beats even an environment variable that names a driver, while the default
    // priority leaves such a choice to the user.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, offscreen ? "offscreen" : nullptr,
                            offscreen ? SDL_HINT_OVERRIDE : SDL_HINT_DEFAULT);
    // Offscreen, an interrupt then ends the program as usual, instead of becoming a quit event
    // that needs to be pumped.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, offscreen ? "1" : "0");
    // Otherwise SDL would invent mouse events for touches and touches for the mouse, and one press
    // would be posted twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The click that brings the window to the front also counts as a press.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");  // Without a driver GLX ends the program; EGL reports an error.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("there is no display to open a window on");

    // With no display SDL falls back to a driver that shows nothing, which is only right when it was asked for.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && (driver == "offscreen" || driver == "dummy")) {
        // A destructor does not run for an object whose constructor throws, so the subsystem is
        // closed by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("there is no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)");
    }
}

Window::Video::~Video() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Otherwise a later window or message box would still find the offscreen driver asked for.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

Window::Window(Kind kind, const std::string& title)
    : kind(kind),
      video(kind),
      window(Open(kind, title), SDL_DestroyWindow),
      context(SDL_GL_CreateContext(window.get()), SDL_GL_DeleteContext) {
    if (!context) Fail("the graphics driver does not offer OpenGL ES 3");
    // Swaps then wait for the display's refresh. This applies to the current context, so it comes
    // after creating one.
    SDL_GL_SetSwapInterval(1);
}

std::vector<WindowEvent> Window::Pump(Input& input) {
    std::vector<WindowEvent> events;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (const auto windowEvent = AsWindowEvent(event)) events.push_back(*windowEvent);
        // SDL numbers motion, button down and button up in a row, with the wheel after them and so
        // left out. The finger events below are also consecutive.
        if (event.type >= SDL_MOUSEMOTION && event.type <= SDL_MOUSEBUTTONUP) PostMouse(event, input);
        if (event.type >= SDL_FINGERDOWN && event.type <= SDL_FINGERMOTION) PostFinger(event, input);
    }
    // Set after the loop, so that a resize handled there is already counted.
    input.screenSize = GetPanel().size;
    input.dotsPerInch = PhoneDensity();
    return events;
}

PictureArea Window::GetPanel() const {
    return PictureArea::Within(PixelSize());
}

void Window::Present(const gl::TextureTarget& picture) {
    if (kind == Kind::Offscreen) {
        // With no swap to wait for, this holds the caller until the drawing is really done.
        glFinish();
        return;
    }
    const PictureArea panel = GetPanel();
    const glm::ivec2 end = panel.corner + panel.size;
    // Binds the window for both reading and drawing. Only the reading side is then switched to the
    // picture, so the copy goes from the picture to the window.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Clear(kBarColor);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture.Name());
    glBlitFramebuffer(0, 0, picture.Size().x, picture.Size().y, panel.corner.x, panel.corner.y, end.x, end.y,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    SDL_GL_SwapWindow(window.get());
}

bool ShowMessageBox(const std::string& title, const std::string& text, Window* over) {
    if (over && over->kind == Window::Kind::Offscreen) return false;
    // A window's driver is the one it was opened with; without one, the driver that SDL would be asked for.
    if (ShowsNothing(over ? SDL_GetCurrentVideoDriver() : SDL_GetHint(SDL_HINT_VIDEODRIVER))) return false;
    SDL_Window* parent = over ? over->window.get() : nullptr;
    if (parent) {
        // The box blocks until it is dismissed and no frame is drawn meanwhile, so a plain colour
        // is left behind it.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        gl::Clear(kBarColor);
        SDL_GL_SwapWindow(parent);
    }
    // A sentence of its own there, where stderr has it after the program's name.
    std::string shown = FitInABox(text);
    // toupper is undefined for negative values, which a plain char can hold for letters outside
    // ASCII.
    if (!shown.empty()) shown[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[0])));
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), shown.c_str(), parent) == 0;
}

glm::ivec2 Window::PixelSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window.get(), &size.x, &size.y);
    return size;
}

void Window::PostMouse(const SDL_Event& event, Input& input) {
    glm::ivec2 windowSize;
    SDL_GetWindowSize(window.get(), &windowSize.x, &windowSize.y);
    if (event.type == SDL_MOUSEMOTION) {
        // Mouse positions are in window units, which on a dense display are not pixels, so they
        // are passed on as fractions. A mouse that moves with no button held is no finger and is
        // ignored.
        if (mouseDown) input.Move(ToPanel(Vec2(event.motion.x, event.motion.y) / Vec2(windowSize)));
        return;
    }

    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // A press while already down, or a release without a press, is dropped, so Down and Up of
    // finger 0 alternate.
    if (event.button.button != SDL_BUTTON_LEFT || down == mouseDown) return;
    mouseDown = down;
    input.Post({down ? FingerEvent::Kind::Down : FingerEvent::Kind::Up, 0,
                ToPanel(Vec2(event.button.x, event.button.y) / Vec2(windowSize))});
}

void Window::PostFinger(const SDL_Event& event, Input& input) {
    // A track pad reports fingers too, but they are not on the picture.
    if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    const auto action = event.type == SDL_FINGERDOWN ? FingerEvent::Kind::Down
                        : event.type == SDL_FINGERUP ? FingerEvent::Kind::Up
                                                     : FingerEvent::Kind::Move;
    // Shifted by one because finger 0 is the mouse. SDL already gives finger positions as
    // fractions of the window.
    input.Post({action, static_cast<int>(event.tfinger.fingerId) + 1, ToPanel({event.tfinger.x, event.tfinger.y})});
}

Vec2 Window::ToPanel(Vec2 fraction) const {
    // SDL counts y from the top, so it is turned over. Positions on the bars are not clamped: in a
    // window of 1080 by 960 pixels the bottom left corner becomes (-270, 0).
    return Vec2(fraction.x, 1 - fraction.y) * Vec2(PixelSize()) - Vec2(GetPanel().corner);
}

}  // namespace sh
