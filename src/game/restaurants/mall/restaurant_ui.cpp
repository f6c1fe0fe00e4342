/*
 * Shows one building at a time in a panel that slides in and out. Hub events drive it: opening
 * stores the building in selectedRestaurant and fills the labels, closing clears it and hides the
 * panel once the slide is over. The close button merely emits the exit event, so the panel and the
 * building's camera follow the same signal.
 */
#include "game/restaurants/mall/restaurant_ui.h"

#include "engine/audio/feedback.h"
#include "engine/ui/ui_document.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/views/ui.h"
#include "game/foundation/views/view_handler.h"
#include "game/restaurants/mall/restaurant.h"

namespace sh {

SH_COMPONENT(RestaurantUI);

namespace {

constexpr const char* kView = "RestaurantMenu";
constexpr float kShutOffset = 300;
constexpr float kOpenSeconds = 0.2f;
constexpr float kCloseSeconds = 0.3f;

}  // namespace

void RestaurantUI::Describe(Fields& fields) {
    fields.Required("loadingSceneFeedback", loadingSceneFeedback);
}

void RestaurantUI::GoToRestaurantAction(const std::string& sceneName) {
    // Closing clears the selection while the panel is still sliding out, and the travel button
    // then passes an empty name. Stopping here keeps that name from being saved as the last opened
    // scene.
    if (!selectedRestaurant) return Log::Error("No restaurant selected");
    DataHandler::Instance->SetData(DataType::LastOpenedScene, sceneName);
    loadingSceneFeedback->SetScene(sceneName);
    loadingSceneFeedback->Play();
}

void RestaurantUI::OnStart() {
    root = Get<UiDocument>()->Root()->Require("RestaurantMenu");
    root->Hide();
    Hub::on<HubEvent::EnterRestaurantMenu>(this, &RestaurantUI::Open);
    Hub::on<HubEvent::ExitRestaurantMenu>(this, &RestaurantUI::Close);
    root->Require("CloseButton")->Require<Button>()->clicked.Add(this, [this] {
        // A copy, since closing clears the member while others are still being told.
        if (const Ref<Restaurant> closing = selectedRestaurant) Hub::emit<HubEvent::ExitRestaurantMenu>(closing);
    });
    root->Require("TravelButton")->Require<Button>()->clicked.Add(this, [this] {
        GoToRestaurantAction(selectedRestaurant ? selectedRestaurant->sceneName : std::string());
    });
}

void RestaurantUI::Open(Ref<Restaurant> restaurant) {
    selectedRestaurant = restaurant;
    root->Show();
    Slide(kShutOffset, 0, kOpenSeconds).WithEase(Ease::OutSine);
    // Needs selectedRestaurant, which it dereferences without a check, so the member is set first.
    Refresh();
    Ui::Instance->PlayButtonOpenFeedback();
    ViewHandler::Instance->OpenView(kView, OverlayType::Transparent);
}

void RestaurantUI::Close() {
    selectedRestaurant = nullptr;
    // Starts from wherever the panel is now, so that closing it halfway through the opening slide
    // causes no jump.
    Slide(root->GetStyle().translate.y, kShutOffset, kCloseSeconds).WithEase(Ease::InSine).OnComplete(this, [this] {
        root->Hide();
        root->SetTranslate({0, 0});
    });
    Ui::Instance->PlayButtonCloseFeedback();
    ViewHandler::Instance->CloseView(kView);
}

void RestaurantUI::Refresh() {
    const Restaurant& restaurant = *selectedRestaurant;
    root->Require<Label>("RestaurantName")->SetText(restaurant.GetRestaurantName());
    const Ref<Label> title = root->Require<Label>("PromotionTitle");
    title->SetText(restaurant.GetPromotionTitle());
    title->SetDisplay(!title->Text().empty());
    root->Require<Label>("LockedDescription")->SetText(restaurant.GetLockedDescription());
    root->Require<Label>("TotalIncomeLabel")->SetText(MoneyToString(restaurant.GetTotalIncome()));

    const bool unlocked = restaurant.IsUnlocked();
    // The two roots exclude each other, and the travel button goes with the unlocked one.
    root->Require("UnlockedRoot")->SetDisplay(unlocked);
    root->Require("TravelButton")->SetDisplay(unlocked);
    root->Require("LockedRoot")->SetDisplay(!unlocked);
}

Tween RestaurantUI::Slide(float from, float to, float seconds) {
    // Two slides at once would both write the translation of the panel.
    KillTweens(root);
    // Open shows the root just before this. Placing it at once, without waiting for the tween's
    // first step, keeps it from appearing at its old place.
    root->SetTranslate({0, from});
    return TweenValue(root, from, to, seconds, [panel = root](float offset) { panel->SetTranslate({0, offset}); });
}

}  // namespace sh
