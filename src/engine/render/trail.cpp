/*
 * Records where the object has been and draws it as a ribbon. OnLateUpdate adds marks at the back
 * and drops old ones from the front; Draw turns each mark's age into width and opacity.
 */
#include "engine/render/trail.h"

#include "engine/render/draw_list.h"

namespace sh {
namespace {

constexpr float kLeastStride = 0.03f;

}  // namespace

SH_COMPONENT(Trail);

void Trail::Describe(Fields& fields) {
    fields.Optional("time", time).Optional("width", width).Optional("color", color);
}

void Trail::OnLateUpdate() {
    const Vec3 position = Position();
    // Comparing squares saves a root. An object that rests adds no marks, so its trail runs out.
    if (marks.empty() || SquaredLength(position - marks.back().position) > kLeastStride * kLeastStride) {
        marks.push_back({position, Time::Now()});
    }
    // One faded mark is kept, for the ribbon to end on.
    while (marks.size() > 1 && Time::Now() - marks[1].time >= time) marks.erase(marks.begin());
}

void Trail::Draw(DrawList& list) const {
    if (marks.size() < 2) return;
    std::vector<RibbonPoint> points;
    for (const Mark& mark : marks) {
        // With time at 0.25, a mark 0.125 seconds old has strength 0.5: half the width, but about
        // 0.71 of the alpha.
        const float strength = 1 - InverseLerp(0, time, static_cast<float>(Time::Now() - mark.time));
        points.push_back({mark.position, width * strength, ToVec4(color.WithAlpha(color.a * std::sqrt(strength)))});
    }
    list.AddRibbon(points);
}

}  // namespace sh
