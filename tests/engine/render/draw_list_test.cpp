/*
 * Checks which meshes, and which patches of a large mesh, a draw list drops because a floor hides
 * them from the camera. Small models are placed in a list seen from above, LeaveOutHidden runs,
 * and what remains is counted. Dropping something visible is the worse mistake, so most cases
 * place a block where some part of it can still be seen.
 */
#include "engine/render/draw_list.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh/model_asset.h"
#include "support/test_world.h"

namespace sh {
namespace {

// The cover reaches from -5 to 5 on both axes. The gappy floor has the same bounds but is open
// from x = -1 to 1, so bounds alone cannot tell the two apart.
constexpr const char* kContent = R"({objects: [], models: {
    cover: ['quad 10,10 C0C0C0'],
    gappy: ['quad 4,10 C0C0C0 at -3,0,0', 'quad 4,10 C0C0C0 at 3,0,0'],
    upside_down: ['quad 10,10 C0C0C0 rot 180,0,0'],
    block: ['box 1 FF0000'],
    tiles: {cell: [2, 0, 2], parts: ['quad 2,2 C0C0C0']}}})";

// Looks in the content of the TestWorld that is alive, so a test makes its world first. A zero
// span gives a celled model as a single cell.
const Mesh& MeshOf(std::string_view name, Vec3 span = Vec3(0)) {
    return Assets::Find<ModelAsset>(name)->GetMesh(span);
}

glm::mat4 At(Vec3 place) {
    return glm::translate(glm::mat4(1.0f), place);
}

/// Looks down at the middle of the floor from high above and a little in front, as the game's camera does.
DrawList ListFromAbove() {
    const Vec3 eye(0, 30, -25);
    return DrawList(Viewpoint{.position = eye, .rotation = glm::quatLookAtLH(glm::normalize(-eye), {0, 1, 0})});
}

// Compares addresses, not shapes, so it must be given the very mesh that went into the list.
int CountOf(const std::vector<PlacedMesh>& meshes, const Mesh& mesh) {
    return static_cast<int>(std::ranges::count(meshes, &mesh, &PlacedMesh::mesh));
}

TEST(DrawList, OnlyALevelSheetWithoutGapsCoversWhatIsBelowIt) {
    TestWorld world(kContent);
    EXPECT_TRUE(MeshOf("cover").coversBounds);
    EXPECT_TRUE(MeshOf("tiles", {20, 0, 14}).coversBounds);
    EXPECT_FALSE(MeshOf("gappy").coversBounds);
    EXPECT_FALSE(MeshOf("upside_down").coversBounds);
    EXPECT_FALSE(MeshOf("block").coversBounds);
}

TEST(DrawList, LeavesOutWhatAFloorHidesAndNothingThatCanBeSeen) {
    TestWorld world(kContent);
    const Mesh& block = MeshOf("block");
    const Finish opaque;
    const auto blocksLeft = [&](const char* floor, const glm::mat4& floorPose, const Finish& floorFinish,
                                Vec3 blockPlace) {
        DrawList list = ListFromAbove();
        // The block goes in before the floor, so the result cannot depend on the hiding mesh being
        // listed first.
        list.AddMesh(block, At(blockPlace), opaque);
        list.AddMesh(MeshOf(floor), floorPose, floorFinish);
        list.LeaveOutHidden();
        return CountOf(list.solids, block) + CountOf(list.translucents, block);
    };
    const glm::mat4 level = At({0, 0, 0});
    const Vec3 below(0, -1.5f, 0);

    EXPECT_EQ(blocksLeft("cover", level, opaque, below), 0);
    EXPECT_EQ(blocksLeft("cover", level, opaque, {0, 0.5f, 0}), 1) << "it stands on the floor";
    EXPECT_EQ(blocksLeft("cover", level, opaque, {4.8f, -1.5f, 0}), 1) << "it reaches out from under the floor";
    // The line of sight from (30 up, z = -25) over the near edge at z = -5 drops 1.5 for each unit
    // of z. At y = -5.5 it has only reached z = -5 + 5.5 / 1.5 = -1.3, so a block at z = -4.2 is
    // in plain view although the floor is above it.
    EXPECT_EQ(blocksLeft("cover", level, opaque, {0, -5.5f, -4.2f}), 1) << "it is seen past the near edge, deep down";
    EXPECT_EQ(blocksLeft("gappy", level, opaque, below), 1) << "it is seen through the gap";
    EXPECT_EQ(blocksLeft("upside_down", level, opaque, below), 1) << "the floor's back is not drawn";
    EXPECT_EQ(blocksLeft("cover", level, {.color = {1, 1, 1, 0.5f}}, below), 1) << "the floor lets it show through";
    EXPECT_EQ(blocksLeft("cover", glm::rotate(level, 0.3f, {1, 0, 0}), opaque, below), 1) << "the floor is tipped";
}

TEST(DrawList, APatchOfALargeMeshIsLeftOutOnlyWhereItIsCovered) {
    TestWorld world(kContent);
    const Mesh& ground = MeshOf("tiles", {40, 0, 40});
    ASSERT_FALSE(ground.patches.empty());
    DrawList list = ListFromAbove();
    list.AddMesh(ground, At({0, -0.06f, 0}), {});
    list.AddMesh(MeshOf("cover"), At({0, 0, 0}), {});
    // Turns the ranges still listed into one flag per triangle. Ranges count indices, three to a
    // triangle, and the ground may be listed in several pieces.
    const auto drawn = [&] {
        std::vector<bool> triangles(ground.indices.size() / 3, false);
        for (const PlacedMesh& placed : list.solids) {
            if (placed.mesh != &ground) continue;
            for (std::uint32_t i = placed.range.first; i < placed.range.first + placed.range.count; i += 3) {
                triangles[i / 3] = true;
            }
        }
        return triangles;
    };
    const std::vector<bool> before = drawn();
    list.LeaveOutHidden();
    const std::vector<bool> after = drawn();

    int leftOut = 0;
    for (std::size_t triangle = 0; triangle < before.size(); ++triangle) {
        EXPECT_FALSE(after[triangle] && !before[triangle]);
        if (!before[triangle] || after[triangle]) continue;
        ++leftOut;
        for (int corner = 0; corner < 3; ++corner) {
            const Vec3 point = ground.vertices[ground.indices[triangle * 3 + corner]].position;
            // The ground is only shifted in y, so its own x and z are also those of the world.
            // Tile corners fall on even numbers, so a tile that sticks out from under the cover
            // reaches 6 and fails here.
            EXPECT_LE(std::max(std::abs(point.x), std::abs(point.z)), 5.0f);
        }
    }
    EXPECT_GT(leftOut, 0);
    // Dropping the whole ground would pass the checks above only if it were no larger than the
    // cover; this asks directly that some of it stays.
    EXPECT_NE(after, std::vector<bool>(after.size(), false));
}

}  // namespace
}  // namespace sh
