#pragma once

#include "game/foundation/core/singleton.h"

namespace sh {

class Element;
class TileInfo;
class WorldDocument;
struct Image;
struct TileInfoUpgradeData;

/// The one panel on which all info cards are drawn. It is the `WorldDocument` on this object, which goes wherever the
/// card shown last is.
class TileInfoManager : public SingletonMonoBehavior<TileInfoManager> {
public:
    /// Hides the card that was up before.
    void Show(Ref<TileInfo> tileInfo);

    /// False, and nothing changes, unless `tileInfo` is the card shown last.
    bool SetUpgradeData(const TileInfo& tileInfo, const TileInfoUpgradeData& data);
    void SetUnlockData(std::int64_t price, const Image& unlockIcon);

private:
    void OnStart() override;
    void OnLateUpdate() override;

    Element& Panel() const;
    void ShowView(bool upgrade, std::string_view title);
    void SetTimes(const TileInfoUpgradeData& data, bool maxed);
    void SetRows(const TileInfo& tileInfo, const TileInfoUpgradeData& data, bool maxed);

    Ref<WorldDocument> document;
    Ref<TileInfo> currentTileInfo;
};

}  // namespace sh
