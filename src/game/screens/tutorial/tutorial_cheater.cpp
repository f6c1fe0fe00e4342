#include "game/screens/tutorial/tutorial_cheater.h"

#include "engine/physics/collider.h"
#include "game/foundation/core/hub.h"
#include "game/items/machines/upgrader.h"

namespace sh {

SH_COMPONENT(TutorialCheater);

void TutorialCheater::ActivateCheat() {
    if (removed || !Get<Upgrader>()) return;
    activated = true;
    ShowPad(false);
    Hub::emit<HubEvent::InterruptPlayer>();
}

void TutorialCheater::RemoveCheat() {
    if (std::exchange(removed, true)) return;
    if (std::exchange(activated, false)) ShowPad(true);
    Remove();
}

void TutorialCheater::OnLateUpdate() {
    // The pad switches its own collider back on after a cooldown.
    if (activated) Get<Collider>()->SetEnabled(false);
}

void TutorialCheater::ShowPad(bool shown) const {
    Get<Collider>()->SetEnabled(shown);
    for (const Ref<Object>& child : Owner().Children()) {
        // The drop area may be grouped with the pad's price and picture, which must go with it.
        if (child->name == "DropArea" || child->name == "TileInfo" || child->Find("DropArea")) child->SetActive(shown);
    }
}

}  // namespace sh
