#pragma once

#include "engine/scene/component.h"

namespace sh {

class Camera;
class Restaurant;
struct TouchData;

/// Opens the menu of the building that a finger taps: it goes down and up on it, without travelling beyond a tap.
class FoodMallController : public Component {
private:
    void OnStart() override;

    void EnableControls();
    void DisableControls();
    void HandleTouchBegan(const TouchData& touch);
    void HandleTouchEnd(const TouchData& touch);
    void ReleaseBuilding();
    Ref<Restaurant> BuildingAt(Vec2 screenPoint) const;

    Ref<Camera> mainCamera;
    bool enabledControls = false;
    bool inRestaurantMenu = false;
    Ref<Restaurant> onTouchStartRestaurant;
    Vec2 touchStart{0};
    Ref<Restaurant> selectedRestaurant;
};

}  // namespace sh
