/*
 * Switches the button between a ticket, a video and a spinner, according to the ticket count and
 * the state of the rewarded adverts. The first refresh looks up the children and subscribes to
 * three hub events, which then lead back to the same refresh.
 */
#include "game/foundation/views/ads_button.h"

#include "game/ads/pemvar_handler.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/views/ui.h"

namespace sh {

SH_ELEMENT(AdsButton);

void AdsButton::InitInGame() {
    if (std::exchange(inited, true)) return;
    ticketRoot = Require("TicketRoot");
    videoRoot = Require("VideoRoot");
    spinner = Require("SpinnerAdsButton");
    label = Require<Label>();
    Hub::on<HubEvent::RewardedReady>(this, &AdsButton::Refresh);
    Hub::on<HubEvent::RewardedEnd>(this, &AdsButton::Refresh);
    Hub::on<HubEvent::AdsTicketsChange>(this, &AdsButton::Refresh);
}

void AdsButton::Refresh() {
    InitInGame();
    const bool isReady = PemvarHandler::Instance && PemvarHandler::Instance->IsRewardedReady();
    const bool hasTickets = DataHandler::Instance->GetInt(DataType::AdsTickets) > 0;
    const bool available = hasTickets || isReady;

    ticketRoot->SetDisplay(hasTickets);
    // Tickets come first: with 2 tickets and a ready advert, only the ticket shows.
    videoRoot->SetDisplay(isReady && !hasTickets);
    label->SetDisplay(available);
    spinner->SetDisplay(!available);
    // The old spin ends in either case, or it would go on turning a hidden spinner.
    StopTweens();
    if (!available) spinnerTween = Ui::Instance->SpinSpinner(spinner, -1, true);
}

}  // namespace sh
