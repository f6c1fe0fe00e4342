#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace sh {

class AdsButton;
class Element;
class Label;

/// A sum on a screen that the player collects as it is, or doubled by an advert: once, whatever is tapped.
class RewardOffer : public Tracked {
public:
    /// How many coins fly when such a sum is paid.
    static constexpr int kCoins = 20;

    /// The plain collect button was tapped, and the sum is about to be collected.
    Signal<> onCollectClicked;

    /// Takes over the label of that name, "CollectButton" and "CollectButtonAds" below `root`.
    /// `callback` is to pay the sum.
    void Attach(Component& owner, Element& root, std::string_view labelName, std::string advertPlacement,
                std::function<void()> callback);

    /// Shows the sum and both buttons.
    void Make(std::int64_t amount);

    /// Takes the sum as it is. Does nothing unless it is on offer.
    void Collect();

    /// Pays a doubled sum that is still being counted up, now. For a pause, after which the game may not run again.
    void CutShort();

    /// Whether it is on offer or being counted up.
    bool IsPending() const { return state != State::Collected; }
    int Multiplier() const { return multiplier; }

    /// What the label says, which may be less than was offered.
    std::int64_t ShownAmount() const;

private:
    enum class State { Offered, CountingUp, Collected };

    void ShowButtons(bool shown);
    void AskForAdvert();
    void Double();
    void Finish();

    Ref<Component> screen;
    Ref<Label> label;
    Ref<Element> collectRoot;
    Ref<Element> doublingRoot;
    Ref<AdsButton> doublingButton;
    std::string placement;
    std::function<void()> onCollected;
    State state = State::Collected;
    int multiplier = 1;
    RoutineHandle countingUp;
    std::int64_t doubledAmount = 0;
};

}  // namespace sh
