/*
 * Turns screen insets and the banner's height into margins in panel units. The safe area element
 * works from the insets alone. The banner element combines two stored heights, one from the advert
 * events and one from geometry changes, and works out its bottom margin again when either arrives.
 */
#include "game/foundation/views/screen_margins.h"

#include "engine/ui/panel.h"
#include "game/ads/pemvar_handler.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/views/ui.h"

namespace sh {

SH_ELEMENT(SafeAreaElement);
SH_ELEMENT(BannerAdSpaceElement);

namespace {

constexpr float kShareOfInsetKeptClear = 0.8f;
constexpr float kExtraSpace = 20;

/// In pixels when no service tells the height; in panel units, the least room that a banner gets.
constexpr int kDefaultBannerHeight = 40;

/// The room shrinks only when it is this many times the banner's height, so that the screen does not jump about.
constexpr float kShrinkAbove = 1.5f;

Vec2 ToPanelUnits(Vec2 pixels) {
    // The result is a share of the panel: 100 pixels on a screen 2000 high make a twentieth of the
    // panel's height.
    return pixels / Use<Input>().screenSize * Panel::kSize;
}

}  // namespace

void SafeAreaElement::OnGeometryChanged() {
    const Vec2 bottomLeft = ToPanelUnits(Use<Input>().unsafeBottomLeft) * kShareOfInsetKeptClear;
    const Vec2 topRight = ToPanelUnits(Use<Input>().unsafeTopRight) * kShareOfInsetKeptClear;
    const Edges margin = GetStyle().margin;
    // The larger value is taken, not the sum, so repeated geometry changes do not pile up margin.
    Set(&Style::margin, {std::max(margin.top, topRight.y), std::max(margin.right, topRight.x),
                         std::max(margin.bottom, bottomLeft.y), std::max(margin.left, bottomLeft.x)});
}

void BannerAdSpaceElement::InitInGame() {
    // The present height is applied at once, since the event only brings later changes.
    SetBannerHeight(PemvarHandler::Instance ? PemvarHandler::Instance->GetBannerHeight() : kDefaultBannerHeight);
    Hub::on<HubEvent::BannerHeightChanged>(this, &BannerAdSpaceElement::SetBannerHeight);
}

void BannerAdSpaceElement::SetBannerHeight(int height) {
    const float converted = Ui::Instance->ScreenHeightToPanelHeight(static_cast<float>(height));
    const bool bannersOn = DataHandler::Instance->GetBool(DataType::BannerAds);
    bannerHeight = bannersOn ? std::max<float>(converted, kDefaultBannerHeight) : 0;
    SetMargin();
}

float BannerAdSpaceElement::ScreenToPanelHeight(float screenHeight) {
    return ToPanelUnits({0, screenHeight}).y;
}

void BannerAdSpaceElement::OnGeometryChanged() {
    safeAreaHeight = ScreenToPanelHeight(Use<Input>().unsafeBottomLeft.y);
    SetMargin();
}

void BannerAdSpaceElement::SetMargin() {
    Edges margin = GetStyle().margin;
    // What the margin leaves for the banner: a margin of 110 with a safe area of 30 leaves 60.
    const float room = margin.bottom - kExtraSpace - safeAreaHeight;
    // For a banner of 60, a room of 80 stays as it is, but one of 100 is above 90 and is cut to
    // 60. A room that is too small grows at once.
    if (bannerHeight > room || (bannerHeight > 0 && room > bannerHeight * kShrinkAbove)) {
        margin.bottom = bannerHeight + kExtraSpace + safeAreaHeight;
    }
    Set(&Style::margin, margin);
}

}  // namespace sh
