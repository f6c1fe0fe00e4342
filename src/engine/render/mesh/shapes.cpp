/*
 * Builds the triangles of a model part. Turned shapes make a flat `Curve` of points with normals,
 * which `Turn` swings about the y axis; a box runs such a curve round its floor plan, while tubes
 * and outlines lay their rows directly. Vertices go into the mesh first, then `Stitch`, `Fan` or
 * `AddFace` join them by index. Normals must be set before that, since `AddTriangle` takes its
 * winding from them. Seams and sharp edges come from repeated vertices, and the empty triangles
 * between those are dropped.
 */
#include "engine/render/mesh/shapes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/math.h"

namespace sh {
namespace {

using glm::vec2;
using glm::vec3;

constexpr float kQuarterTurn = kPi / 2.0f;
constexpr float kSmallestArea = 1e-6f;
constexpr float kSmoothCornerCosine = 0.7f;  ///< Corners that bend less than about 45 degrees are shaded as curves.

/// A point of a flat curve with the direction that the surface faces there.
struct CurvePoint {
    vec2 position;
    vec2 normal;
};
using Curve = std::vector<CurvePoint>;

float Fraction(int step, int steps) {
    return static_cast<float>(step) / static_cast<float>(steps);
}
vec2 Direction(float angle) {
    return {std::cos(angle), std::sin(angle)};
}
float Cross(vec2 a, vec2 b) {
    return a.x * b.y - a.y * b.x;
}
std::uint32_t NextIndex(const Mesh& mesh) {
    return static_cast<std::uint32_t>(mesh.vertices.size());
}

void AddVertex(Mesh& mesh, vec3 position, vec3 normal, float coordinate = 0.0f) {
    mesh.vertices.push_back({.position = position, .normal = normal, .coordinate = coordinate});
}

/// Winds the triangle to face the way its corners do, and leaves it out when it has no area.
void AddTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& v = mesh.vertices;
    const vec3 facing = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    if (glm::length(facing) < kSmallestArea) return;
    // The summed normals decide the winding, so callers may list the corners in either order.
    if (glm::dot(facing, v[a].normal + v[b].normal + v[c].normal) < 0.0f) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

/// Joins the vertices from `first` on, which are rows of `rowLength`, into a sheet.
void Stitch(Mesh& mesh, std::uint32_t first, size_t rowLength) {
    const auto row = static_cast<std::uint32_t>(rowLength);
    for (std::uint32_t i = first; i + row + 1 < NextIndex(mesh); ++i) {
        // The last vertex of a row has no neighbour: `i + 1` would be the start of the next row.
        // Rows do not wrap, so a closed shape must repeat its first point at the end.
        if ((i - first) % row == row - 1) continue;
        AddTriangle(mesh, i, i + 1, i + row + 1);
        AddTriangle(mesh, i, i + row + 1, i + row);
    }
}

// Both ends are included, which makes `steps + 1` points, and `steps` must be at least 1. With a
// radius of 0 the points coincide but their normals still turn, which gives a hard edge.
void AddArc(Curve& curve, vec2 centre, float radius, float from, float to, int steps) {
    for (int step = 0; step <= steps; ++step) {
        const vec2 direction = Direction(glm::mix(from, to, Fraction(step, steps)));
        curve.push_back({centre + direction * radius, direction});
    }
}

/// The curve through the points, facing to its right, with two points at each sharp corner.
Curve CurveThrough(const std::vector<vec2>& points, bool closed) {
    const size_t count = points.size();
    const auto edgeNormal = [&](size_t edge) {
        const vec2 along = glm::normalize(points[(edge + 1) % count] - points[edge % count]);
        return vec2(along.y, -along.x);
    };
    Curve curve;
    for (size_t i = 0; i < count; ++i) {
        // An open curve has no edge beyond its ends, so there both normals come from the same edge
        // and the end stays a single point.
        const vec2 before = edgeNormal(closed || i > 0 ? i + count - 1 : i);
        const vec2 after = edgeNormal(closed || i + 1 < count ? i : i - 1);
        // A regular octagon bends by 45 degrees at each corner, a cosine of 0.707, and is shaded
        // round. A square's corners give 0 and are split in two.
        if (glm::dot(before, after) > kSmoothCornerCosine) {
            curve.push_back({points[i], glm::normalize(before + after)});
        } else {
            curve.insert(curve.end(), {{points[i], before}, {points[i], after}});
        }
    }
    // The front entry of a split corner carries the normal of the last edge, so it is the right
    // one to close the loop with.
    if (closed) curve.push_back(curve.front());
    return curve;
}

// A diameter of 1 gives 6 + 9 = 15, halved to 7.5 and rounded to 8, so 16 sides. An automatic
// number is therefore even; one set by the part is taken as it is.
int Sides(const ModelPart& part, float diameter) {
    constexpr float kFewest = 6.0f, kMost = 20.0f, kPerUnit = 9.0f;
    if (part.sides > 0) return part.sides;
    return 2 * static_cast<int>(std::round(std::min(kFewest + kPerUnit * diameter, kMost) / 2.0f));
}

int Sides(const ModelPart& part) {
    return Sides(part, std::max(part.size.x, part.size.z));
}
int QuarterSteps(const ModelPart& part) {
    return std::max((Sides(part) + 1) / 4, 2);
}

/// Turns a profile of (radius, height) about the y axis.
Mesh Turn(const Curve& profile, int sides, float arcDegrees) {
    const int steps = std::max(static_cast<int>(std::ceil(static_cast<float>(sides) * arcDegrees / 360.0f)), 2);
    Mesh mesh;
    // A full turn ends with a second copy of the first row, where the coordinate is 1 instead of
    // 0, so that it does not run backwards across the seam.
    for (int step = 0; step <= steps; ++step) {
        const vec2 around = Direction(glm::radians(arcDegrees) * Fraction(step, steps));
        const auto swing = [&](vec2 v) { return vec3(v.x * around.y, v.y, v.x * around.x); };
        for (const CurvePoint& point : profile) {
            // The float cosine of a quarter turn is not quite 0, so a pole may miss the axis by a
            // hair. Snapping puts all its copies in one spot.
            const vec2 position(std::abs(point.position.x) < 1e-6f ? 0.0f : point.position.x, point.position.y);
            AddVertex(mesh, swing(position), swing(point.normal), Fraction(step, steps));
        }
    }
    Stitch(mesh, 0, profile.size());
    return mesh;
}

Mesh Turn(const Curve& profile, const ModelPart& part) {
    return Turn(profile, Sides(part), part.arc);
}

Mesh Stretched(Mesh mesh, vec3 scale) {
    for (MeshVertex& vertex : mesh.vertices) {
        vertex.position *= scale;
        // Normals are divided where positions are multiplied, which keeps them square to the
        // stretched surface. No component of `scale` may be 0.
        vertex.normal = glm::normalize(vertex.normal / scale);
    }
    return mesh;
}

/// Narrows or widens a shape that stands on y = 0 toward its top.
Mesh Tapered(Mesh mesh, const ModelPart& part) {
    // With a taper of 0.5 and a height of 2 the slope is -0.25, so the width is 1 at the foot,
    // 0.75 halfway and 0.5 at the top. The height must not be 0.
    const float slope = (part.taper - 1.0f) / part.size.y;
    for (MeshVertex& vertex : mesh.vertices) {
        vec3 &position = vertex.position, &normal = vertex.normal;
        const float width = 1.0f + slope * position.y;
        // Leans the normal by the slope of the side. It needs the position from before the
        // narrowing, so it comes before `position` is scaled.
        normal.y = normal.y * width - slope * (normal.x * position.x + normal.z * position.z);
        normal = glm::normalize(normal);
        position *= vec3(width, 1.0f, width);
    }
    return mesh;
}

float Bevel(const ModelPart& part) {
    // Half of each side is the limit at which opposite rounded edges meet without overlapping: a
    // bevel of 0.3 on a height of 0.4 becomes 0.2.
    return std::min({part.bevel, part.size.x / 2, part.size.y / 2, part.size.z / 2});
}

/// The side of a slab from bottom to top, with its edges rounded by `bevel`; x is 0 where the slab is widest.
Curve EdgeProfile(float height, float bevel, int steps) {
    Curve profile;
    AddArc(profile, {-bevel, bevel}, bevel, -kQuarterTurn, 0.0f, steps);
    AddArc(profile, {-bevel, height - bevel}, bevel, 0.0f, kQuarterTurn, steps);
    return profile;
}

Curve RoundedRectangle(vec2 size, float radius, int steps) {
    Curve curve;
    for (int corner = 0; corner < 4; ++corner) {
        const float from = kQuarterTurn * static_cast<float>(corner);
        const vec2 centre = glm::sign(Direction(from + kQuarterTurn / 2)) * (size / 2.0f - radius);
        AddArc(curve, centre, radius, from, from + kQuarterTurn, steps);
    }
    return curve;
}

/// Fills the convex loop of the vertices from `first` on.
void Fan(Mesh& mesh, std::uint32_t first, size_t count) {
    for (std::uint32_t i = 1; i + 1 < count; ++i) AddTriangle(mesh, first, first + i, first + i + 1);
}

Mesh Box(const ModelPart& part) {
    const float bevel = Bevel(part);
    Curve plan = RoundedRectangle({part.size.x, part.size.z}, bevel, part.bevelSteps);
    plan.push_back(plan.front());
    Mesh mesh;
    // Each row is the plan drawn inward along its normals by the edge profile. For a width of 1
    // and a bevel of 0.1, the profile's x of -0.1 makes the bottom and top rows 0.8 wide.
    for (const CurvePoint& edge : EdgeProfile(part.size.y, bevel, std::min(part.bevelSteps, 2))) {
        for (const CurvePoint& point : plan) {
            const vec2 position = point.position + point.normal * edge.position.x;
            const vec2 normal = point.normal * edge.normal.x;
            AddVertex(mesh, {position.x, edge.position.y, position.y}, {normal.x, edge.normal.y, normal.y});
        }
    }
    Stitch(mesh, 0, plan.size());
    // The first and last rows already face straight down and up, so they also serve as the rims of
    // the floor and the lid.
    Fan(mesh, 0, plan.size());
    Fan(mesh, NextIndex(mesh) - static_cast<std::uint32_t>(plan.size()), plan.size());
    return Tapered(std::move(mesh), part);
}

Mesh Quad(const ModelPart& part) {
    const vec2 size(part.size.x, part.size.z);
    Mesh mesh;
    for (const CurvePoint& point :
         RoundedRectangle(size, std::min({part.bevel, size.x / 2, size.y / 2}), part.bevelSteps)) {
        AddVertex(mesh, {point.position.x, 0.0f, point.position.y}, {0, 1, 0});
    }
    Fan(mesh, 0, mesh.vertices.size());
    return mesh;
}

Mesh Cylinder(const ModelPart& part) {
    Curve profile = EdgeProfile(part.size.y, Bevel(part), std::min(part.bevelSteps, 2));
    for (CurvePoint& point : profile) point.position.x += part.size.x / 2;
    profile.insert(profile.begin(), {{0.0f, 0.0f}, {0.0f, -1.0f}});
    profile.push_back({{0.0f, part.size.y}, {0.0f, 1.0f}});
    return Tapered(Turn(profile, part), part);
}

Mesh Cone(const ModelPart& part) {
    // A curve faces to its right, so this order of points makes the base face down and the side
    // face outward.
    return Turn(CurveThrough({{0.0f, 0.0f}, {part.size.x / 2, 0.0f}, {0.0f, part.size.y}}, false), part);
}

Mesh Ball(const ModelPart& part) {
    Curve profile;
    AddArc(profile, {}, 0.5f, -kQuarterTurn, kQuarterTurn, std::max(Sides(part) / 2, 2));
    return Stretched(Turn(profile, part), part.size);
}

Mesh Dome(const ModelPart& part) {
    Curve profile;
    AddArc(profile, {}, 1.0f, 0.0f, kQuarterTurn, QuarterSteps(part));
    return Stretched(Turn(profile, part), part.size * vec3(0.5f, 1.0f, 0.5f));
}

Mesh Capsule(const ModelPart& part) {
    // A capsule wider than it is high becomes a ball: 1 wide and 0.6 high gives a radius of 0.3,
    // and the two arcs meet.
    const float radius = std::min(part.size.x, part.size.y) / 2;
    Curve profile = EdgeProfile(part.size.y, radius, QuarterSteps(part));
    for (CurvePoint& point : profile) point.position.x += radius;
    return Tapered(Turn(profile, part), part);
}

Mesh Torus(const ModelPart& part) {
    constexpr float kThinTube = 0.08f;
    const float radius = part.size.y / 2;
    Curve profile;
    AddArc(profile, {part.size.x / 2 - radius, 0.0f}, radius, 0.0f, 2 * kPi, part.size.y < kThinTube ? 4 : 6);
    return Turn(profile, part);
}

std::vector<vec2> FlatPoints(const ModelPart& part) {
    return {part.points.begin(), part.points.end()};
}

Mesh Lathe(const ModelPart& part) {
    // The widest point sets the number of sides, so there must be at least one point.
    const float radius = std::ranges::max(part.points, {}, [](glm::vec4 point) { return point.x; }).x;
    return Turn(CurveThrough(FlatPoints(part), false), Sides(part, 2 * radius), part.arc);
}

Mesh Tube(const ModelPart& part) {
    const auto& points = part.points;
    const int sides = Sides(part, part.thickness);
    const auto row = static_cast<size_t>(sides) + 1;
    Mesh mesh;
    vec3 across(0.0f);
    for (size_t i = 0; i < points.size(); ++i) {
        const bool isFirst = i == 0, isLast = i + 1 == points.size();
        const vec3 centre = points[i];
        const vec3 in = isFirst ? vec3(0.0f) : glm::normalize(centre - vec3(points[i - 1]));
        const vec3 out = isLast ? vec3(0.0f) : glm::normalize(vec3(points[i + 1]) - centre);
        const vec3 along = glm::normalize(in + out);
        // Carrying the last ring's frame along keeps the tube from twisting.
        if (isFirst) across = std::abs(along.y) < 0.9f ? vec3(0, 1, 0) : vec3(1, 0, 0);
        across = glm::normalize(across - along * glm::dot(across, along));
        const auto addRing = [&](vec3 capNormal) {
            for (int side = 0; side <= sides; ++side) {
                const vec2 around = Direction(2 * kPi * Fraction(side % sides, sides));
                const vec3 outward = across * around.x + glm::cross(along, across) * around.y;
                const vec3 position = centre + outward * (part.thickness * points[i].w / 2);
                AddVertex(mesh, position, capNormal == vec3(0.0f) ? outward : capNormal);
            }
        };
        // Each end gets a second ring in the same place, facing along the tube, so that the caps
        // have sharp rims.
        if (isFirst) addRing(-along);
        addRing(vec3(0.0f));
        if (isLast) addRing(along);
    }
    Stitch(mesh, 0, row);
    Fan(mesh, 0, row);
    Fan(mesh, NextIndex(mesh) - static_cast<std::uint32_t>(row), row);
    return mesh;
}

bool IsEar(const std::vector<vec2>& polygon, const std::vector<std::uint32_t>& left, size_t corner) {
    const vec2& a = polygon[left[(corner + left.size() - 1) % left.size()]];
    const vec2& b = polygon[left[corner]];
    const vec2& c = polygon[left[(corner + 1) % left.size()]];
    // In an anticlockwise polygon a left turn is a convex corner. Points on the triangle's border
    // count as inside, but copies of its own corners do not, or a repeated point would block the
    // ears that touch it.
    return Cross(b - a, c - b) > 0.0f && std::ranges::none_of(left, [&](std::uint32_t index) {
               const vec2& p = polygon[index];
               if (p == a || p == b || p == c) return false;
               return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
           });
}

/// Fills an anticlockwise polygon, which may be concave, by cutting off one ear after another.
void AddFace(Mesh& mesh, const std::vector<vec2>& polygon, float z, float facing) {
    const std::uint32_t first = NextIndex(mesh);
    for (const vec2& point : polygon) AddVertex(mesh, {point, z}, {0.0f, 0.0f, facing});
    std::vector<std::uint32_t> left(polygon.size());
    std::iota(left.begin(), left.end(), 0u);
    // Each pass removes one corner, so 5 corners are filled in 3 passes. If no corner is an ear,
    // the search stops at the last one, which is cut off anyway, so the loop always ends.
    while (left.size() >= 3) {
        size_t ear = 0;
        while (ear + 1 < left.size() && !IsEar(polygon, left, ear)) ++ear;
        const auto corner = [&](size_t offset) { return first + left[(ear + offset) % left.size()]; };
        AddTriangle(mesh, corner(left.size() - 1), corner(0), corner(1));
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(ear));
    }
}

Mesh Outline(const ModelPart& part) {
    std::vector<vec2> polygon = FlatPoints(part);
    if (polygon.front() == polygon.back()) polygon.pop_back();
    float area = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) area += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    // A negative area means clockwise, which would turn the rim's normals inward and make `IsEar`
    // refuse the convex corners.
    if (area < 0.0f) std::ranges::reverse(polygon);

    const float half = part.thickness / 2;
    const Curve rim = CurveThrough(polygon, true);
    Mesh mesh;
    for (const float z : {-half, half}) {
        for (const CurvePoint& point : rim) AddVertex(mesh, {point.position, z}, {point.normal, 0.0f});
    }
    Stitch(mesh, 0, rim.size());
    AddFace(mesh, polygon, -half, -1.0f);
    // Without thickness the rim has no area either, and one face toward -z is all that is left.
    if (half > 0.0f) AddFace(mesh, polygon, half, 1.0f);
    return mesh;
}

}  // namespace

Mesh BuildShape(const ModelPart& part) {
    switch (part.shape) {
        case PartShape::Box: return Box(part);
        case PartShape::Cylinder: return Cylinder(part);
        case PartShape::Cone: return Cone(part);
        case PartShape::Ball: return Ball(part);
        case PartShape::Dome: return Dome(part);
        case PartShape::Capsule: return Capsule(part);
        case PartShape::Torus: return Torus(part);
        case PartShape::Lathe: return Lathe(part);
        case PartShape::Tube: return Tube(part);
        case PartShape::Outline: return Outline(part);
        case PartShape::Quad: return Quad(part);
        // Runs from the rim to the centre, so that the disc faces up.
        case PartShape::Disc: return Turn(CurveThrough({{part.size.x / 2, 0.0f}, {0.0f, 0.0f}}, false), part);
        case PartShape::Use: break;
    }
    return {};
}

}  // namespace sh
