/*
 * Keeps one slot for each advert kind, at most one running advert and at most one open dialog,
 * which the screen reads through const getters. The game calls in through the PublisherServices
 * overrides, and the player's answers come back through the Skip, Answer and Close methods. No
 * advert is ready before Start has run, and timed changes happen in Step.
 */
#pragma once

#include <array>
#include <optional>

#include "game/ads/publisher_services.h"

namespace sh {

class Fields;

/// Stands in for the publisher's services without touching the network: adverts are placeholder cards, and events go
/// to a file. `DesktopServicesScreen` shows its state.
class DesktopServices : public PublisherServices {
public:
    static constexpr std::string_view kEventsFile = "events.jsonl";

    enum class Dialog { None, Privacy, Rating };

    struct Advert {
        AdvertKind kind;
        double endsAt;  ///< On the real clock.
        // Put back at the close: an advert shown while time runs at 0.5 leaves it at 0.5 again.
        float timeScaleBefore;
        bool skipped = false;
    };

    DesktopServices() : PublisherServices(Phase::Input) {}

    // What a phone's circumstances would decide.
    bool online = true;
    // False keeps both kinds from being ready.
    bool hasAdverts = true;
    // Adverts still get ready, but ShowAdvert returns false and starts the reload.
    bool refusesAdverts = false;

    void Start() override;
    bool IsOnline() const override { return online; }
    void SetBannerShown(bool shown) override { bannerShown = shown; }
    int BannerHeight() const override;
    bool IsAdvertReady(AdvertKind kind) const override;
    bool ShowAdvert(AdvertKind kind, std::string_view placement) override;
    void LogEvent(std::string_view name, const EventParameters& parameters) override;
    void MissionStarted(int missionID, const EventParameters& parameters) override;
    void MissionComplete(const EventParameters& parameters) override;
    ConsentType Consent() const override;
    void ShowPrivacySettings() override { dialog = Dialog::Privacy; }
    bool IsRatingDue() const override { return !answers.askedForRating; }
    void ShowRatingPrompt() override;

    const std::optional<Advert>& CurrentAdvert() const { return advert; }
    Dialog OpenDialog() const { return dialog; }

    // The player's answers.
    void SkipAdvert();
    void AnswerPrivacy(ConsentType consent);
    void AnswerRating(int stars);
    void CloseDialog();

private:
    /// Holds the next advert of one kind.
    struct Slot {
        double loadedAt = 0;
        bool reportedReady = false;
    };

    struct Answers {
        // Empty until the player answers; meanwhile Consent gives the one from the settings.
        std::optional<ConsentType> consent;
        bool askedForRating = false;

        void Describe(Fields& fields);
    };

    void Step() override;
    void StepAdvert();
    void ReportReadiness(AdvertKind kind);
    void Reload(AdvertKind kind);
    // The kind's value is the index, so it must stay below the size of the array.
    Slot& SlotOf(AdvertKind kind) { return slots[static_cast<std::size_t>(kind)]; }
    const Slot& SlotOf(AdvertKind kind) const { return slots[static_cast<std::size_t>(kind)]; }

    std::array<Slot, 2> slots;
    std::optional<Advert> advert;
    Answers answers;
    Dialog dialog = Dialog::None;
    // Starts at 0, so that no event is sent while the banner has yet to be shown.
    int reportedBannerHeight = 0;
    bool bannerShown = false;
    bool started = false;
};

}  // namespace sh
