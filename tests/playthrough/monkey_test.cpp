/*
 * Throws random input at a scene and checks that the player can still run about afterwards. Each
 * round makes a burst of taps, drags, pauses and restarts, then hands the same world to a new
 * autoplayer, which has to cover a set distance in time. The random source has a fixed seed and is
 * shared by the rounds, so each goes on from where the last left off.
 */
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/items/stacks/stacker.h"
#include "support/autoplay.h"

namespace sh {
namespace {

/// Does one thing that no sensible player would.
void Fidget(TestWorld& world, RandomSource& random) {
    Input& input = Use<Input>();
    const auto anywhere = [&] { return Vec2{random.Value(), random.Value()} * input.screenSize; };
    const std::vector<Ref<Button>> buttons = ButtonsInReach();
    const int roll = random.Range(0, 100);
    // With no button in reach, these rolls fall through to the tap anywhere, whose share then
    // grows from 15 to 55 in 100.
    if (roll < 40 && !buttons.empty()) {
        world.Tap(Panel::ToScreen(buttons[random.Range(0, static_cast<int>(buttons.size()))]->Bounds().Center()));
    } else if (roll < 55) {
        world.Tap(anywhere());
    } else if (roll < 92) {
        const int finger = random.Range(0, 2);
        const Vec2 end = anywhere();
        input.Press(anywhere(), finger);
        input.Move(end, finger);
        world.Step(random.Range(1, 50));
        input.Release(end, finger);
    } else if (roll < 98) {
        world.GetEngine().SetPaused(true);
        world.GetEngine().SetPaused(false);
    } else {
        // The first factor is 0 or 1, so about half of the restarts pass zero.
        world.Restart(random.Range(0, 2) * random.Range(0.0f, 100'000.0f));
    }
    world.Step(random.Range(1, 30));
}

std::string Situation() {
    std::string text = fmt::format("in {} at time scale {}, {} default focus, with the buttons", Scene::Name(),
                                   Time::Scale(), FocusHandler::Instance->IsDefaultFocus() ? "in" : "out of");
    for (const Ref<Button>& button : ButtonsInReach()) text += ' ' + button->name;
    return text;
}

class Monkey : public testing::TestWithParam<std::string> {};

TEST_P(Monkey, NeverLeavesThePlayerLockedOrTimeStopped) {
    constexpr int kRounds = 12;
    constexpr int kFidgets = 25;
    TestWorld world;
    world.Open(GetParam());
    RandomSource random(3);
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kFidgets; ++i) Fidget(world, random);

        // A sensible player takes over, and must get the character running again.
        Autoplayer autoplayer;
        std::optional<Vec3> last;
        float distanceRun = 0;
        const auto hasRun = [&] {
            const Ref<Stacker> player = autoplayer.Around().player;
            // A jump, as after a change of scene, counts for 1 at most, so passing 60 takes at
            // least 61 checks with movement.
            if (player && last) distanceRun += std::min(Distance(*last, player->Position()), 1.0f);
            // Forgetting the position while there is no player keeps the gap from counting as
            // running.
            last = player ? std::optional(player->Position()) : std::nullopt;
            return distanceRun > 60;
        };
        ASSERT_TRUE(AutoplayUntil(world, autoplayer, hasRun, 180)) << "round " << round << ": " << Situation();
    }
}

INSTANTIATE_TEST_SUITE_P(, Monkey, testing::Values("JuiceBar", "Buffet", "Bakery", "Mexican", "Sushi", "FoodMall"),
                         [](const auto& run) { return run.param; });

}  // namespace
}  // namespace sh
