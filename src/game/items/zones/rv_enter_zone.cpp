/*
 * Extends the pad with icons that show what entering it will use: a ticket if there is one, else
 * the ad icon if a rewarded ad is ready, else a spinner. They are refreshed at the start, on the
 * two hub events and after each entry. The second component here scales a model for the player's
 * visits.
 */
#include "game/items/zones/rv_enter_zone.h"

#include "engine/render/model.h"
#include "engine/tween/tween.h"
#include "game/ads/pemvar_handler.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/world/proximity_switches.h"

namespace sh {
namespace {

constexpr float kSpinSeconds = 1;
constexpr float kPopSeconds = 0.2f;

}  // namespace

SH_COMPONENT(RVEnterZone);
SH_COMPONENT(RVTile);

void RVEnterZone::Describe(Fields& fields) {
    EnterZone::Describe(fields);
    fields.Required("spinnerIcon", spinnerIcon)
        .Required("rvIcon", rvIcon)
        .Required("ticketIcon", ticketIcon)
        .Required("modelRenderer", modelRenderer);
}

void RVEnterZone::OnCreate() {
    EnterZone::OnCreate();
    // Set after the base has looked for its parts, so this model shows the fill whatever was found
    // there.
    enterZoneRenderer = modelRenderer;
}

void RVEnterZone::OnStart() {
    EnterZone::OnStart();
    Hub::on<HubEvent::RewardedReady>(this, &RVEnterZone::RefreshIcons);
    Hub::on<HubEvent::AdsTicketsChange>(this, &RVEnterZone::RefreshIcons);
    // Whatever the content shows, the spinner has to be switched on here to start turning.
    spinnerIcon->SetActive(false);
    RefreshIcons();
}

void RVEnterZone::Enter() {
    EnterZone::Enter();
    RefreshIcons();
}

bool RVEnterZone::AdsReady() {
    return PemvarHandler::Instance && PemvarHandler::Instance->IsRewardedReady();
}

bool RVEnterZone::HasTickets() {
    return DataHandler::Instance->GetInt(DataType::AdsTickets) > 0;
}

void RVEnterZone::RefreshIcons() {
    const bool tickets = HasTickets();
    const bool waiting = !tickets && !AdsReady();
    ticketIcon->SetActive(tickets);
    rvIcon->SetActive(!tickets && !waiting);
    // Repeated events while the state is the same would otherwise restart the turn from the
    // beginning.
    if (waiting == spinnerIcon->IsActiveSelf()) return;
    spinnerIcon->SetActive(waiting);
    KillTweens(spinnerIcon);
    if (waiting) SpinBy(spinnerIcon, kUp, 360, kSpinSeconds).WithEase(Ease::Linear).Loop(kForever);
}

void RVTile::Describe(Fields& fields) {
    fields.Required("model", model);
}

void RVTile::OnCreate() {
    // Must be read before the next line shrinks the model to nothing, or the full size would be
    // lost.
    modelOriginalScale = model->LocalScale();
    model->SetLocalScale(0);
}

void RVTile::ScaleFor(const Collider& visitor, Vec3 scale) {
    if (!IsPlayer(visitor)) return;
    // A player who enters and leaves within the 0.2 seconds would otherwise leave two tweens
    // pulling at one scale.
    KillTweens(model);
    ScaleTo(model, scale, kPopSeconds).WithEase(Ease::OutSine);
}

}  // namespace sh
