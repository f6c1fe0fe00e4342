#pragma once

#include <string>
#include <vector>

#include "game/foundation/views/station_menu.h"
#include "game/player/boosts/boost_box.h"
#include "game/player/boosts/boost_spawn_manager.h"

namespace sh {

class AdsButton;

/// What both kinds of box share: their lifetime, whether one is free or costs an advert, and the menu that offers it.
class BoostBoxManager : public Component, public IBoostManager {
public:
    Ref<BoostBox> boxPrefab;
    std::vector<int> freeBoxesWhenOpenedIn;  ///< The openings that are free, ascending and counted from 0.
    float freeBoxChance = 0.2f;              ///< For the openings after those.
    bool alwaysFreeBoxes = false;
    float liveDuration = 20;
    float spawnRadius = 1;
    std::string saveDataId;  ///< Of the number of boxes opened, which all restaurants share.

    void Describe(Fields& fields) override;

    Routine HandleSpawnLifetime(Vec3 spawnLocation) override;

    /// Whether the next opening is free. Luck never makes two in a row free.
    bool IsFreeBox() const;

protected:
    /// To be called from the first-frame step.
    void StartManaging(std::string_view menuName, std::string viewName);

    virtual void SpawnBox(Vec3 spawnLocation);
    virtual void RefreshMenu();
    /// `IsFreeBox` holds the number of this opening against an entry of the list.
    virtual void OnCompared(int /*opening*/, int /*freeOpening*/) const {}
    virtual std::string AdvertPlacement() const = 0;
    /// Hands out what the active box holds, just before its menu closes.
    virtual void GrantReward() = 0;

    Ref<BoostBox> activeBox;
    StationMenu menu;
    bool freeNextBox = false;
    bool holdFocus = false;  ///< The reward keeps the focus when the menu closes, and releases it itself.

private:
    void OnBoxEnter(Ref<BoostBox> box);
    void EnterMenu(const BoostBox& box);
    void ExitMenu();
    void Collect();
    void CollectWithAdvert();

    int boxesOpened = 0;
    bool freeBox = false;  ///< Of the box that is open, or was opened last.
    Ref<Element> collectButtonRoot;
    Ref<Element> collectWithAdsRoot;
    Ref<Element> closeButtonRoot;
    Ref<AdsButton> collectWithAdsButton;
};

}  // namespace sh
