#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace sh {

class Element;
class Feedback;
class Restaurant;

/// The panel that tells how a building of the mall is doing, or why it is locked, and offers the way there.
class RestaurantUI : public Component {
public:
    Ref<Feedback> loadingSceneFeedback;

    void Describe(Fields& fields) override;

    /// Travels, and makes that scene the one which the next start opens.
    void GoToRestaurantAction(const std::string& sceneName);

private:
    void OnStart() override;

    void Open(Ref<Restaurant> restaurant);
    void Close();
    void Refresh();
    /// Replaces any slide under way. Places are distances below the open one.
    Tween Slide(float from, float to, float seconds);

    Ref<Element> root;
    Ref<Restaurant> selectedRestaurant;
};

}  // namespace sh
