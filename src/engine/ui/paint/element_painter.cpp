/*
 * Walks an element tree from back to front and draws each visible element in its own local space:
 * surface first, then image, view, text and children. What children take over from their ancestors
 * travels down in a Context passed by value, so siblings do not affect each other. FillsPanel
 * draws nothing and answers from the styles and the clock alone.
 */
#include "engine/ui/paint/element_painter.h"

#include "engine/content/asset.h"
#include "engine/core/time.h"
#include "engine/render/mesh/model_asset.h"
#include "engine/tween/ease.h"
#include "engine/ui/panel.h"

namespace sh {
namespace {

constexpr float kInvisibleAlpha = 0.01f;
constexpr float kFillTolerance = 0.01f;
constexpr float kLipShade = 0.3f;
constexpr float kPressedLipShare = 0.75f;  ///< How much of its lip a pressed button loses.
constexpr float kPressedScale = 0.94f;     ///< For a button without a lip.
constexpr float kShadowAlpha = 0.3f;
constexpr float kGlossInset = 2;
constexpr float kGlossHeightShare = 0.45f;

constexpr float kAppearSeconds = 0.28f;
// Pop and Rise are fully opaque after this share of the time, 0.4 * 0.28 = 0.112 seconds, while
// Fade takes all of it.
constexpr float kAppearFadeShare = 0.4f;
constexpr float kPopStartScale = 0.6f;
constexpr float kRiseDistance = 120;
constexpr float kPulseSeconds = 1.2f;

// Texture coordinates for pictures whose first row is the top, so that v grows downwards as y does
// on the panel.
const Rect kTopRowFirst{{0, 0}, {1, 1}};

Rect Inside(const Rect& area, const Edges& padding) {
    return {area.position + padding.Before(), area.size - padding.Total()};
}

}  // namespace

void ElementPainter::Paint(const Element& element, Context context) {
    const Style& style = element.GetStyle();
    if (!style.display || !style.visible || style.opacity < kInvisibleAlpha) return;
    const auto* button = Cast<const Button>(&element);
    // A button sets its own state for itself and all within it. Other elements keep what they were
    // given, so a lip inside a pressed button sinks as well.
    if (button) context.pressed = button->IsPressed();
    // The later time counts: a child of a screen that has just been shown starts its flourish with
    // that screen.
    context.displayedAt = std::max(context.displayedAt, element.displayedAt);

    // Siblings share this canvas, so the fade, transforms and clip below must end with this
    // element and its children.
    const Canvas::Scope scope(canvas);
    const Vec2 size = element.Layout().size;
    canvas.Fade(style.opacity);
    canvas.Transform(element.ToParent());
    ApplyFlourishes(style, size, static_cast<float>(Time::RealNow() - context.displayedAt));
    if (button && context.pressed && style.lip == 0) canvas.Transform(AboutCentre(size, {}, 0, Vec2(kPressedScale)));

    // With a lip of 8, a press sinks the face by 6. The whole shape moves down by 6 and gets 6
    // shorter, so its lower edge stays in place and 2 units of lip still show. The children move
    // along, as they are painted under the same transform.
    const float sink = context.pressed ? style.lip * kPressedLipShare : 0;
    canvas.Transform(AboutCentre(size, {0, sink}, 0, Vec2(1)));
    const RoundRect face{{Vec2(0), size - Vec2(0, style.lip)}, style.radius};
    PaintSurface(style, {{Vec2(0), size - Vec2(0, sink)}, style.radius}, face);

    // Set after the surface, so that shadow and border stay whole and only the contents are cut at
    // the border's inner edge.
    if (style.clip) canvas.Clip({face.area.Grown(-style.border), style.radius - style.border});
    if (style.image) PaintImage(style, Inside(face.area, style.padding));
    if (!style.view.empty()) PaintView(element);
    if (const auto* text = Cast<const TextElement>(&element)) PaintText(*text, Inside(face.area, style.padding));
    for (const auto& child : element.children) Paint(*child, context);
}

// Answers false in doubt. Translucency, a running entrance, a turn or round corners rule out the
// element along with everything in it. A pulse does not matter, as a positive one only enlarges.
bool ElementPainter::FillsPanel(const Element& element, double displayedAt) {
    const Style& style = element.GetStyle();
    if (!style.display || !style.visible || style.opacity < 1) return false;
    displayedAt = std::max(displayedAt, element.displayedAt);
    const bool appearing = style.appear != Appear::None && Time::RealNow() - displayedAt < kAppearSeconds;
    if (appearing || style.spin != 0 || style.rotate != 0 || style.radius != Vec4(0)) return false;

    // `Rect::Contains` leaves out the far edges, so an element of exactly the panel's size would
    // miss the corner at `kSize` without this margin.
    const Rect reach = element.Bounds().Grown(kFillTolerance);
    if (!reach.Contains(Vec2(0)) || !reach.Contains(Panel::kSize)) return false;
    // Both ends of a gradient must be solid. Failing that, one child that fills the panel is
    // enough.
    return std::min(style.background.a, style.gradient.value_or(style.background).a) >= 1 ||
           std::ranges::any_of(element.children, [&](const auto& child) { return FillsPanel(*child, displayedAt); });
}

void ElementPainter::ApplyFlourishes(const Style& style, Vec2 size, float secondsShown) {
    const float progress = style.appear == Appear::None ? 1 : Clamp01(secondsShown / kAppearSeconds);
    if (progress == 1 && style.spin == 0 && style.pulse == 0) return;

    // OutBack runs past 1 before it settles. At 1.1, a rising element is 120 * (1 - 1.1) = -12, so
    // 12 units above its place, and then comes back down.
    const float arrival = Eased(Ease::OutBack, progress);
    // Starts at 1, reaches `1 + pulse` after 0.6 seconds and is back at 1 after 1.2.
    const float swell = 1 + style.pulse * (0.5f - 0.5f * std::cos(2 * kPi * secondsShown / kPulseSeconds));
    const float scale = swell * (style.appear == Appear::Pop ? Lerp(kPopStartScale, 1.0f, arrival) : 1);
    const float drop = style.appear == Appear::Rise ? kRiseDistance * (1 - arrival) : 0;
    canvas.Fade(style.appear == Appear::Fade ? progress : Clamp01(progress / kAppearFadeShare));
    canvas.Transform(AboutCentre(size, {0, drop}, style.spin * secondsShown, Vec2(scale)));
}

// Paints from back to front: shadow, lip, face, gloss, border. `whole` is the face with the part
// of the lip that shows, so the border runs round both.
void ElementPainter::PaintSurface(const Style& style, const RoundRect& whole, const RoundRect& face) {
    const Color top = style.background;
    const Color bottom = style.gradient.value_or(top);
    if (style.shadow > 0) {
        const Color shade = kInk.WithAlpha(kShadowAlpha);
        canvas.DrawShape({{{0, style.shadow}, whole.area.size}, whole.radius}, shade, shade, 2 * style.shadow);
    }
    if (style.lip > 0) {
        // Only the strip that shows: filling all that lies under a large card would be wasted.
        const Color shade = style.lipColor.value_or(Lerp(bottom, kInk, kLipShade));
        // The strip has round corners at its top too, and these must stay hidden behind the face.
        // With a lip of 6 and radii of 12 it is 6 + 24 + 1 = 31 high: its straight sides begin 19
        // above the bottom, just over the 18 at which the face starts to curve in. A low element
        // gets its full height instead.
        const float height = std::min(whole.area.size.y, style.lip + 2 * std::max(style.radius.z, style.radius.w) + 1);
        const Rect strip{{0, whole.area.size.y - height}, {whole.area.size.x, height}};
        canvas.DrawShape({strip.Grown(-style.border / 2), whole.radius - style.border / 2}, shade, shade);
    }
    if (std::max(top.a, bottom.a) >= kInvisibleAlpha) {
        // Ends in the middle of the border, which is drawn later and hides the edge of the ground.
        canvas.DrawShape({face.area.Grown(-style.border / 2), face.radius - style.border / 2}, top, bottom);
    }
    if (style.gloss > 0) {
        const float inset = style.border + kGlossInset;
        // On a face 100 high with a border of 3, the inset is 5 and the band 0.45 * 90 = 40.5
        // high.
        Rect band = face.area.Grown(-inset);
        band.size.y *= kGlossHeightShare;
        canvas.DrawShape({band, face.radius - inset}, Color().WithAlpha(style.gloss),
                         Color().WithAlpha(style.gloss / 3));
    }
    if (style.border > 0) canvas.DrawBorder(whole, style.border, style.borderColor);
}

void ElementPainter::PaintImage(const Style& style, Rect area) {
    if (!style.stretch) {
        // The largest square that fits, centred: an area of 100 by 40 gives one of 40, starting 30
        // from the left.
        const Vec2 square(std::min(area.size.x, area.size.y));
        area = {area.Center() - square / 2.0f, square};
    }
    if (style.image.source == Image::Source::Model) {
        const Ref<ModelAsset> model = Assets::Find<ModelAsset>(style.image.name);
        // The model's picture is drawn larger than the area by this margin on each side, so its
        // rim reaches into the padding.
        const Vec2 margin = area.size * Pictures::kIconMargin;
        const Rect withRim{area.position - margin, area.size + 2.0f * margin};
        if (model) canvas.DrawPicture(pictures.Icon(*model), withRim, kTopRowFirst, style.tint);
    } else if (const gl::Texture* icon = icons.Get(style.image, area.size.x * canvas.PixelsPerUnit())) {
        canvas.DrawPicture(*icon, area, kTopRowFirst, style.tint);
    }
}

void ElementPainter::PaintView(const Element& element) {
    const auto view = pictures.View(element.GetStyle().view);
    if (!view) return;
    const auto [low, high] = view->drawn;
    // `drawn` holds shares with y up, so the top on the panel is `1 - high.y`. From (0.25, 0.5) to
    // (0.75, 1) comes a rectangle at (90, 0) of 180 by 320. The canvas is already in the element's
    // space, so its position is taken off again.
    const Rect onPanel{Vec2(low.x, 1 - high.y) * Panel::kSize - element.Bounds().position, (high - low) * Panel::kSize};
    // Starts at the high v and has a negative height, so that v falls as y goes down the panel.
    const Rect upsideDown{{low.x, high.y}, {high.x - low.x, low.y - high.y}};
    canvas.DrawPicture(view->picture, onPanel, upsideDown, element.GetStyle().tint);
}

void ElementPainter::PaintText(const TextElement& element, const Rect& area) {
    const Style& style = element.GetStyle();
    const TextBlock& block = element.Lines(area.size.x);
    // Nothing to draw, and the width is a divisor below.
    if (block.Size().x == 0) return;
    // The block is measured for a font size of 1. At 10 wide in an area of 150, a font size of 20
    // shrinks to 15.
    float size = std::min(style.fontSize, area.size.x / block.Size().x);
    // Only several lines shrink to fit the height; a single line may stand out above and below.
    if (block.Lines().size() > 1) size = std::min(size, area.size.y / block.Size().y);
    canvas.DrawText(block, area, {size, style.color, style.outline, style.outlineColor, style.textAlign});
}

}  // namespace sh
