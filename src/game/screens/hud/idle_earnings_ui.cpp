/*
 * Keeps a saved time stamp fresh while the player is in the game, and pays for the gap when they
 * come back. Gaining focus leads to a check that compares the stamp with the present and, if
 * enough was earned, makes an offer and opens the pop-up. Until that check has run, and while an
 * offer is pending, SaveTimestamp leaves the old stamp alone. Collecting pays out and stamps anew.
 */
#include "game/screens/hud/idle_earnings_ui.h"

#include <charconv>

#include "engine/ui/ui_document.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/core/util.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/session/game_handler.h"
#include "game/foundation/stats/common_level_stats.h"
#include "game/foundation/views/ui.h"
#include "game/foundation/views/view_handler.h"
#include "game/player/money/tip_jar.h"
#include "game/screens/hud/money_spawner_ui.h"

namespace sh {

SH_COMPONENT(IdleEarningsUI);

namespace {

constexpr const char* kViewName = "idleEarnings";
constexpr double kStampInterval = 20;
constexpr int kTipJarDivisor = 3;

Ref<CommonLevelStats> OwnStats() {
    return GameHandler::Instance ? GameHandler::Instance->commonLevelStats : nullptr;
}

/// When the player was last in the game; nothing when that was never noted, or cannot be read.
std::optional<std::int64_t> LastStamp() {
    const std::string text = DataHandler::Instance->GetString(DataType::LastPauseTime);
    std::int64_t stamp = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stamp);
    // The whole text must be a positive number: an empty text fails to parse, and "12x" stops
    // before its end, so both count as no stamp.
    if (error != std::errc() || end != text.data() + text.size() || stamp <= 0) return std::nullopt;
    return stamp;
}

}  // namespace

void IdleEarningsUI::Describe(Fields& fields) {
    fields.Optional("maxMinutesForIncome", maxMinutesForIncome)
        .Optional("minimumTimeAwayMinutes", minimumTimeAwayMinutes);
    fields.Optional("otherCommonLevelStats", otherCommonLevelStats).Optional("tipJar", tipJar);
}

void IdleEarningsUI::OnCreate() {
    Instance = this;
    // GetIdleIncomePerMinute adds the scene's own stats separately, so leaving them in this list
    // would count them twice.
    std::erase(otherCommonLevelStats, OwnStats());
    for (const Ref<CommonLevelStats>& stats : otherCommonLevelStats) stats->Initialize();
}

void IdleEarningsUI::OnStart() {
    root = Get<UiDocument>()->Root()->Require("IdleEarnings");
    root->Hide();
    offer.Attach(*this, *root, "Income", "idleEarnings", [this] { CollectMoney(); });
    offer.onCollectClicked.Add(this, [] { Ui::Instance->PlayButtonOpenFeedback(); });
    root->Require("Done")->Require<Button>()->clicked.Add(this, [this] {
        Ui::Instance->PlayButtonCloseFeedback();
        offer.Collect();
    });
    Hub::on<HubEvent::SaveData>(this, &IdleEarningsUI::SaveTimestamp);
    lastSavedTime = Time::Now();
}

void IdleEarningsUI::OnUpdate() {
    // The timer is reset only by an actual stamp. While SaveTimestamp holds back, it is tried
    // again on every update and writes as soon as it may.
    if (Time::Now() - lastSavedTime > kStampInterval) SaveTimestamp();
}

void IdleEarningsUI::OnFocus(bool focused) {
    if (focused) {
        Run(Util::EndOfFrame([this] { CheckForIdleIncome(); }));
    } else {
        // Has to come before the flag is cleared, as SaveTimestamp does nothing once
        // absenceChecked is false.
        SaveTimestamp();
        absenceChecked = false;
    }
}

double IdleEarningsUI::GetIdleIncomePerMinute() const {
    double income = OwnStats() ? GetIncomeFromStats(*OwnStats()) : 0;
    for (const Ref<CommonLevelStats>& other : otherCommonLevelStats) income += GetIncomeFromStats(*other);
    return income;
}

double IdleEarningsUI::GetIncomeFromStats(const CommonLevelStats& stats) {
    const std::vector<Reward>& table = stats.GetIncomePerMinute();
    // The empty table must be caught here, since the clamp below would otherwise get an upper
    // bound of -1. A level past the end uses the last row: with five rows, level 7 reads row 4.
    if (stats.GetExperience() == 0 || table.empty()) return 0;
    const std::int64_t income = table[std::clamp(stats.GetLevel(), 0, static_cast<int>(table.size()) - 1)];
    return stats.GetIdleIncomeMultiplier() * static_cast<double>(income);
}

std::int64_t IdleEarningsUI::RoundIncome(double income) {
    // Integer division drops the last digit: 1237 becomes 1230, and 9 becomes 0, which
    // CheckForIdleIncome treats as nothing to offer.
    return ToMoney(income) / 10 * 10;
}

void IdleEarningsUI::SaveTimestamp() {
    if (absenceChecked && !offer.IsPending()) Stamp();
}

void IdleEarningsUI::Stamp() {
    // Two clocks are in use: this one only spaces out the stamps, while the saved one is compared
    // with the present when the player returns.
    lastSavedTime = Time::Now();
    DataHandler::Instance->SetData(DataType::LastPauseTime, std::to_string(Util::GetTimeInSeconds()));
}

void IdleEarningsUI::CheckForIdleIncome() {
    // Set even if nothing was earned, because it is what lets SaveTimestamp write again.
    absenceChecked = true;
    if (offer.IsPending()) return;
    const std::int64_t amount = EarningsWhileAway();
    if (amount <= 0) return;

    offer.Make(amount);
    focus.Request(this, [this] {
        root->Show();
        ViewHandler::Instance->OpenView(kViewName, OverlayType::Transparent);
    });
    // A third, rounded down to tens: 1000 / 30 is 33, so the jar gets 330. Amounts below 30 leave
    // it nothing.
    tipJarShare = amount / (kTipJarDivisor * 10) * 10;
    Hub::emit<HubEvent::IdleIncome>();
}

std::int64_t IdleEarningsUI::EarningsWhileAway() const {
    const std::optional<std::int64_t> stamp = LastStamp();
    if (!stamp) return 0;
    const auto secondsAway = static_cast<double>(Util::GetTimeInSeconds() - *stamp);
    // Also covers a clock that was set back, as a negative absence is below the default minimum of
    // 10 minutes.
    if (secondsAway < minimumTimeAwayMinutes * 60) return 0;
    const double perMinute = GetIdleIncomePerMinute();
    // At 12.5 a minute, 300 minutes away would earn 3750, but the default limit of 240 minutes
    // caps it at 3000.
    return std::min(RoundIncome(perMinute * secondsAway / 60), RoundIncome(perMinute * maxMinutesForIncome));
}

void IdleEarningsUI::CollectMoney() {
    MoneySpawnerUI::Instance->SpawnMoney(RewardOffer::kCoins, offer.ShownAmount());
    // Not before: an offer that is left uncollected is made again at the next start.
    if (tipJar) tipJar->AddValue(tipJarShare, false);
    // Goes past the checks in SaveTimestamp, so that the absence just paid for is not offered
    // again.
    Stamp();
    focus.Release();
    root->Hide();
    ViewHandler::Instance->CloseView(kViewName);
}

}  // namespace sh
