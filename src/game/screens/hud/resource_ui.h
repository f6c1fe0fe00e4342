#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace sh {

class Element;
class Label;
class ProgressBar;

/// The top of the HUD: money, advert tickets, and the level with its experience bar.
class ResourceUI : public Component {
public:
    Color experienceBarFlashColor;
    bool alwaysShowAdsTickets = false;

    /// Takes the price from the player's money, or announces that there is not enough.
    static bool TryBuyWithMoney(std::int64_t price);

    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    void StartCounters(Element& root);
    void StartExperience(Element& topPanel);
    void ShowMoney(std::int64_t total);
    /// How far the money figure may swell: it stays within its place.
    float RoomToSwell() const;
    void ShowTickets(int count);
    void ShowNotEnoughMoney();
    void ShowCurrentLevel();
    void ShowExperience();

    Ref<Element> moneyRoot;
    Ref<Label> moneyLabel;
    Color moneyLabelColor;
    std::int64_t lastMoney = 0;
    Tween moneyPop;
    Tween moneyShake;

    Ref<Element> ticketsRoot;
    Ref<Element> ticketsSpacer;
    Ref<Label> ticketsLabel;

    Ref<ProgressBar> experienceBar;
    Ref<Element> experienceIcon;
    Ref<Label> titleLabel;
    Ref<Label> levelLabel;
    Color experienceBarOriginalColor;
    std::optional<float> lastProgress;
    int maxLevelToShow = 0;  ///< Follows the real level only when a level-up has ended.
};

}  // namespace sh
