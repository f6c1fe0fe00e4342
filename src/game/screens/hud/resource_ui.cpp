/*
 * Shows the player's money, advert tickets, title and experience, and redraws them when the hub
 * announces a change. `OnStart` subscribes and then draws the stored values once; the experience
 * half is set up only if the panel has a bar. The money and experience handlers compare with what
 * they showed last (`lastMoney`, `lastProgress`) to decide whether to animate. The shown level may
 * lag behind the real one: `maxLevelToShow` moves on with `LevelUpEnd`, and until then the bar
 * stands full.
 */
#include "game/screens/hud/resource_ui.h"

#include "engine/ui/ui_document.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/views/progress_bar.h"
#include "game/foundation/views/ui.h"
#include "game/player/progress/experience_manager.h"

namespace sh {

SH_COMPONENT(ResourceUI);

namespace {

constexpr float kFlashSeconds = 0.3f;
constexpr float kSmallestPop = 1.2f;
constexpr float kLargestPop = 1.5f;
constexpr float kGainForLargestPop = 100;
constexpr Color kNotEnoughColor = Color::Hex(0xFF5A5F);  // The red of the close buttons, lit a little.
constexpr float kShakeSeconds = 0.5f;
const Vec3 kShakeStrength{5, 5, 0};

/// Wider than any figure the counter shows.
constexpr float kUnbounded = 1e4f;

/// An empty bar still shows its round end.
constexpr float kEmptyBar = 0.05f;

}  // namespace

bool ResourceUI::TryBuyWithMoney(std::int64_t price) {
    // The price may take the last of the money: 50 buys something for 50 and announces 0. The
    // event carries the remaining total, and on failure the money is left as it was.
    const std::int64_t money = DataHandler::Instance->GetLong(DataType::Money);
    if (money < price) {
        Hub::emit<HubEvent::BuyNotEnoughMoney>();
        return false;
    }
    Hub::emit<HubEvent::MoneyChange>(money - price);
    return true;
}

void ResourceUI::Describe(Fields& fields) {
    fields.Optional("experienceBarFlashColor", experienceBarFlashColor);
    fields.Optional("alwaysShowAdsTickets", alwaysShowAdsTickets);
}

void ResourceUI::OnStart() {
    Element& root = *Get<UiDocument>()->Root();
    StartCounters(root);
    const Ref<Element> topPanel = root.Require("TopPanel");
    topPanel->SetDisplay(!Ui::HidesForAds());
    // The bar is optional. Without it the experience handlers are not subscribed, which is why
    // they use `experienceBar` without a check.
    experienceBar = topPanel->Find<ProgressBar>("ExperienceProgressBar");
    if (experienceBar) StartExperience(*topPanel);
}

void ResourceUI::StartCounters(Element& root) {
    moneyRoot = root.Require("MoneyDisplay");
    moneyLabel = moneyRoot->Require("Money")->Require<Label>("Value");
    moneyLabelColor = moneyLabel->GetStyle().color;
    moneyRoot->SetDisplay(!Ui::HidesForAds());
    ticketsRoot = root.Require("AdsTicketsDisplay");
    ticketsLabel = ticketsRoot->Require("Tickets")->Require<Label>("Value");
    ticketsSpacer = root.Require("AdsTicketsExtraSpace");

    Hub::on<HubEvent::MoneyChange>(this, &ResourceUI::ShowMoney);
    Hub::on<HubEvent::AdsTicketsChange>(this, &ResourceUI::ShowTickets);
    Hub::on<HubEvent::BuyNotEnoughMoney>(this, &ResourceUI::ShowNotEnoughMoney);
    ShowMoney(DataHandler::Instance->GetLong(DataType::Money));
    ShowTickets(DataHandler::Instance->GetInt(DataType::AdsTickets));
}

void ResourceUI::StartExperience(Element& topPanel) {
    experienceBarOriginalColor = experienceBar->GetBar()->GetStyle().background;
    experienceIcon = topPanel.Require("ExperienceIcon");
    titleLabel = topPanel.Require<Label>("ExperienceLabel");
    levelLabel = topPanel.Require<Label>("LevelLabel");

    Hub::on<HubEvent::ExperienceChange>(this, &ResourceUI::ShowExperience);
    Hub::on<HubEvent::LevelUpEnd>(this, &ResourceUI::ShowCurrentLevel);
    FocusHandler::Instance->OnEnterChanged.Add(this, &ResourceUI::ShowExperience);
    ShowCurrentLevel();
}

void ResourceUI::ShowMoney(std::int64_t total) {
    moneyLabel->SetText(MoneyToString(total));
    // A `lastMoney` of 0 also stands for nothing shown yet, so the first draw at the start does
    // not pop, and neither does a gain from an empty purse.
    if (total > lastMoney && lastMoney != 0) {
        // A gain of 25 gives 0.25 and a pop of 1.275; from 100 on it is 1.5. `RoomToSwell` may
        // lower either.
        const float gain = Clamp01(static_cast<float>(total - lastMoney) / kGainForLargestPop);
        moneyPop.Kill();
        // Only the figure, and only as far as its own place: the whole counter would swell past the edge of the
        // screen, and the figure over the icon. It settles while a break stops time, and never stays swollen behind
        // the break's card.
        const float pop = std::min(Lerp(kSmallestPop, kLargestPop, gain), RoomToSwell());
        moneyPop = TweenScale(moneyLabel, pop, 1, kFlashSeconds).Unscaled();
    }
    lastMoney = total;
}

float ResourceUI::RoomToSwell() const {
    const Vec2 place = moneyLabel->Bounds().size;
    // A figure too large for its place is drawn smaller.
    const Vec2 drawn = glm::min(moneyLabel->Lines(kUnbounded).Size() * moneyLabel->GetStyle().fontSize, place);
    // With nothing drawn or no place there is no swelling, and no division by zero below.
    if (drawn.x <= 0 || drawn.y <= 0) return 1;
    return std::max(std::min(place.x / drawn.x, place.y / drawn.y), 1.0f);
}

void ResourceUI::ShowTickets(int count) {
    const bool shown = (alwaysShowAdsTickets || count > 0) && !Ui::HidesForAds();
    ticketsLabel->SetText(std::to_string(count));
    ticketsRoot->SetDisplay(shown);
    ticketsSpacer->SetDisplay(shown);
}

void ResourceUI::ShowNotEnoughMoney() {
    TweenValue(moneyLabel, kNotEnoughColor, moneyLabelColor, kFlashSeconds,
               [label = moneyLabel](Color color) { label->SetColor(color); });
    moneyShake.Complete();
    moneyShake = Shake(moneyRoot, kShakeStrength, kShakeSeconds,
                       [root = moneyRoot](Vec3 offset) { root->SetTranslate(Vec2(offset)); });
}

void ResourceUI::ShowCurrentLevel() {
    const ExperienceManager& experience = *ExperienceManager::Instance;
    // Set before `ShowExperience`, which would otherwise still take the level-up as running and
    // fill the bar.
    maxLevelToShow = experience.GetLevel();
    titleLabel->SetText(experience.GetTitle());
    levelLabel->SetText(fmt::format("LVL {0}", maxLevelToShow + 1));
    ShowExperience();
}

void ResourceUI::ShowExperience() {
    const ExperienceManager& experience = *ExperienceManager::Instance;
    const int level = experience.GetLevel();
    // During a ceremony the icon stays that of the old level. An empty image leaves the icon as it
    // is.
    if (const Image icon = experience.GetLastIcon(std::min(maxLevelToShow, level))) experienceIcon->SetImage(icon);

    const float progress = experience.GetProgressToNextLevel();
    // With level 2 shown and 3 reached, the bar stays full until the ceremony ends. Forgetting
    // `lastProgress` makes the next partial value draw even if it equals the one before.
    if (maxLevelToShow < level || progress >= 1 || Ui::HidesForAds()) {
        experienceBar->SetValue(1);
        lastProgress.reset();
        return;
    }
    // Focus changes also lead here, so an unchanged value must not flash again. An empty
    // `lastProgress` equals no number and lets the first value through.
    if (std::exchange(lastProgress, progress) == progress) return;

    const Ref<Element> bar = experienceBar->GetBar();
    KillTweens(bar);
    TweenValue(bar, experienceBarFlashColor, experienceBarOriginalColor, kFlashSeconds,
               [bar](Color color) { bar->SetBackground(color); });
    experienceBar->SetValue(Lerp(kEmptyBar, 1.0f, progress));
}

}  // namespace sh
