/*
 * Fills the shared box routine with money: a spawned box gets an amount based on the idle income,
 * the menu shows it, and collecting pays it as a burst of pieces or as a rain. A rain is recorded
 * as owed before its countdown and settled once it has begun, and OnStart takes up an amount that
 * is still owed. With `noSmartMoneyboxSpawn` set, the class also runs its own loop, which starts
 * from a minimum level and brings one box after another to the closest free spot.
 */
#include "game/player/boosts/money_box_manager.h"

#include "engine/tween/ease.h"
#include "engine/ui/label.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/foundation/saving/build_settings.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/saving/owed_reward.h"
#include "game/foundation/world/object_pooler.h"
#include "game/player/money/money_emitter.h"
#include "game/player/money/money_rain.h"
#include "game/player/progress/experience_manager.h"
#include "game/screens/hud/idle_earnings_ui.h"

namespace sh {
namespace {

/// What a box holds on top of the income.
constexpr std::int64_t kBaseAmount = 100;
constexpr float kFewestPieces = 60;
constexpr float kMostPieces = 200;

constexpr OwedReward kOwedRain{"-MoneyRain"};

constexpr float kStepAsidePoll = 0.2f;
constexpr float kSearchPoll = 0.5f;
constexpr float kPauseAfterGift = 10;

}  // namespace

SH_COMPONENT(MoneyBoxManager);

void MoneyBoxManager::Describe(Fields& fields) {
    BoostBoxManager::Describe(fields);
    fields.Optional("boxLiveDuration", liveDuration).Optional("moneyBoxSpawnRadius", spawnRadius);
    fields.Optional("firstBoxInterval", ownSchedule.firstInterval)
        .Optional("nextBoxInterval", ownSchedule.nextInterval)
        .Optional("boxTimeVariation", ownSchedule.timeVariation)
        .Optional("firstLevelToSpawn", ownSchedule.firstLevelToSpawn);
    fields.Required("loginLocation", loginLocation).Optional("idleIncomTime", idleIncomTime);
    fields.Required("maxAmountForMaxPieces", maxAmountForMaxPieces).Required("moneyPooler", moneyPooler);
}

void MoneyBoxManager::Check(Problems& problems) {
    // A missing prefab passes here; a prefab without a MoneyBox is reported because Box()
    // dereferences that component.
    if (boxPrefab && !boxPrefab->Get<MoneyBox>()) problems.Add(Origin(), "boxPrefab is not a MoneyBox");
}

void MoneyBoxManager::OnStart() {
    maxAmountForMaxPieces.Init();
    StartManaging("MoneyBoxMenu", "MoneyBox");
    amountLabel = menu.Root()->Require<Label>("AmountLabel");
    // This stands before the early return, so an owed rain comes in both kinds of build.
    ResumeRain();
    if (!DataHandler::Settings().noSmartMoneyboxSpawn) return;
    // The direct call serves a player who already has the level; the subscription below waits for
    // one who does not.
    TryToStart();
    Hub::on<HubEvent::LevelUpEnd>(this, &MoneyBoxManager::TryToStart);
}

void MoneyBoxManager::SpawnFree() {
    // Tested before `freeNextBox` is set, so a refused call does not leave the flag behind for a
    // later box.
    if (activeBox) return;
    freeNextBox = true;
    Run(HandleSpawnLifetime(loginLocation));
}

void MoneyBoxManager::SpawnBox(Vec3 spawnLocation) {
    BoostBoxManager::SpawnBox(spawnLocation);
    // An income of 50 a minute over 60 minutes gives 3000, plus the base of 100 makes 3100.
    // Without income a box still holds 100.
    Box().moneyAmount = ToMoney(IdleEarningsUI::Instance->GetIdleIncomePerMinute() * idleIncomTime) + kBaseAmount;
    if (const Ref<MoneyEmitter> emitter = Box().Get<MoneyEmitter>()) emitter->pooler = moneyPooler;
}

void MoneyBoxManager::RefreshMenu() {
    BoostBoxManager::RefreshMenu();
    amountLabel->SetText(MoneyToString(Box().moneyAmount));
}

std::string MoneyBoxManager::AdvertPlacement() const {
    return fmt::format("booster-{}", EnumName(Box().type));
}

void MoneyBoxManager::CollectMoney() {
    const std::int64_t amount = Box().moneyAmount;
    if (Box().type == MoneyBoxType::CashBurst) Box().Get<MoneyEmitter>()->EmitMoney(amount, PieceLimit(amount));
    if (Box().type == MoneyBoxType::MoneyRain) Run(RainMoney(amount));
}

int MoneyBoxManager::PieceLimit(std::int64_t amount) const {
    const std::int64_t reference = maxAmountForMaxPieces;
    // Amounts at or above the reference count as full size, which also keeps a reference of zero
    // out of the division. With a reference of 1000, an amount of 500 has size 0.5, eases to about
    // 0.707 and gives 158 pieces, where a straight line would give 130.
    const float size = amount >= reference ? 1 : static_cast<float>(amount) / static_cast<float>(reference);
    return static_cast<int>(Lerp(kFewestPieces, kMostPieces, Eased(Ease::OutSine, size)));
}

Routine MoneyBoxManager::RainMoney(std::int64_t amount) {
    holdFocus = true;
    Hub::emit<HubEvent::MoneyRain>(amount);
    // Recorded before the countdown, so that a session which ends during it leaves the amount for
    // ResumeRain.
    kOwedRain.Owe(amount);
    co_await CountDownToRain(amount);
    menu.ReleaseFocus();
}

void MoneyBoxManager::ResumeRain() {
    const std::int64_t owed = kOwedRain.Amount();
    if (owed == 0) return;
    // The lambda only calls the coroutine and is not one itself, so `owed` is passed by value into
    // CountDownToRain's own frame.
    FocusHandler::Instance->RequestFocus([this, owed] { return CountDownToRain(owed); }, 0, /*controllable=*/true);
}

Routine MoneyBoxManager::CountDownToRain(std::int64_t amount) {
    co_await MoneyRain::Instance->CountDown();
    // The floor's record takes the amount over, and both reach the disk now, the floor's first: a kill between the
    // two has the rain twice. Left to the passes, the floor's record would be stored again and again as the pieces
    // land, and go after this one.
    Run(MoneyRain::Instance->RainMoney(amount));
    kOwedRain.SettleNow();
}

void MoneyBoxManager::TryToStart() {
    if (started || ExperienceManager::Instance->GetLevel() < ownSchedule.firstLevelToSpawn) return;
    started = true;
    Run(HandleSpawn());
}

Routine MoneyBoxManager::HandleSpawn() {
    // TryToStart may be running as a handler of LevelUpEnd, so unsubscribing waits a frame. When
    // it is called from OnStart, the wait also lets the subscription there happen first, so that
    // `off` finds it.
    co_await NextFrame();
    Hub::off<HubEvent::LevelUpEnd>(this, &MoneyBoxManager::TryToStart);
    co_await ownSchedule.WaitAbout(ownSchedule.firstInterval);
    while (true) {
        Log::Info("Spawning moneybox");
        co_await SpawnAtClosestSpot();
        co_await ownSchedule.WaitAbout(ownSchedule.nextInterval);
    }
}

Routine MoneyBoxManager::SpawnAtClosestSpot() {
    const Ref<BoostSpawnManager> spots = BoostSpawnManager::Instance;
    while (!spots->GetClosestFreeLocation()) co_await Seconds(kSearchPoll);
    // Nothing suspends between the last look in the loop and this one, so the pointer is not null.
    // The reference points into the `spawnLocations` vector and is held across the waits below, so
    // that vector must not be resized meanwhile.
    BoostSpawnManager::SpawnLocation& spot = *spots->GetClosestFreeLocation();
    Log::Info("Spawn location locked: {}, {}", spot.location.x, spot.location.z);
    // Reserved before the first wait and released after the box's lifetime, so other searches for
    // a free spot pass this one over.
    spot.inUse = true;

    while (spots->IsPlayerTooClose(spot)) co_await Seconds(kStepAsidePoll);
    // A box may be out already, for instance one from SpawnFree. The extra pause applies only in
    // that case.
    if (activeBox) {
        while (activeBox) co_await Seconds(kSearchPoll);
        co_await Seconds(kPauseAfterGift);
    }
    co_await HandleSpawnLifetime(spot.location);
    spot.inUse = false;
}

}  // namespace sh
