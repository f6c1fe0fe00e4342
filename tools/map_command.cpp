/*
 * Draws one authored scene into a PNG. The scene's objects are built as a single object in a
 * `PhotoStudio`, a viewpoint is chosen from the options, and the surveyed meshes are painted into
 * a texture and saved. The same list of meshes then gives the counts that are printed.
 */
#include <CLI/CLI.hpp>

#include "command.h"
#include "engine/content/content_files.h"
#include "engine/render/bitmap.h"
#include "engine/render/survey.h"
#include "photo_studio.h"

namespace sh {
namespace {

constexpr float kLens = 30;
const Vec4 kBackground{0.56f, 0.83f, 0.96f, 1};

struct MapOptions {
    std::string scene;
    std::string output;
    std::vector<float> at;
    float width = 14;
    float pitch = 50;
    float yaw = 0;
    std::vector<int> size{1400, 1400};
};

// Without `at`, the viewpoint is fitted to all that the survey finds, and `width` and `kLens` play
// no part.
Viewpoint ChooseViewpoint(const MapOptions& options, const Object& scene) {
    const Quat rotation = FromEuler({options.pitch, options.yaw, 0});
    const float aspect = static_cast<float>(options.size[0]) / static_cast<float>(options.size[1]);
    if (options.at.empty()) return FrameAll([&](DrawList& list) { Survey(scene, list); }, rotation, aspect);

    const Vec3 center(options.at[0], 0, options.at[1]);
    // Half the width to each side along the camera's own right, so the span turns with the yaw. At
    // the default 14, the two framed points lie 7 from the center, 14 apart.
    const Vec3 reach = rotation * kRight * (options.width / 2);
    return Viewpoint::Framing(std::array{center - reach, center + reach}, rotation, kLens, aspect);
}

int DrawMap(const MapOptions& options) {
    PhotoStudio studio;
    const Node* objects = studio.GetEngine().Setup().content->Find("scenes", options.scene);
    if (!objects) throw std::runtime_error("there is no scene called " + options.scene);
    Node definition = Node::Map();
    // `Build` takes one object, so the scene's list becomes the children of a nameless parent.
    definition.Set("children", *objects);
    const Object& scene = studio.Build(definition);

    DrawList list(ChooseViewpoint(options, scene));
    Survey(scene, list);
    const gl::TextureTarget picture({options.size[0], options.size[1]});
    studio.Painter().Paint(list, {.background = kBackground, .onFloor = true}, picture);
    Bitmap::Of(picture).SavePng(options.output);

    int triangles = 0;
    // Counted for each placement: a mesh of 200 triangles placed three times adds 600.
    for (const PlacedMesh& placed : list.solids) triangles += placed.mesh->TriangleCount();
    fmt::print("{} models and {} triangles are in view\n", list.solids.size(), triangles);
    return 0;
}

const Command kMap("map", "Draw a scene as it is authored, before any lock hides anything", [](CLI::App& app) {
    const auto options = std::make_shared<MapOptions>();
    app.add_option("scene", options->scene)->required();
    app.add_option("output", options->output, "The PNG to write")->required();
    app.add_option("--at", options->at, "X,Z of the middle of the picture; without it, all is shown")
        ->expected(2)
        ->delimiter(',');
    app.add_option("--width", options->width, "Units across the picture, with --at")->check(CLI::PositiveNumber);
    app.add_option("--pitch", options->pitch, "Degrees; 90 is a floor plan");
    app.add_option("--yaw", options->yaw, "Degrees");
    app.add_option("--size", options->size, "WIDTH,HEIGHT in pixels")
        ->expected(2)
        ->delimiter(',')
        ->check(CLI::Range(16, 4096));
    return Command::Action([options] { return DrawMap(*options); });
});

}  // namespace
}  // namespace sh
