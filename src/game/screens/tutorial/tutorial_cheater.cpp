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
    for (const char* name : {"DropArea", "TileInfo"}) {
        if (const Ref<Object> part = Owner().Find(name)) part->SetActive(shown);
    }
}

}  // namespace sh
