#pragma once

#include <functional>
#include <span>
#include <string>

#include "engine/scene/component.h"
#include "game/foundation/stats/upgrade_level_data.h"

namespace sh {

class AdsButton;
class Button;
class Element;
class Label;

/// One row of a station's menu, which sells the steps of a price ladder for money or for an advert.
class ButtonStateData : public Tracked {
public:
    UpgradeTable levels;
    int levelIndex = 0;  ///< The steps bought so far.
    bool adsOnly = false;

    bool IsMaxed() const { return levelIndex >= static_cast<int>(levels.size()); }
    /// Whether the next step has come within the player's level since the menu was last opened.
    bool IsNew(int lastVisitedInLevel) const;

    /// Takes over a row of the screen. `onBought` runs once a step has been paid for.
    void Bind(Element& row, std::string placement, std::function<void()> onBought);
    /// Leaves the screen's row to another station.
    void Unbind();
    void StopTweens();

    /// Redraws the row, if it has one.
    void RefreshButton(bool isEnabled);
    /// Shows a spinner in place of the buttons for a while, unless the last step has been bought.
    void Spin(Component& station, float duration);

private:
    void BuyWithMoney();
    void BuyWithAds();
    void Redraw();
    bool IsOnOffer() const;
    bool NeedsMoreExperience() const;

    Ref<Element> element;
    Ref<Button> moneyButton;
    Ref<AdsButton> adsButton;
    Ref<Label> priceLabel;
    std::string rewardedLocation;
    std::function<void()> buy;
    bool enabled = true;
    bool spinning = false;
};

/// Whether a station with these rows should call the player over.
bool HasNewRow(std::span<const ButtonStateData> rows, int lastVisitedInLevel);

}  // namespace sh
