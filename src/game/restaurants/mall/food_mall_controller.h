#pragma once

#include "engine/scene/component.h"

namespace sh {

class Camera;
class Restaurant;
struct TouchData;

/// Opens the menu of the building on which a finger goes both down and up.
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
    Ref<Restaurant> selectedRestaurant;
};

}  // namespace sh
