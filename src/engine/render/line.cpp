/*
 * Turns a line into draw list entries: one ribbon through all the points or, with a mark set, a
 * row of sprites along each stretch between neighbouring points.
 */
#include "engine/render/line.h"

#include "engine/render/draw_list.h"

namespace sh {

SH_COMPONENT(Line);

void Line::Describe(Fields& fields) {
    fields.Optional("points", points).Optional("width", width).Optional("color", color);
    fields.Optional("mark", mark).Optional("spacing", spacing).Optional("offset", offset);
}

void Line::Check(Problems& problems) {
    if (spacing <= 0) problems.Add(Origin(), "a line's spacing must be above 0");
}

void Line::Draw(DrawList& list) const {
    // A spacing of 0 would keep the loop in `DrawMarks` from ever ending, so such a line is drawn
    // solid.
    if (mark && spacing > 0) {
        for (std::size_t i = 1; i < points.size(); ++i) DrawMarks(points[i - 1], points[i], list);
        return;
    }
    std::vector<RibbonPoint> ribbon;
    ribbon.reserve(points.size());
    for (const Vec3& point : points) ribbon.push_back({point, width, ToVec4(color)});
    list.AddRibbon(ribbon);
}

void Line::DrawMarks(Vec3 from, Vec3 to, DrawList& list) const {
    const float length = Distance(from, to);
    const Vec3 along = Normalized(to - from);
    const Vec3 aside = Normalized(glm::cross(kUp, along));
    // Each stretch starts its own row. With a spacing of 0.8 an offset of -0.25 puts the first
    // mark 0.2 along, and an offset of -1 looks the same as 0.
    for (float travelled = glm::fract(-offset) * spacing; travelled < length; travelled += spacing) {
        // Marks grow out of one end and shrink into the other.
        const float halfSize = width / 2 * Clamp01(std::min(travelled, length - travelled) / spacing);
        list.AddSprite({.shape = *mark,
                        .center = from + along * travelled,
                        .across = along * halfSize,
                        .up = aside * halfSize,
                        .color = ToVec4(color)});
    }
}

}  // namespace sh
