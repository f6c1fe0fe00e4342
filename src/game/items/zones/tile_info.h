#pragma once

#include "engine/scene/component.h"
#include "engine/ui/image.h"

namespace sh {

struct TileInfoUpgradeData;

enum class TileInfoType { Upgrade, Unlock };

/// The info card of a pay pad. It stays up until the player walks away or another card is shown.
/// `TileInfoManager` draws what it says.
class TileInfo : public Component {
public:
    Ref<Object> model;  ///< Where the card appears, and at what scale.
    TileInfoType type = TileInfoType::Upgrade;
    std::vector<Image> iconRenderers;  ///< One for each row.
    Image defaultIcon;                 ///< For rows beyond those.
    Image unlockIcon;
    float showDistanceToPlayer = 3.2f;

    void Describe(Fields& fields) override;

    void Show();
    void Hide(bool now);

    /// Counts only while this is the card shown last.
    void SetUpgradeInfo(const TileInfoUpgradeData& data);
    /// Counts at once, so it comes just before `Show`.
    void SetUnlockInfo(std::int64_t price);

    const Image& RowIcon(std::size_t row) const {
        return row < iconRenderers.size() ? iconRenderers[row] : defaultIcon;
    }

private:
    void OnEnable() override { Hide(true); }
    Routine HideWhenLeft();

    RoutineHandle distanceWatch;
};

}  // namespace sh
