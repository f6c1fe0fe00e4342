/*
 * Draws a pad that takes money: its label, fill, size and paying effect. The component it is part
 * of calls the protected methods as the price changes. Labels go through a pending slot that a
 * coroutine empties at a fixed interval, while the fill is set directly.
 */
#include "game/items/zones/pay_pad.h"

#include "engine/render/model.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/world_text.h"
#include "game/items/zones/tile_info.h"

namespace sh {
namespace {

/// The price falls every frame; any faster than this and nobody could read it.
constexpr float kTextInterval = 0.06f;
constexpr float kSwell = 1.12f;
constexpr float kSwellSeconds = 0.2f;

}  // namespace

void PayPad::DescribePad(Fields& fields) {
    fields.Required("paymentTarget", paymentTarget)
        .Required("text", text)
        .Required("dropAreaRenderer", dropAreaRenderer)
        .Optional("payingEffect", payingEffect)
        .Optional("tileInfo", tileInfo);
}

void PayPad::MeasurePad() {
    if (dropAreaRenderer) dropAreaOriginalScale = dropAreaRenderer->Owner().LocalScale().x;
}

void PayPad::PlayEffects() {
    if (payingEffect) payingEffect->Play();
}

void PayPad::RefreshDropAreaValue() {
    const auto fullPrice = static_cast<float>(GetOriginalPrice());
    if (dropAreaRenderer) {
        // A price of zero counts as paid and avoids the division. With 25 left of 100 the fill is
        // 0.75.
        dropAreaRenderer->value = fullPrice == 0 ? 1 : Clamp01(1 - static_cast<float>(price) / fullPrice);
    }
}

void PayPad::RefreshText(Component& host, std::string label) {
    // A newer label replaces the one waiting, so prices in between are skipped but the latest is
    // still written.
    pendingText = std::move(label);
    if (textRefresh.IsRunning()) return;
    WriteText();
    textRefresh = host.Run(WriteTextWhileItChanges());
}

bool PayPad::WriteText() {
    const std::optional<std::string> label = std::exchange(pendingText, std::nullopt);
    if (label && text) text->SetText(*label);
    return label.has_value();
}

Routine PayPad::WriteTextWhileItChanges() {
    // Ends after an interval without a new label; the next one is then written at once.
    do {
        co_await Seconds(kTextInterval);
    } while (WriteText());
}

void PayPad::Swell(bool swollen) {
    if (!dropAreaRenderer) return;
    Object& dropArea = dropAreaRenderer->Owner();
    KillTweens(dropArea);
    // Scales from the size at rest, so repeated swelling does not add up.
    ScaleTo(dropArea, dropAreaOriginalScale * (swollen ? kSwell : 1), kSwellSeconds).WithEase(Ease::OutSine);
}

void PayPad::FinishSwelling() {
    if (dropAreaRenderer) CompleteTweens(dropAreaRenderer->Owner());
}

void PayPad::ReportPurchase() const {
    if (tutorialEventCallback) tutorialEventCallback();
}

}  // namespace sh
