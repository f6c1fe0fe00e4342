/*
 * Connects a portal to the menu it shares with the scene's other portals, and plays the feedback
 * that loads the destination when the player chooses to travel. Start binds the buttons and, for a
 * portal with a fixed destination, sets the scene to load and the menu's texts. `worldMenu` is the
 * portal's own view of the shared menu, and tells whether this portal opened it.
 */
#include "game/items/zones/world_portal.h"

#include "engine/audio/feedback.h"
#include "engine/render/virtual_camera.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/views/ui.h"

namespace sh {

SH_COMPONENT(WorldPortal);

void WorldPortal::Describe(Fields& fields) {
    fields.Required("focusCamera", focusCamera)
        .Required("enterZone", enterZone)
        .Required("loadingSceneFeedback", loadingSceneFeedback)
        .Optional("staticDestinationScene", staticDestinationScene)
        .Optional("setAlreadyAsCurrent", setAlreadyAsCurrent);
}

void WorldPortal::OnStart() {
    const Ref<Element> menu = Ui::Instance->rootElement->Require("WorldPortalMenu");
    worldMenu.Attach("WorldPortal", menu);
    // The portals of a scene share the menu, and only the one that opened it answers.
    const Ref<Button> travel = menu->Require<Button>("ExitRestaurantButton");
    travel->clicked.Add(this, [this] {
        if (worldMenu.IsOpen()) EnterWorldAction();
    });
    menu->Require("Done")->Require<Button>()->clicked.Add(this, &WorldPortal::ExitWorldMenu);

    if (staticDestinationScene.empty()) return;
    loadingSceneFeedback->SetScene(staticDestinationScene);
    menu->Require<Label>("BodyText")->SetText("Travel to next restaurant.");
    travel->Require<Label>()->SetText("Let's go!");
}

void WorldPortal::EnterWorldAction() {
    // Storing comes before loading, so that a trip cut short while loading has already recorded
    // its destination.
    if (setAlreadyAsCurrent) SaveCurrentScene();
    loadingSceneFeedback->Play();
}

void WorldPortal::SaveCurrentScene() {
    DataHandler::Instance->SetData(DataType::LastOpenedScene, staticDestinationScene);
}

void WorldPortal::HideCloseButton() {
    // The button belongs to the shared menu, so it disappears for the other portals too.
    worldMenu.Root()->Require("Done")->Hide();
}

}  // namespace sh
