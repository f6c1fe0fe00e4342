/*
 * Plays the loading feedback when the back button is clicked, and hides the time bar in a
 * component of its own.
 */
#include "game/restaurants/mall/food_mall_ui.h"

#include "engine/audio/feedback.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_document.h"
#include "game/foundation/saving/data_handler.h"

namespace sh {

SH_COMPONENT(FoodMallUI);
SH_COMPONENT(ProgressBarUI);

void FoodMallUI::Describe(Fields& fields) {
    fields.Required("loadingSceneFeedback", loadingSceneFeedback);
}

void FoodMallUI::GoToPreviousRestaurant() {
    // RestaurantUI writes this key when the player travels; going back just reads it.
    loadingSceneFeedback->SetScene(DataHandler::Instance->GetString(DataType::LastOpenedScene));
    loadingSceneFeedback->Play();
}

void FoodMallUI::OnStart() {
    Get<UiDocument>()->Root()->Require<Button>("BackButton")->clicked.Add(this, &FoodMallUI::GoToPreviousRestaurant);
}

void ProgressBarUI::OnStart() {
    Get<UiDocument>()->Root()->Require("TimeBar")->Hide();
}

}  // namespace sh
