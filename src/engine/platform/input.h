#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/scene/system.h"

namespace sh {

/// What one finger did. The mouse is finger 0.
struct FingerEvent {
    enum class Kind { Down, Move, Up };

    Kind kind = Kind::Down;
    int finger = 0;
    Vec2 position;  ///< In pixels from the bottom left of the screen.
};

/// The touch screen. A window, a test or the autoplayer posts events, and listeners hear them early in the next frame.
class Input : public System {
public:
    Input() : System(Phase::Input) {}

    /// The size in pixels of the picture, without the bars round it.
    Vec2 screenSize{540, 960};
    /// Known only on a phone, where it decides how far a thumb has to travel.
    std::optional<float> dotsPerInch;

    /// The pixels along the picture's edges that a notch or a rounded corner may hide.
    Vec2 unsafeBottomLeft{0};
    Vec2 unsafeTopRight{0};

    /// Game code hears an event first, while the screen is still as the player saw it; then the screen toolkit.
    Signal<const FingerEvent&> onFinger;
    Signal<const FingerEvent&> onFingerForScreens;

    void Post(FingerEvent event) { pending.push_back(event); }
    void Press(Vec2 position, int finger = 0) { Post({FingerEvent::Kind::Down, finger, position}); }
    void Move(Vec2 position, int finger = 0) { Post({FingerEvent::Kind::Move, finger, position}); }
    void Release(Vec2 position, int finger = 0) { Post({FingerEvent::Kind::Up, finger, position}); }

private:
    void Step() override;

    std::vector<FingerEvent> pending;
};

}  // namespace sh
