/*
 * Reads the state of DesktopServices anew in every late update and sends clicks back to it,
 * keeping only references to the services and the elements. OnStart finds the elements by name and
 * wires the buttons, so the names here must match those in the two documents. The banner comes
 * from its own document, everything else from the one on this object. A click on an answer only
 * changes the services; a later update shows the result.
 */
#include "app/desktop/desktop_services.h"
#include "app/desktop/desktop_settings.h"
#include "engine/ui/ui_document.h"
#include "game/screens/menus/settings_ui.h"

namespace sh {

/// Shows the banner, adverts and dialogs of `DesktopServices`, and hands it the player's answers.
class DesktopServicesScreen : public Component {
public:
    Ref<UiDocument> bannerDocument;  ///< Apart from the rest, which has to cover even a fade to black.

    void Describe(Fields& fields) override { fields.Required("bannerDocument", bannerDocument); }

private:
    void OnStart() override;
    void OnLateUpdate() override;
    void ShowAdvert(const DesktopServices::Advert& advert);

    Ref<DesktopServices> services;
    Ref<Element> banner;
    Ref<Element> advertCard;
    Ref<Element> privacyDialog;
    Ref<Element> ratingDialog;
};
SH_COMPONENT(DesktopServicesScreen);

void DesktopServicesScreen::OnStart() {
    // The provided PublisherServices has to be a DesktopServices, since the screen uses calls that
    // only that class has.
    services = FindSystem<PublisherServices>().As<DesktopServices>();
    const Ref<Element> root = Get<UiDocument>()->Root();
    banner = bannerDocument->Root()->Require("Banner");
    banner->Set(&Style::height, DesktopSettings::Get().bannerHeight);
    advertCard = root->Require("PlaceholderAdvert");
    privacyDialog = root->Require("PrivacyDialog");
    ratingDialog = root->Require("RatingDialog");

    const auto wire = [&](std::string_view name, std::function<void()> answer) {
        root->Require<Button>(name)->clicked.Add(this, std::move(answer));
    };
    wire("SkipAdvert", [this] { services->SkipAdvert(); });
    wire("AllowPersonalised", [this] { services->AnswerPrivacy(ConsentType::PA); });
    wire("RefusePersonalised", [this] { services->AnswerPrivacy(ConsentType::NPA); });
    // The settings menu leaves its two links to this dialog whenever it offers the dialog.
    wire("ReadPrivacyPolicy", [] { SettingsUI::Instance->OpenPrivacyPolicy(); });
    wire("ReadTermsOfUse", [] { SettingsUI::Instance->OpenTermsOfUse(); });
    // Closes without an answer, so the earlier consent stands.
    wire("ClosePrivacy", [this] { services->CloseDialog(); });
    // Logs no rating. The prompt was recorded as asked when it opened, so IsRatingDue stays false.
    wire("DeclineRating", [this] { services->CloseDialog(); });
    int stars = 0;
    for (const Ref<Button>& star : ratingDialog->Require("RatingStars")->FindAll<Button>()) {
        // The count is raised as each handler is made and copied into it: the first button gives
        // 1, the second 2. The order in which FindAll gives the buttons thus sets the rating.
        star->clicked.Add(this, [this, stars = ++stars] { services->AnswerRating(stars); });
    }
}

void DesktopServicesScreen::OnLateUpdate() {
    banner->SetDisplay(services->BannerHeight() > 0);
    ratingDialog->SetDisplay(services->OpenDialog() == DesktopServices::Dialog::Rating);
    privacyDialog->SetDisplay(services->OpenDialog() == DesktopServices::Dialog::Privacy);
    if (privacyDialog->IsDisplayed()) {
        const bool allowed = services->Consent() == ConsentType::PA;
        privacyDialog->Require("AllowedNote")->SetDisplay(allowed);
        privacyDialog->Require("RefusedNote")->SetDisplay(!allowed);
    }
    advertCard->SetDisplay(services->CurrentAdvert().has_value());
    if (services->CurrentAdvert()) ShowAdvert(*services->CurrentAdvert());
}

void DesktopServicesScreen::ShowAdvert(const DesktopServices::Advert& advert) {
    const bool rewarded = advert.kind == AdvertKind::Rewarded;
    const auto secondsLeft = static_cast<float>(advert.endsAt - Time::RealNow());
    // Goes from 0 at the full length to 1 at no time left: with 3 seconds in all and 1.5 left it
    // is 0.5, a bar at 50 percent.
    const float watched = InverseLerp(DesktopSettings::Get().advertSeconds, 0, secondsLeft);
    advertCard->Require("RewardedNote")->SetDisplay(rewarded);
    advertCard->Require("InterstitialNote")->SetDisplay(!rewarded);
    advertCard->Require("Bar")->Set(&Style::width, Percent(100 * watched));
}

}  // namespace sh
