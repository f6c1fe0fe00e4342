/*
 * Paints two kinds of picture into one shared canvas and hands it to the renderer: the signs that
 * stand in the world and the panel's screens. DrawInWorld collects the signs in sight, gives each
 * its own plane and draws them at once, while PaintScreens only fills the canvas and DrawScreens
 * draws it later. Both ways clear the same canvas, so DrawInWorld must not run between
 * PaintScreens and DrawScreens, or the signs would be drawn in place of the screens.
 */
#include "engine/ui/screen_painter.h"

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/ui/paint/element_painter.h"
#include "engine/ui/panel.h"
#include "engine/ui/world_text.h"

namespace sh {
namespace {

/// Signs whose centre lies further out than this, with the picture's edge at 1, are not drawn.
constexpr float kOutOfSight = 1.7f;

/// How far from the camera a sign is, when it can be seen.
std::optional<float> DepthInSight(const WorldSign& sign, const Mat4& viewProjection) {
    const Vec4 clip = viewProjection * Vec4(sign.Position(), 1);
    // Behind the camera w is negative, so this comparison drops those signs as well.
    if (std::max(std::abs(clip.x), std::abs(clip.y)) > clip.w * kOutOfSight) return std::nullopt;
    return clip.z;
}

/// Takes a sign's points, in world units with y down, into the world.
Mat4 PlaneOf(const WorldSign& sign, const Mat4& viewProjection) {
    Mat4 plane = sign.Owner().WorldMatrix();
    for (int axis = 0; axis < 2 && sign.faceCamera; ++axis) {
        // The first two rows of the matrix point to the right and up of the picture, in world
        // space. Only their direction is used, and the old column's length keeps the owner's
        // scale.
        const Vec3 onScreen = glm::normalize(Vec3(glm::row(viewProjection, axis)));
        plane[axis] = Vec4(onScreen * glm::length(plane[axis]), 0);
    }
    return glm::scale(plane, Vec3(1, -1, 1));
}

/// How many pixels one world unit covers at a place.
float PixelsPerWorldUnit(Vec3 place, const Mat4& viewProjection) {
    // A rotation of the camera does not change this length. With a focal length of 1.5, a w of 10
    // and a screen 1200 pixels wide, a unit covers 1.5 / 10 * 1200 / 2 = 90 pixels.
    const float focalLength = glm::length(Vec3(glm::row(viewProjection, 0)));
    return focalLength / (viewProjection * Vec4(place, 1)).w * Use<Input>().screenSize.x / 2;
}

}  // namespace

bool ScreenPainter::HidesWorld() const {
    return ElementPainter::FillsPanel(Use<Panel>().Root());
}

void ScreenPainter::DrawInWorld(const glm::mat4& viewProjection, Pictures& pictures, bool onTop) {
    // Sorted from the farthest to the nearest, so that near signs are painted over far ones. Signs
    // at the same depth are all kept.
    std::multimap<float, WorldSign*, std::greater<>> inSight;
    for (const Ref<WorldSign>& sign : Use<WorldSigns>().All()) {
        if (!sign || !sign->IsLive() || sign->onTop != onTop) continue;
        if (const auto depth = DepthInSight(*sign, viewProjection)) inSight.emplace(*depth, sign.Get());
    }

    canvas.Clear();
    for (const auto& [depth, sign] : inSight) PaintSign(*sign, viewProjection, pictures);
    (onTop ? glDisable : glEnable)(GL_DEPTH_TEST);
    renderer.Draw(canvas, viewProjection);
}

void ScreenPainter::PaintScreens(glm::ivec2 size, Pictures& pictures) {
    canvas.Clear();
    canvas.SetPlane(Mat4(1), static_cast<float>(size.x) / Panel::kSize.x);
    ElementPainter(canvas, icons, pictures).Paint(Use<Panel>().Root());
}

void ScreenPainter::DrawScreens() {
    glDisable(GL_DEPTH_TEST);
    renderer.Draw(canvas, glm::ortho(0.0f, Panel::kSize.x, Panel::kSize.y, 0.0f));
}

void ScreenPainter::PaintSign(WorldSign& sign, const Mat4& viewProjection, Pictures& pictures) {
    const Mat4 plane = PlaneOf(sign, viewProjection);
    const float pixels = PixelsPerWorldUnit(sign.Position(), viewProjection);
    if (auto* document = dynamic_cast<WorldDocument*>(&sign)) {
        const Element& root = *document->Root();
        const Vec2 size = root.Layout().size;
        // Without a width there is nothing to show, and the scale below would divide by zero.
        if (size.x <= 0) return;
        // A document 2 world units wide whose root is 400 panel units wide gets a scale of 0.005.
        // The shift by half the size then puts its middle on the sign's position.
        const float scale = document->width / size.x;
        canvas.SetPlane(glm::translate(glm::scale(plane, Vec3(scale)), Vec3(-size / 2.0f, 0)),
                        pixels * scale * glm::length(plane[0]));
        ElementPainter(canvas, icons, pictures).Paint(root);
    } else {
        canvas.SetPlane(plane, pixels);
        PaintText(dynamic_cast<const WorldText&>(sign));
    }
}

void ScreenPainter::PaintText(const WorldText& text) {
    auto [block, size] = text.Fit();
    // The letters are cut off after the fitting, so lines break where the full text breaks and
    // words do not jump while more letters appear.
    block.KeepFirst(text.lettersShown);
    const Rect area{{-text.width / 2, 0}, {text.width, 0}};
    canvas.DrawText(block, area, {size, text.color, text.outline, text.outlineColor, text.align});
}

}  // namespace sh
