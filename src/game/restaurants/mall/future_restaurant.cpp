/*
 * Swings a crane for ever through random angles, measured from the rotation it had at the start.
 */
#include "game/restaurants/mall/future_restaurant.h"

#include "engine/tween/tween.h"

namespace sh {

SH_COMPONENT(FutureRestaurant);

namespace {

constexpr float kWidestSwing = 45;
constexpr float kDegreesPerSecond = 15;
constexpr float kShortestSwingSeconds = 2;

}  // namespace

Routine FutureRestaurant::SwingCrane() {
    const Quat rest = craneTop->LocalRotation();
    float angle = 0;
    co_await Seconds(Random::Range(1.0f, 3.0f));
    while (true) {
        const float from = std::exchange(angle, Random::Range(-kWidestSwing, kWidestSwing));
        // A full swing from -45 to 45 degrees takes 90 / 15 + 2 = 8 seconds; the added 2 keep a
        // tiny turn slow.
        const float seconds = std::abs(angle - from) / kDegreesPerSecond + kShortestSwingSeconds;
        LocalRotateTo(craneTop, rest * FromEuler({0, 0, angle}), seconds);
        co_await Seconds(seconds + Random::Range(2.0f, 4.0f));
    }
}

}  // namespace sh
