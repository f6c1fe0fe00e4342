/*
 * Plays out adverts, events and dialogs with timers and flags. Once Start has run, Step first
 * closes a finished advert, then emits changes in readiness and banner height. ShowAdvert stops
 * game time and leaves the advert in a member; StepAdvert later restores the time scale and emits
 * the result. The consent and the fact that a rating was asked for go to one device file, events
 * to another of limited size.
 */
#include "app/desktop/desktop_services.h"

#include "app/desktop/desktop_settings.h"
#include "app/desktop/device_files.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/ui/panel.h"

namespace sh {
namespace {

constexpr std::string_view kAnswersFile = "answers.json";
constexpr std::array kAdvertKinds{AdvertKind::Interstitial, AdvertKind::Rewarded};

}  // namespace

void DesktopServices::Answers::Describe(Fields& fields) {
    fields.Optional("consent", consent).Optional("askedForRating", askedForRating);
}

void DesktopServices::Start() {
    started = true;
    online = DesktopSettings::Get().online;
    answers = DeviceFiles::Load<Answers>(kAnswersFile);
    for (Slot& slot : slots) slot.loadedAt = Time::RealNow() + DesktopSettings::Get().firstLoadSeconds;
    Object::Instantiate("DesktopServices")->KeepAcrossScenes();
}

void DesktopServices::Step() {
    if (!started) return;
    if (advert) StepAdvert();
    for (const AdvertKind kind : kAdvertKinds) ReportReadiness(kind);
    const int height = BannerHeight();
    if (std::exchange(reportedBannerHeight, height) != height) onBannerStatus.Emit(height);
}

int DesktopServices::BannerHeight() const {
    if (!bannerShown) return 0;
    // Panel units become screen units by the ratio of the two heights; the cast drops the
    // fraction.
    return static_cast<int>(DesktopSettings::Get().bannerHeight / Panel::kSize.y * Use<Input>().screenSize.y);
}

bool DesktopServices::IsAdvertReady(AdvertKind kind) const {
    return started && online && hasAdverts && !advert && Time::RealNow() >= SlotOf(kind).loadedAt;
}

bool DesktopServices::ShowAdvert(AdvertKind kind, std::string_view placement) {
    if (!IsAdvertReady(kind)) return false;
    // Comes before the refusal, so that a refused advert uses up its slot too. The wait runs from
    // the showing, not the close: with 5 seconds to reload and 3 of advert, a rewarded one is
    // ready about 2 seconds after it ends.
    Reload(kind);
    if (refusesAdverts) return false;
    advert = Advert{kind, Time::RealNow() + DesktopSettings::Get().advertSeconds, Time::Scale()};
    Time::SetScale(0);
    LogEvent("advertShown", {{"placement", std::string(placement)}});
    return true;
}

void DesktopServices::SkipAdvert() {
    if (advert) advert->skipped = true;
}

void DesktopServices::StepAdvert() {
    // On a phone the game gets no frames at all behind an advert.
    Time::SetScale(0);
    if (!advert->skipped && Time::RealNow() < advert->endsAt) return;
    // Emptied before the event, so that a receiver finds no advert open and may show the next one;
    // the copy keeps what the lines below need.
    const Advert closed = *std::exchange(advert, std::nullopt);
    Time::SetScale(closed.timeScaleBefore);
    onAdvertClosed.Emit(closed.kind, !closed.skipped);
}

void DesktopServices::Reload(AdvertKind kind) {
    const DesktopSettings& settings = DesktopSettings::Get();
    const bool rewarded = kind == AdvertKind::Rewarded;
    SlotOf(kind).loadedAt =
        Time::RealNow() + (rewarded ? settings.rewardedReloadSeconds : settings.interstitialReloadSeconds);
}

void DesktopServices::ReportReadiness(AdvertKind kind) {
    const bool ready = IsAdvertReady(kind);
    // The new state is stored before the event, and only a change is emitted. A running advert
    // makes both kinds unready, so each kind that was reported ready gets a false.
    if (std::exchange(SlotOf(kind).reportedReady, ready) != ready) onAdvertLoaded.Emit(kind, ready);
}

void DesktopServices::LogEvent(std::string_view name, const EventParameters& parameters) {
    Node event = Node::Map();
    event.Set("time", WriteValue(static_cast<std::int64_t>(Time::UnixSeconds())));
    event.Set("event", WriteValue(std::string(name)));
    for (const auto& [key, value] : parameters) {
        event.Set(key, std::visit([](const auto& held) { return WriteValue(held); }, value));
    }
    DeviceFiles::AppendLine(kEventsFile, PrintJson(event), DesktopSettings::Get().eventLogBytes);
}

void DesktopServices::MissionStarted(int missionID, const EventParameters& parameters) {
    EventParameters all = parameters;
    all["missionID"] = missionID;
    LogEvent("missionStarted", all);
}

void DesktopServices::MissionComplete(const EventParameters& parameters) {
    LogEvent("missionComplete", parameters);
}

ConsentType DesktopServices::Consent() const {
    return answers.consent.value_or(DesktopSettings::Get().consent);
}

void DesktopServices::AnswerPrivacy(ConsentType consent) {
    answers.consent = consent;
    // The choice is set and written before the dialog closes, so that whoever hears of the closing
    // gets the new one from Consent.
    DeviceFiles::Write(kAnswersFile, ToJson(answers));
    CloseDialog();
}

void DesktopServices::ShowRatingPrompt() {
    dialog = Dialog::Rating;
    // Recorded on showing, not on answering, so that a player who declines or quits is not asked
    // again.
    answers.askedForRating = true;
    DeviceFiles::Write(kAnswersFile, ToJson(answers));
}

void DesktopServices::AnswerRating(int stars) {
    LogEvent("rated", {{"stars", stars}});
    CloseDialog();
}

void DesktopServices::CloseDialog() {
    if (std::exchange(dialog, Dialog::None) == Dialog::Privacy) onPrivacySettingsClosed.Emit();
}

}  // namespace sh
