/*
 * Turns an amount of money into pieces that fall round the restaurant's tables, and runs the timed
 * screen that can lead up to it. The countdown and the rain are separate routines that don't start
 * one another, so the caller sets their order. Tables are gathered from hub events once the
 * component has started; their number scales the count of pieces, and each piece draws its own
 * table and landing point. FloorMoney is told the full amount before the first piece falls, then
 * each share as it is dropped.
 */
#include "game/player/money/money_rain.h"

#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/util.h"
#include "game/foundation/views/floating_ui.h"
#include "game/foundation/views/ui.h"
#include "game/foundation/views/view_handler.h"
#include "game/items/zones/bot_location.h"
#include "game/player/money/floor_money.h"
#include "game/player/money/landing_ring.h"
#include "game/player/money/money.h"
#include "game/player/money/player_resources.h"

namespace sh {
namespace {

constexpr const char* kView = "MoneyRainScreen";
constexpr float kCountDown = 5;
constexpr float kBreath = 0.3f;  ///< Seconds before and after the screen.
constexpr float kDialPopDuration = 0.7f;
constexpr float kEndPopDuration = 0.3f;
constexpr float kEndHold = 0.4f;

/// The share of its pieces that even the smallest rain has.
constexpr float kLightestRain = 0.5f;
constexpr float kFallDuration = 0.7f;
const Vec3 kTableOffset{0.7f, 0, 0.7f};
constexpr float kTableScatter = 0.4f;
constexpr float kInnerRadius = 0.7f;
constexpr float kOuterRadius = 2.6f;

// The seed scale is set before the tween is made, so the element doesn't depend on the tween's
// first step to start small. OutBack grows a little past full size and settles back.
Tween PopIn(Ref<Element> element, float duration) {
    constexpr float kSeedScale = 0.01f;
    element->SetScale(kSeedScale);
    return TweenScale(element, kSeedScale, 1, duration).WithEase(Ease::OutBack);
}

}  // namespace

SH_COMPONENT(MoneyRain);

void MoneyRain::Describe(Fields& fields) {
    fields.Required("pooler", pooler).Optional("spawnHeight", spawnHeight);
    fields.Optional("maxPiecesPerTable", maxPiecesPerTable).Required("referenceMaxValue", referenceMaxValue);
    fields.Optional("rainDuration", rainDuration);
}

void MoneyRain::OnStart() {
    referenceMaxValue.Init();
    moneyRainScreen = Ui::Instance->rootElement->Require("MoneyRainScreen");
    moneyRainScreen->Hide();
    Hub::on<HubEvent::RegisterBotLocation>(this, [this](Ref<BotLocation> location) {
        if (location->type == BotLocationType::Table) tables.emplace_back(location->Owner());
    });
}

Routine MoneyRain::CountDown() {
    const Ref<Element> startLabel = moneyRainScreen->Require("StartLabel");
    const Ref<Element> endLabel = moneyRainScreen->Require("EndLabel");
    co_await Seconds(kBreath);
    ViewHandler::Instance->OpenView(kView, OverlayType::None, false);
    moneyRainScreen->Show();
    // Labels and dial are put back to their starting state here, as an earlier countdown leaves
    // the end label showing and the dial at zero.
    startLabel->Show();
    endLabel->Hide();
    ShowTimeLeft(kCountDown);
    co_await PopIn(moneyRainScreen->Require("CountDownRoot"), kDialPopDuration);

    // Five units over five seconds with a linear ease keep the value equal to the real seconds
    // left.
    co_await TweenValue(this, kCountDown, 0.0f, kCountDown, [this](float seconds) {
        ShowTimeLeft(seconds);
    }).WithEase(Ease::Linear);

    startLabel->Hide();
    endLabel->Show();
    co_await PopIn(endLabel, kEndPopDuration);
    co_await Seconds(kEndHold);
    ViewHandler::Instance->CloseView(kView);
    moneyRainScreen->Hide();
    co_await Seconds(kBreath);
}

void MoneyRain::ShowTimeLeft(float seconds) {
    // Both 5.0 and 4.2 show 4, and the last second shows 0. At exactly 0 the subtraction gives -1,
    // which the lower bound catches.
    const int shown = std::max(static_cast<int>(std::ceil(seconds)) - 1, 0);
    moneyRainScreen->Require<Label>("DurationLabel")->SetText(std::to_string(shown));
    SetRadialProgress(seconds / kCountDown);
}

void MoneyRain::SetRadialProgress(float value) {
    TurnHalfDiscs(*moneyRainScreen->Require("RadialProgress"), value);
}

Routine MoneyRain::RainMoney(std::int64_t value) {
    const std::int64_t reference = referenceMaxValue;
    // For amounts from 0 up, a reference of 0 takes the first branch, so nothing is divided by
    // zero.
    const float size = value >= reference ? 1 : static_cast<float>(value) / static_cast<float>(reference);
    const float eased = Lerp(kLightestRain, 1.0f, Eased(Ease::OutSine, size));
    const auto spots = static_cast<float>(std::max<std::size_t>(tables.size(), 1));
    // With 200 pieces per table and one table, half the reference amount eases to about 0.85 and
    // gives 170 pieces; four tables give 682. The minimum of one also keeps the division in the
    // log line valid.
    const int pieces = std::max(static_cast<int>(eased * static_cast<float>(maxPiecesPerTable) * spots), 1);
    Log::Info("RainMoney activated. Value: {}, Pieces: {}, ValuePerPiece: {}, Eased: {}", value, pieces, value / pieces,
              eased);
    const int expected = FloorMoney::Expect(GetTargetPosition(), value, false);
    // Run here and not by the caller, who may be gone before the last piece.
    co_await Run(DealOut(value, pieces, rainDuration, [this, expected](std::int64_t share) {
        DropPiece(share);
        FloorMoney::Thrown(expected, share);
    }));
}

void MoneyRain::DropPiece(std::int64_t value) {
    const Vec3 target = GetTargetPosition();
    const Ref<Money> money = Money::Spawn(*pooler, target + kUp * static_cast<float>(spawnHeight), true);
    money->value = value;
    money->receiveExperience = false;
    // The piece is told its landing point before the fall, but counts as on the ground only when
    // the tween ends.
    money->Drop(target);
    MoveTo(money->Owner(), target, kFallDuration).WithEase(Ease::InCubic).OnComplete(money, [money] {
        money->SetOnGround();
    });
}

Vec3 MoneyRain::GetTargetPosition() const {
    const Ref<Object> table = tables.empty() ? nullptr : Random::Pick(tables);
    const Vec3 spot = table ? table->Position() + kTableOffset : PlayerResources::Instance->Position();
    const Vec3 center = Flat(spot) + Util::V3(Random::InsideUnitCircle() * kTableScatter);
    return LandingRing{center, kInnerRadius, kOuterRadius}.PickPoint();
}

}  // namespace sh
