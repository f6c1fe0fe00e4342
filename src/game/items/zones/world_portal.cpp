#include "game/items/zones/world_portal.h"

#include "engine/audio/feedback.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/button.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/views/ui.h"
#include "game/foundation/views/view_handler.h"

namespace sh {
namespace {

constexpr const char* kView = "WorldPortal";

}  // namespace

SH_COMPONENT(WorldPortal);

void WorldPortal::Describe(Fields& fields) {
    fields.Required("focusCamera", focusCamera)
        .Required("enterZone", enterZone)
        .Required("loadingSceneFeedback", loadingSceneFeedback)
        .Optional("staticDestinationScene", staticDestinationScene)
        .Optional("setAlreadyAsCurrent", setAlreadyAsCurrent);
}

Element& WorldPortal::Menu() {
    return *Ui::Instance->rootElement->Require("WorldPortalMenu");
}

void WorldPortal::OnStart() {
    Menu().Hide();
    // The portals of a scene share the menu, and only the one that opened it answers.
    const Ref<Button> travel = Menu().Require<Button>("ExitRestaurantButton");
    travel->clicked.Add(this, [this] {
        if (inUse) EnterWorldAction();
    });
    Menu().Require("Done")->Require<Button>()->clicked.Add(this, [this] {
        if (inUse) ExitWorldMenu();
    });

    if (staticDestinationScene.empty()) return;
    loadingSceneFeedback->SetScene(staticDestinationScene);
    Menu().Require<Label>("BodyText")->SetText("Travel to next restaurant.");
    travel->Require<Label>()->SetText("Let's go!");
}

void WorldPortal::EnterWorldMenu() {
    focus.Request(this, [this] { OpenMenu(); });
}

void WorldPortal::OpenMenu() {
    inUse = true;
    Menu().Show();
    Hub::emit<HubEvent::EnterFocusCamera>(focusCamera);
    ViewHandler::Instance->OpenView(kView, OverlayType::Transparent, false);
}

void WorldPortal::ExitWorldMenu() {
    focus.Release();
    inUse = false;
    Menu().Hide();
    Hub::emit<HubEvent::ExitFocusCamera>();
    ViewHandler::Instance->CloseView(kView);
}

void WorldPortal::EnterWorldAction() {
    if (setAlreadyAsCurrent) SaveCurrentScene();
    loadingSceneFeedback->Play();
}

void WorldPortal::SaveCurrentScene() {
    DataHandler::Instance->SetData(DataType::LastOpenedScene, staticDestinationScene);
}

void WorldPortal::HideCloseButton() {
    Menu().Require("Done")->Hide();
}

}  // namespace sh
