/*
 * Turns touches on the mall's buildings into opening and closing a restaurant's menu. A touch's
 * start remembers the building under it, and its end opens the menu only if the same building is
 * still there. Hub events set inRestaurantMenu, which decides how the next touch is read, and
 * switch the touch handlers on and off.
 */
#include "game/restaurants/mall/food_mall_controller.h"

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/panel.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/input/touch_handler.h"
#include "game/foundation/views/ui.h"
#include "game/restaurants/mall/restaurant.h"

namespace sh {

SH_COMPONENT(FoodMallController);

void FoodMallController::OnStart() {
    mainCamera = Camera::Main();
    Hub::on<HubEvent::EnterRestaurantMenu>(this, [this] { inRestaurantMenu = true; });
    Hub::on<HubEvent::ExitRestaurantMenu>(this, [this] { inRestaurantMenu = false; });
    Hub::on<HubEvent::EnableControls>(this, &FoodMallController::EnableControls);
    Hub::on<HubEvent::DisableControls>(this, &FoodMallController::DisableControls);
    EnableControls();
}

void FoodMallController::EnableControls() {
    // A repeated enable stops here, so the handlers are not registered twice.
    if (std::exchange(enabledControls, true)) return;
    TouchHandler::on(TouchEventType::End, this, &FoodMallController::HandleTouchEnd);
    TouchHandler::on(TouchEventType::Began, this, &FoodMallController::HandleTouchBegan);
}

void FoodMallController::DisableControls() {
    enabledControls = false;
    TouchHandler::off(TouchEventType::End, this, &FoodMallController::HandleTouchEnd);
    TouchHandler::off(TouchEventType::Began, this, &FoodMallController::HandleTouchBegan);
}

void FoodMallController::HandleTouchBegan(const TouchData& touch) {
    // A finger that was lifted over a button never reported its end.
    ReleaseBuilding();
    // In a menu no building is pressed, so the end of such a touch finds none to release.
    if (inRestaurantMenu) return;
    touchStart = touch.screenPosition;
    onTouchStartRestaurant = BuildingAt(touch.screenPosition);
    if (onTouchStartRestaurant) onTouchStartRestaurant->OnTouchBegan();
}

void FoodMallController::HandleTouchEnd(const TouchData& touch) {
    if (!inRestaurantMenu) {
        const Ref<Restaurant> building = BuildingAt(touch.currentPosition);
        const bool tapped = !Panel::IsBeyondTap(touchStart, touch.currentPosition);
        // The finger must end on the building it started on without moving beyond a tap, so
        // dragging across the mall opens nothing.
        if (building && building == onTouchStartRestaurant && tapped) {
            selectedRestaurant = building;
            Hub::emit<HubEvent::EnterRestaurantMenu>(building);
        }
    } else if (!Ui::IsOverlappingUi(touch.currentPosition, false)) {
        // A touch outside the interface closes the menu. The exchange clears the selection and
        // still passes the closed restaurant to the listeners.
        Hub::emit<HubEvent::ExitRestaurantMenu>(std::exchange(selectedRestaurant, nullptr));
    }
    ReleaseBuilding();
}

void FoodMallController::ReleaseBuilding() {
    // Cleared before the call, so each press is released once and a second release does nothing.
    if (const auto building = std::exchange(onTouchStartRestaurant, nullptr)) building->OnTouchEnd();
}

Ref<Restaurant> FoodMallController::BuildingAt(Vec2 screenPoint) const {
    const Ray ray = mainCamera->ScreenRay(screenPoint);
    const auto hit = Use<Physics>().Raycast(ray.origin, ray.direction);
    // A ray that hits nothing gives an empty reference, which both touch handlers take as no
    // building.
    return hit ? hit->collider->Get<Restaurant>() : Ref<Restaurant>();
}

}  // namespace sh
