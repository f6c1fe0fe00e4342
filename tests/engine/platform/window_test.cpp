/*
 * Queues SDL mouse events, pumps them through an offscreen window into the input, and checks the
 * finger events that a listener hears.
 */
#include "engine/platform/window.h"

#include <SDL2/SDL.h>

#include "engine/platform/input.h"
#include "support/test_world.h"

namespace sh {
namespace {

void PushButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{.button = {.type = type, .button = button, .x = x, .y = y}};
    SDL_PushEvent(&event);
}

void PushMotion(int x, int y) {
    SDL_Event event{.motion = {.type = SDL_MOUSEMOTION, .x = x, .y = y}};
    SDL_PushEvent(&event);
}

TEST(Window, TheLeftButtonIsAFingerOnTheLetterboxedPanel) {
    Window window(Window::Kind::Offscreen);
    TestWorld world;
    Input& input = Use<Input>();
    std::vector<FingerEvent> heard;
    input.onFinger.Add(&input, [&](const FingerEvent& event) { heard.push_back(event); });
    // At a height of 640 the panel is 360 wide, which leaves bars of (1000 - 360) / 2 = 320 at the
    // sides. SDL counts y downwards and fingers count it upwards, so (330, 620) becomes (330 -
    // 320, 640 - 620) = (10, 20).
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 1000, 640);

    // Motion with no button held and the right button must both go unheard, or there would be more
    // than three events.
    PushMotion(1, 1);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 330, 620);
    PushMotion(500, 320);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 500, 320);
    window.Pump(input);
    world.Step();

    EXPECT_EQ(input.screenSize, Vec2(360, 640));
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].kind, FingerEvent::Kind::Down);
    EXPECT_LT(glm::distance(heard[0].position, {10, 20}), 0.01f);
    EXPECT_LT(glm::distance(heard[1].position, {180, 320}), 0.01f);
    EXPECT_EQ(heard[2].kind, FingerEvent::Kind::Up);
}

}  // namespace
}  // namespace sh
