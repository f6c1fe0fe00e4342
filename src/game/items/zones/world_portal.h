#pragma once

#include "game/foundation/views/station_menu.h"
#include "game/items/zones/enter_zone.h"

namespace sh {

class Feedback;
class VirtualCamera;

/// A station whose menu offers the way to another scene.
class WorldPortal : public Component, public IEnterAble {
public:
    Ref<VirtualCamera> focusCamera;
    Ref<EnterZone> enterZone;
    Ref<Feedback> loadingSceneFeedback;  ///< Loads the destination.
    std::string staticDestinationScene;  ///< Empty leaves the destination and the menu's texts as they are authored.
    bool setAlreadyAsCurrent = false;    ///< The next start opens the destination, even if this trip is cut short.

    void Describe(Fields& fields) override;
    void OnEnter() override { EnterWorldMenu(); }

    void EnterWorldMenu() { worldMenu.Open(this, focusCamera); }
    void ExitWorldMenu() { worldMenu.Close(); }
    /// Travels.
    void EnterWorldAction();

    /// Makes the destination the scene that the next start opens.
    void SaveCurrentScene();
    /// Leaves travelling as the only way out of the menu.
    void HideCloseButton();
    Ref<EnterZone> GetEnterZone() const { return enterZone; }

private:
    void OnStart() override;

    StationMenu worldMenu;
};

}  // namespace sh
