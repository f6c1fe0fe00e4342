#pragma once

#include "engine/scene/component.h"

namespace sh {

class Feedback;

/// The mall's back button.
class FoodMallUI : public Component {
public:
    Ref<Feedback> loadingSceneFeedback;

    void Describe(Fields& fields) override;

    /// Returns to the restaurant that the player came from.
    void GoToPreviousRestaurant();

private:
    void OnStart() override;
};

/// Hides the time bar of its object's screen, for scenes in which nothing is timed.
class ProgressBarUI : public Component {
private:
    void OnStart() override;
};

}  // namespace sh
