/*
 * Fills one shared panel with the current card's data and keeps it on that card's model. `Show`
 * picks the current card, the late update copies its model's position, scale and active state, and
 * the setters write straight into the panel's elements. Upgrade data is checked against the
 * current card, while unlock data is drawn whichever card is current.
 */
#include "game/items/zones/tile_info_manager.h"

#include "engine/ui/label.h"
#include "engine/ui/world_text.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/views/progress_bar.h"
#include "game/items/machines/upgradeable.h"
#include "game/items/zones/tile_info.h"

namespace sh {
namespace {

constexpr std::size_t kRowCount = 3;
/// In per cent of the row, when the time has no "next" beside it.
constexpr float kLoneTimeWidth = 75;

/// To a tenth, with halves rounded up.
std::string SpeedText(float speed, std::string_view unit) {
    // Formatting 1.25 directly would give 1.2, as an exact half goes to the even digit. Here 12.5
    // is first rounded to 13, which prints as 1.3.
    return fmt::format("{:.1f}{}", std::round(speed * 10) / 10, unit);
}

}  // namespace

SH_COMPONENT(TileInfoManager);

void TileInfoManager::OnStart() {
    document = Get<WorldDocument>();
    if (!DataHandler::Settings().useTileInfoSeconds) {
        Panel().Require("TimeFromRoot")->Set(&Style::width, Length(kLoneTimeWidth, Length::Unit::Percent));
    }
}

void TileInfoManager::OnLateUpdate() {
    // A card's model stays active during its closing tween, so the panel shrinks with it and goes
    // when the tween switches the model off.
    const bool shown = currentTileInfo && currentTileInfo->model->IsActive();
    document->SetEnabled(shown);
    if (!shown) return;
    Owner().SetPosition(currentTileInfo->model->Position());
    Owner().SetLocalScale(currentTileInfo->model->Scale());
}

Element& TileInfoManager::Panel() const {
    return *document->Root();
}

void TileInfoManager::Show(Ref<TileInfo> tileInfo) {
    // The panel is about to move to the new card, so the old one closes at once, without its
    // tween.
    if (currentTileInfo && currentTileInfo != tileInfo) currentTileInfo->Hide(true);
    currentTileInfo = tileInfo;
}

void TileInfoManager::ShowView(bool upgrade, std::string_view title) {
    Panel().Require("UpgradeRoot")->SetDisplay(upgrade);
    Panel().Require("LevelProgress")->SetDisplay(upgrade);
    Panel().Require("UnlockRoot")->SetDisplay(!upgrade);
    Panel().Require<Label>("Title")->SetText(title);
}

bool TileInfoManager::SetUpgradeData(const TileInfo& tileInfo, const TileInfoUpgradeData& data) {
    if (currentTileInfo != &tileInfo) return false;
    ShowView(true, fmt::format("Level {}", data.currenLevel + 1));
    // Levels count from 0: a `currenLevel` of 1 with a `maxLevel` of 4 gives 2 / 5 = 0.4. At level
    // 4 the share is 1, which counts as maxed below.
    const float progress = static_cast<float>(data.currenLevel + 1) / static_cast<float>(data.maxLevel + 1);
    Panel().Require<ProgressBar>("LevelProgress")->SetValue(progress);
    SetTimes(data, progress >= 1);
    SetRows(tileInfo, data, progress >= 1);
    return true;
}

void TileInfoManager::SetTimes(const TileInfoUpgradeData& data, bool maxed) {
    const bool inSeconds = DataHandler::Settings().useTileInfoSeconds;
    Panel().Require("TimeToRoot")->SetDisplay(inSeconds && !maxed);
    Panel().Require<Label>("TimeTo")->SetText(SpeedText(data.speedTo, data.speedUnit));
    const std::string percentage = fmt::format("+{:03}%", std::lround(data.speedTo * 100 / data.speedOriginal));
    Panel().Require<Label>("TimeFrom")->SetText(inSeconds ? SpeedText(data.speedFrom, data.speedUnit) : percentage);
}

void TileInfoManager::SetRows(const TileInfo& tileInfo, const TileInfoUpgradeData& data, bool maxed) {
    for (std::size_t i = 0; i < kRowCount; ++i) {
        Element& row = *Panel().Require(fmt::format("CustomRow{}", i + 1));
        row.SetDisplay(i < data.rows.size());
        // A hidden row keeps its old icon and texts, and data rows beyond `kRowCount` are not
        // drawn.
        if (i >= data.rows.size()) continue;
        row.Require("Icon")->SetImage(tileInfo.RowIcon(i));
        row.Require<Label>("From")->SetText(std::to_string(data.rows[i].from));
        row.Require<Label>("To")->SetText(std::to_string(data.rows[i].to));
        row.Require("ToRoot")->SetDisplay(!maxed);
    }
}

void TileInfoManager::SetUnlockData(std::int64_t price, const Image& unlockIcon) {
    ShowView(false, "Buy");
    Panel().Require<Label>("UnlockPrice")->SetText(MoneyToString(price));
    Panel().Require("UnlockIcon")->SetImage(unlockIcon);
}

}  // namespace sh
