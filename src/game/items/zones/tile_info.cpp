/*
 * Opens and closes one card by scaling its model, and runs a routine that closes the card once the
 * player is out of range. `Show` starts both, and the routine's handle marks the card as already
 * up. The card's contents go to the `TileInfoManager` singleton and are dropped when there is
 * none.
 */
#include "game/items/zones/tile_info.h"

#include "engine/tween/tween.h"
#include "game/items/zones/tile_info_manager.h"
#include "game/player/money/player_resources.h"

namespace sh {
namespace {

constexpr float kPoll = 0.1f;
constexpr float kOpenFromScale = 0.3f;
constexpr float kOpenSeconds = 0.1f;
constexpr float kCloseToScale = 0.5f;
constexpr float kCloseSeconds = 0.06f;

}  // namespace

SH_COMPONENT(TileInfo);

void TileInfo::Describe(Fields& fields) {
    fields.Required("model", model)
        .Optional("type", type)
        .Optional("iconRenderers", iconRenderers)
        .Optional("defaultIcon", defaultIcon)
        .Optional("unlockIcon", unlockIcon)
        .Optional("showDistanceToPlayer", showDistanceToPlayer);
}

void TileInfo::Show() {
    if (distanceWatch.IsRunning()) return;
    // A closing tween still under way would otherwise shrink the card and switch it off at its
    // end.
    KillTweens(model);
    model->SetActive(true);
    model->SetLocalScale(kOpenFromScale);
    ScaleTo(model, 1, kOpenSeconds);
    distanceWatch = Run(HideWhenLeft());
    if (TileInfoManager::Instance) TileInfoManager::Instance->Show(this);
}

void TileInfo::Hide(bool now) {
    distanceWatch.Stop();
    KillTweens(model);
    if (now) return model->SetActive(false);
    ScaleTo(model, kCloseToScale, kCloseSeconds).OnComplete(this, [this] { model->SetActive(false); });
}

// A missing player counts as away. Two waits follow the first failed test, so closing starts about
// 0.2 seconds after it.
Routine TileInfo::HideWhenLeft() {
    for (bool near = true; near;) {
        const auto& player = PlayerResources::Instance;
        near = player && Distance(player->Position(), Position()) < showDistanceToPlayer;
        co_await Seconds(kPoll);
    }
    co_await Seconds(kPoll);
    Hide(false);
}

void TileInfo::SetUpgradeInfo(const TileInfoUpgradeData& data) {
    if (TileInfoManager::Instance) TileInfoManager::Instance->SetUpgradeData(*this, data);
}

void TileInfo::SetUnlockInfo(std::int64_t price) {
    if (TileInfoManager::Instance) TileInfoManager::Instance->SetUnlockData(price, unlockIcon);
}

}  // namespace sh
