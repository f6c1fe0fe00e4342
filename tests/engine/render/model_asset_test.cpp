/*
 * Builds models from short text lines and checks the meshes by measuring them. Signed volume does
 * most of the work: a missing face, a flipped face or a wrong size all change it. Other tests read
 * vertex paint, the bounds of repeated cells, and the problems reported for lines that cannot be
 * understood.
 */
#include "engine/render/mesh/model_asset.h"

#include <fmt/format.h>

#include "engine/content/asset_library.h"
#include "support/test_world.h"

namespace sh {
namespace {

/// Negative for a solid that is inside out, and wrong for one with a hole that does not face the origin.
float Volume(const Mesh& mesh) {
    float volume = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto corner = [&](size_t k) { return mesh.vertices[mesh.indices[i + k]].position; };
        // Each triangle forms a tetrahedron with the origin, and its volume is negative when the
        // triangle faces the origin. Over a closed surface the parts outside the solid cancel out.
        volume += glm::dot(corner(0), glm::cross(corner(1), corner(2))) / 6;
    }
    return volume;
}

// Doubled braces print as single ones, so the text lands inside \"models: {...}\" next to an empty
// list of objects.
std::string WithModels(std::string_view models) {
    return fmt::format("{{objects: [], models: {{{}}}}}", models);
}

const Mesh& MeshOf(std::string_view name, Vec3 span = Vec3(0)) {
    return Assets::Find<ModelAsset>(name)->GetMesh(span);
}

TEST(ModelAsset, SolidsAreClosedAndFaceOutward) {
    // Round sizes are diameters: \"capsule 2,3\" has radius 1 and total height 3, so it is a ball
    // of 4/3 pi plus a cylinder of height 1, 7/3 pi in all. The tapered box shrinks from 2 by 2 to
    // 1 by 1 over a height of 3, giving 3 / 3 * (4 + 1 + 2) = 7.
    const std::pair<const char*, float> solids[] = {
        {"box 1,2,3 red", 6},
        {"box 2 red round .1", 7.93f},
        {"box 2,3,2 red taper .5", 7},
        {"box 1 red at 2,0,0 mirror x ring 3", 6},
        {"cyl 2,1 red bevel .01 sides 64", kPi},
        {"cone 2,3 red sides 64", kPi},
        {"ball 2,4,2 red sides 64", kPi * 8 / 3},
        {"capsule 2,3 red sides 64", kPi * 7 / 3},
        {"lathe 1,0/2,0/2,1/1,1/1,0 red sides 64", kPi * 3},
        {"tube 0,0,0/0,1,0/0,3,0 red thick 2 sides 64", kPi * 3},
        {"outline 0,0/0,3/1,3/1,1/2,1/2,3/3,3/3,0 red thick 2", 14},
    };
    for (const auto& [line, volume] : solids) {
        // Moved off the origin because a face whose plane passes through the origin adds nothing
        // to the volume, so its absence would go unnoticed.
        TestWorld world(WithModels(fmt::format("solid: ['{} at 3,4,5']", line)));
        // One percent leaves room for 64 flat sides, which enclose about 0.16% less than a true
        // circle.
        EXPECT_NEAR(Volume(MeshOf("solid")), volume, volume * 0.01f) << line;
    }
}

TEST(ModelAsset, IncludedTintsArePassedOnPaintedOrLeftAtTheirDefaults) {
    TestWorld world(WithModels(R"(
        inner: {tints: [white, white, 0000FF], parts: [disc 1 tint1*.5, disc 1 tint2, disc 1 tint3]},
        outer: ['use inner tints tint3,FF0000'])"));
    const auto& vertices = MeshOf("outer").vertices;
    const auto paintOf = [&](size_t disc) {
        // The three discs have equally many vertices, so disc k starts k thirds of the way in.
        const MeshVertex& vertex = vertices[disc * vertices.size() / 3];
        return std::array<int, 4>{vertex.tint, vertex.color.r, vertex.color.g, vertex.color.b};
    };
    // The first slot is handed on to the outer model's slot 3 and keeps its half shade, 255 * 0.5
    // = 128. The second is painted red for good, so it has slot 0, and the third falls back to its
    // default blue.
    EXPECT_EQ(paintOf(0), (std::array{3, 128, 128, 128}));
    EXPECT_EQ(paintOf(1), (std::array{0, 255, 0, 0}));
    EXPECT_EQ(paintOf(2), (std::array{0, 0, 0, 255}));
}

TEST(ModelAsset, CellsCoverTheirSpanExactly) {
    TestWorld world(WithModels("fence_cell: {cell: [2, 0, 0], parts: ['box 2,1,1 red']}"));
    const Mesh& mesh = MeshOf("fence_cell", {6.5f, 9, 9});
    // Three cells are stretched from 2 to 6.5 / 3 = 2.17 each. The 9s are ignored, since the cell
    // has no size on those axes.
    EXPECT_EQ(mesh.TriangleCount(), 3 * MeshOf("fence_cell").TriangleCount());
    EXPECT_NEAR(mesh.boundsMin.x, -3.25f, 1e-4f);
    EXPECT_NEAR(mesh.boundsMax.x, 3.25f, 1e-4f);
    EXPECT_NEAR(Volume(mesh), 6.5f, 1e-3f);
}

TEST(ModelAsset, ABrokenLineIsReportedAndLeftOut) {
    const std::pair<const char*, const char*> mistakes[] = {
        {"blob 1 red", "'blob' is not a shape"},
        {"box 1,2 red", "'1,2' should be 3 numbers"},
        {"box 0 red", "a size must be above zero"},
        {"box 1", "the line ends where a colour"},
        {"box 1 octarine", "no colour 'octarine'"},
        {"box 1 tint4", "no slot 'tint4'"},
        {"box 1 red shiny", "'shiny' means nothing here"},
        {"box 1 red ring 999 ring 999", "at most 1024 copies"},
        {"use missing", "missing"},
        {"use broken", "'broken' includes itself"},
    };
    for (const auto& [line, message] : mistakes) {
        // The sound box after the mistake must still be built, which the volume of 1 shows.
        TestWorld world(WithModels(fmt::format("broken: ['{}', box 1 red]", line)));
        Problems problems;
        world.GetEngine().Library().Find(ModelAsset::kFolder, "broken", problems);
        ASSERT_EQ(problems.All().size(), 1u) << line;
        EXPECT_NE(problems.All()[0].find(message), std::string::npos) << problems.All()[0];
        EXPECT_NEAR(Volume(MeshOf("broken")), 1, 1e-4f) << line;
    }
}

TEST(ModelAsset, EveryModelOfTheGameBuildsASoundMesh) {
    TestWorld world;
    const auto isSound = [](const MeshVertex& vertex) {
        // One infinite or NaN coordinate spoils the squared length, and a NaN normal fails the
        // comparison, so both are caught.
        return std::isfinite(SquaredLength(vertex.position)) && std::abs(glm::length(vertex.normal) - 1) < 1e-3f;
    };
    for (const std::string& name : Assets::Names(ModelAsset::kFolder)) {
        EXPECT_GT(MeshOf(name).TriangleCount(), 0) << name;
        EXPECT_TRUE(std::ranges::all_of(MeshOf(name).vertices, isSound)) << name;
    }
}

}  // namespace
}  // namespace sh
