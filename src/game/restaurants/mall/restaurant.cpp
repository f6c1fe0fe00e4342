/*
 * Ties a building to the level stats of its restaurant, which decide whether it is unlocked,
 * whether it can advertise and what it earns while idle. Those stats load in OnCreate, so that
 * buildings can read one another's level in OnStart. After that the building answers to menu
 * events from the hub, to touches, and to idle income upgrades.
 */
#include "game/restaurants/mall/restaurant.h"

#include "engine/render/model.h"
#include "engine/render/virtual_camera.h"
#include "engine/tween/tween.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/stats/common_level_stats.h"
#include "game/foundation/stats/stat_priced_base.h"
#include "game/screens/hud/idle_earnings_ui.h"

namespace sh {

SH_COMPONENT(Restaurant);

namespace {

constexpr double kMinutesPerHour = 60;
constexpr float kPressedScale = 1.05f;
constexpr float kPressSeconds = 0.1f;
constexpr float kReleaseSeconds = 0.15f;
constexpr float kShortestWigglePause = 1;
constexpr float kLongestWigglePause = 2;
constexpr float kWiggleScale = 1.1f;
constexpr float kWiggleSeconds = 0.15f;

}  // namespace

void Restaurant::Describe(Fields& fields) {
    fields.Required("sceneName", sceneName)
        .Optional("restaurantName", restaurantName)
        .Optional("lockedDescription", lockedDescription)
        .Required("commonLevelStats", commonLevelStats)
        .Optional("previousRestaurant", previousRestaurant)
        .Optional("previousLevelNeededToUnlock", previousLevelNeededToUnlock)
        .Optional("levelNeededForAdvertising", levelNeededForAdvertising)
        .Optional("conveyorTransformerStats", conveyorTransformerStats)
        .Optional("conveyorSourceStats", conveyorSourceStats)
        .Optional("workerConveyorStats", workerConveyorStats)
        .Optional("sushiConveyorStats", sushiConveyorStats)
        .Optional("virtualCamera", virtualCamera)
        .Required("model", model)
        .Optional("foodModels", foodModels)
        .Optional("unlockedcolor", unlockedcolor)
        .Optional("padlock", padlock);
}

bool Restaurant::IsUnlocked() const {
    // With the default of 13 the building opens when its predecessor reaches level 13, and stays
    // locked at 12. The direct predecessor alone is asked, not the chain before it.
    return !previousRestaurant || previousRestaurant->commonLevelStats->GetLevel() >= previousLevelNeededToUnlock;
}

bool Restaurant::CanAdvertise() const {
    return commonLevelStats->GetLevel() >= levelNeededForAdvertising;
}

void Restaurant::UpgradeIdleIncomeAction() {
    commonLevelStats->UpgradeIdleIncome();
    // totalIncome is a cached value and would keep the old rate without this.
    CalculateIncome();
}

const std::string& Restaurant::GetPromotionTitle() const {
    return commonLevelStats->GetPromotionTitle();
}

void Restaurant::OnTouchBegan() {
    ScaleTo(model, kPressedScale, kPressSeconds).WithEase(Ease::OutSine);
}

void Restaurant::OnTouchEnd() {
    // Ends a press that is still growing, which would go on writing the scale against the shrink.
    // The model must have a scale of 1 at rest, since that is where it returns.
    KillTweens(model);
    ScaleTo(model, 1, kReleaseSeconds).WithEase(Ease::OutSine);
}

void Restaurant::OnCreate() {
    // The next building asks for this one's level in its first frame, which may come before this one's.
    commonLevelStats->Initialize();
}

void Restaurant::OnStart() {
    if (virtualCamera) FocusWithMenu();
    LoadMachineStats();
    CalculateIncome();
    if (const auto outline = Owner().GetInChildren<Outline>(); outline && IsUnlocked()) outline->color = unlockedcolor;
    if (padlock) padlock->SetActive(!IsUnlocked());
    // WiggleFood picks from the list without checking it, so it must not run on an empty one.
    if (!foodModels.empty()) Run(WiggleFood());
}

void Restaurant::FocusWithMenu() {
    Hub::on<HubEvent::EnterRestaurantMenu>(this, [this](Ref<Restaurant> opened) {
        // Each building with a camera hears this event, so it answers only when the opened one is
        // itself.
        if (opened == Ref(this)) Hub::emit<HubEvent::EnterFocusCamera>(virtualCamera);
    });
    Hub::on<HubEvent::ExitRestaurantMenu>(this, [this](Ref<Restaurant> closed) {
        if (closed == Ref(this)) Hub::emit<HubEvent::ExitFocusCamera>();
    });
}

void Restaurant::LoadMachineStats() {
    // The mall's own modifier is 1, and a price resolved with it would be saved as the next upgrade's.
    const double priceModifier = commonLevelStats->GetPriceModifier();
    for (const auto* list :
         {&conveyorTransformerStats, &conveyorSourceStats, &workerConveyorStats, &sushiConveyorStats}) {
        for (const Ref<IPricedStats>& stats : *list) stats->Initialize(priceModifier);
    }
}

void Restaurant::CalculateIncome() {
    // The fraction is cut before the multiplication: 12.9 a minute gives 12 * 60 = 720 an hour,
    // not 774.
    totalIncome = ToMoney(std::trunc(IdleEarningsUI::GetIncomeFromStats(*commonLevelStats)) * kMinutesPerHour);
}

Routine Restaurant::WiggleFood() {
    while (true) {
        co_await Seconds(Random::Range(kShortestWigglePause, kLongestWigglePause));
        const Ref<Object> food = Random::Pick(foodModels);
        // The target comes from the present scale. Up and down take 0.3 seconds and the next pick
        // is at least 1 second away, so the food is back at its own size by then and does not grow
        // from round to round.
        ScaleTo(food, food->LocalScale().x * kWiggleScale, kWiggleSeconds)
            .WithEase(Ease::InOutSine)
            .Loop(2, LoopType::Yoyo);
    }
}

}  // namespace sh
