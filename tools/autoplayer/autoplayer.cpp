/*
 * Plays the game one frame at a time: it refreshes what is known of the scene, then taps a button,
 * goes on with an errand or starts a new one. One handle holds whatever is under way, so a tap
 * replaces an errand and the finger has one user at a time. Errands go round in a loop: the
 * planner chooses one, the legwork carries it out, and the result goes back to the planner to
 * weigh its next choice.
 */
#include "autoplayer/autoplayer.h"

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/items/stacks/item_source.h"
#include "game/restaurants/mall/restaurant.h"

namespace sh {
namespace {

constexpr float kSecondsBetweenLooks = 2;
constexpr int kFramesBetweenGlances = 8;

/// The buttons that lead on without an advert, most wanted first.
constexpr std::array kWaysOn{
    "CollectButton",        "CollectButtonRoot",    "LoseButtonRoot", "StackSizeUpgrade",
    "SpeedUpgrade",         "StackingSpeedUpgrade", "TravelButton",   "BreakContinue",
    "DeclineRating",        "ClosePrivacy",         "Done",           "CloseButton",
    "ExitRestaurantButton", "ContinueRootButton",
};

/// Buttons of the HUD that are worth a tap while they show their dot.
constexpr std::array kCallers{"MissionButton", "OpenDeliveryButton"};

// The first match in list order, or null when no button has the name.
Ref<Button> Named(const std::vector<Ref<Button>>& buttons, std::string_view name) {
    const auto found = std::ranges::find_if(buttons, [name](const auto& button) { return IsNamed(*button, name); });
    return found == buttons.end() ? nullptr : *found;
}

}  // namespace

void Autoplayer::Step() {
    if (Scene::IsLoading() || !FocusHandler::Instance) {
        doing.Stop();
        return finger.Lift();
    }
    // The mark tests false once its object is gone, so a new scene is looked at immediately
    // instead of up to two seconds late, and an errand begun in the old scene is stopped.
    if (!sceneMark || Time::RealNow() >= lastLook + kSecondsBetweenLooks) {
        if (!sceneMark) doing.Stop();
        sceneMark = FocusHandler::Instance->Owner();
        lastLook = Time::RealNow();
        around.Look();
    }
    record.Observe(around);

    // A running tap is left to finish: neither another button nor a loss of steering cuts it short
    // before its release.
    isTapping = isTapping && doing.IsRunning();
    if (!isTapping) {
        if (const Ref<Button> button = Time::Frame() % kFramesBetweenGlances == 0 ? ButtonToTap() : nullptr) {
            Log::Info("Autoplayer: {:.0f} s: tap {}/{}", Time::RealNow(), button->Parent()->name, button->name);
            Begin(finger.Tap(button));
            isTapping = true;
        } else if (!CanSteer() || !works) {
            // A menu that takes the steering away ends the errand here, which is how a successful
            // Enter errand normally finishes.
            doing.Stop();
            finger.Lift();
        } else if (!doing.IsRunning()) {
            Begin(around.player ? RunErrand() : ChooseRestaurant());
        }
    }
    // Taps and errands wait on this scheduler, so they get past their waits only through these
    // calls.
    scheduler.Step();
    scheduler.EndFrame();
}

void Autoplayer::Begin(Routine routine) {
    doing.Stop();
    doing = scheduler.Add(std::move(routine), {}, typeid(*this));
    Scheduler::Begin(doing);
}

// The wished purchase comes first, then the exit if the restaurant is finished, then the fixed
// list in its order. The exit is also near the end of that list, so it is still used when nothing
// better shows.
Ref<Button> Autoplayer::ButtonToTap() const {
    const std::vector<Ref<Button>> buttons = ButtonsInReach();
    if (const Ref<Button> row = WishedRow(buttons)) return row;
    if (const Ref<Button> wayOut = Named(buttons, "ExitRestaurantButton"); wayOut && WantsToLeave()) return wayOut;
    for (const char* name : kWaysOn) {
        if (const Ref<Button> button = Named(buttons, name)) return button;
    }
    for (const char* name : kCallers) {
        const Ref<Button> button = Named(buttons, name);
        const Ref<Element> dot = button ? button->Find("NotificationDot") : nullptr;
        if (dot && dot->IsShown() && CanSteer()) return button;
    }
    return {};
}

// A menu row is recognised by its price text alone, so the wish's price has to be formatted just
// as the label shows it. Among rows of equal price the first is taken.
Ref<Button> Autoplayer::WishedRow(const std::vector<Ref<Button>>& buttons) const {
    if (!Named(buttons, "BuyWithMoney")) return {};
    const std::optional<Offer> wish = planner.Wish();
    if (!wish || !wish->IsInMenu() || wish->price > MoneyInHand()) return {};
    for (const Ref<Button>& button : buttons) {
        const Ref<Label> price = IsNamed(*button, "BuyWithMoney") ? button->Find<Label>("Price") : nullptr;
        if (price && price->Text() == MoneyToString(wish->price)) return button;
    }
    return {};
}

Routine Autoplayer::RunErrand() {
    std::optional<Errand> errand = planner.Choose();
    // Leaving overrides whatever the planner chose, even when it chose nothing.
    if (const Ref<Object> portal = WantsToLeave() ? around.PortalPad() : nullptr) {
        errand = Errand{.kind = Errand::Kind::Enter, .place = portal};
    }
    if (!errand) {
        finger.Lift();
        co_await Seconds(0.3);
        co_return;
    }

    Log::Info("Autoplayer: {:.0f} s, {} in hand: {} {}{}", Time::RealNow(), MoneyInHand(), EnumName(errand->kind),
              errand->source ? errand->source->Owner().Path() + " to " : "", errand->place->Path());
    const bool succeeded = co_await legwork.Do(*errand);
    if (!succeeded) Log::Info("Autoplayer: that did not work");
    // Reached only if the errand ran to its end. One stopped from outside leaves no note, so its
    // place is not avoided.
    planner.Note(*errand, succeeded);
    co_await NextFrame();
}

Routine Autoplayer::ChooseRestaurant() {
    co_await Seconds(1);
    // The newest one that is open is the one that no other open one follows.
    const std::vector<Ref<Restaurant>> buildings = Scene::FindAll<Restaurant>();
    for (const Ref<Restaurant>& building : buildings) {
        const auto follows = [&](const Ref<Restaurant>& other) {
            return other->previousRestaurant == building && other->IsUnlocked();
        };
        // With A and B open and C locked, A is skipped because B follows it, and B is tapped
        // because C does not count.
        if (!building->IsUnlocked() || std::ranges::any_of(buildings, follows)) continue;
        const Ref<Collider> walls = building->Get<Collider>();
        co_await finger.Tap(Vec2(Camera::Main()->WorldToScreen(walls->Owner().ToWorld(walls->center))));
        co_return;
    }
}

}  // namespace sh
