/*
 * Draws a contact sheet of models and prefabs. Patterns become subjects, which are multiplied by
 * the turns, states and times asked for. `ContactSheet` then takes them one by one: it builds the
 * object, plays it if a time is given, photographs it into the one reused `cell` texture and
 * copies that into its place on `sheet`. Captions gather in a canvas and are drawn over the
 * finished grid at the end.
 */
#include <fnmatch.h>

#include <CLI/CLI.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "command.h"
#include "engine/animation/animator.h"
#include "engine/content/content_files.h"
#include "engine/render/bitmap.h"
#include "engine/render/particle_system.h"
#include "engine/render/survey.h"
#include "engine/ui/paint/canvas_renderer.h"
#include "photo_studio.h"

namespace sh {
namespace {

constexpr int kSheetWidth = 1600;
constexpr int kLargestCell = 520;
constexpr std::size_t kMostCells = 144;
constexpr float kCaptionSize = 17;
constexpr float kStep = 1.0f / 60;
constexpr int kFloorReach = 30;
constexpr float kLeastViewDepth = 40;
const std::array kFloorColors{glm::u8vec4(255, 241, 218, 255), glm::u8vec4(243, 224, 196, 255)};
const Vec4 kBackground{0.56f, 0.83f, 0.96f, 1};

struct SheetOptions {
    std::string output;
    std::vector<std::string> patterns;
    std::vector<float> turns{-20};
    float pitch = 50;
    std::vector<float> times;
    // The one empty state stands for playing none, and keeps each subject once.
    std::vector<std::string> states{""};
};

/// What one cell shows.
struct Subject {
    std::string label;
    Node definition;
    float turn = 0;
    std::string state;
    std::optional<float> time;
};

/// Squares of one unit, to judge sizes by.
Mesh CheckeredFloor() {
    Mesh floor{.boundsMin = {-kFloorReach, 0, -kFloorReach}, .boundsMax = {kFloorReach, 0, kFloorReach}};
    for (int x = -kFloorReach; x < kFloorReach; ++x) {
        for (int z = -kFloorReach; z < kFloorReach; ++z) {
            // Each square has four vertices of its own, since neighbours differ in color and can't
            // share corners.
            const auto first = static_cast<std::uint32_t>(floor.vertices.size());
            for (const Vec3& corner : {Vec3(x, 0, z), Vec3(x, 0, z + 1), Vec3(x + 1, 0, z + 1), Vec3(x + 1, 0, z)}) {
                // The lowest bit alternates below zero too: -30 + -29 is -59, which gives 1, and
                // its neighbour -58 gives 0.
                floor.vertices.push_back({.position = corner, .color = kFloorColors[(x + z) & 1]});
            }
            floor.indices.insert(floor.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    return floor;
}

Node ParseObject(const std::string& text) {
    Problems problems;
    Node node = ParseYaml(text, "the command line", problems);
    if (!problems.Empty()) throw std::runtime_error(problems.All().front());
    return node;
}

std::vector<Subject> Match(const std::string& pattern, ContentFiles& content) {
    // An object written in YAML has no name to show, so its label is empty and its caption holds
    // only the detail.
    if (pattern.starts_with('{')) return {{"", ParseObject(pattern)}};

    std::vector<Subject> subjects;
    for (const auto& [folder, key] : {std::pair("models", "Model"), std::pair("prefabs", "prefab")}) {
        for (const std::string& name : content.Names(folder)) {
            if (fnmatch(pattern.c_str(), name.c_str(), 0) != 0) continue;
            // Doubled braces print as single ones, so a model called Chair becomes `{Model:
            // Chair}`. A name found in both folders gives two subjects.
            subjects.push_back({name, ParseObject(fmt::format("{{{}: {}}}", key, name))});
        }
    }
    if (subjects.empty()) throw std::runtime_error("no model or prefab matches " + pattern);
    return subjects;
}

/// Every match at every turn, in every state, at every time.
std::vector<Subject> ListSubjects(const SheetOptions& options, ContentFiles& content) {
    std::vector<Subject> subjects;
    for (const std::string& pattern : options.patterns)
        std::ranges::move(Match(pattern, content), back_inserter(subjects));

    // Replaces the list with a copy of each subject for each value: 3 subjects at 2 turns become
    // 6. Values of one subject stay side by side, so the times, varied last, change fastest across
    // the sheet. With no values the list must stay as it is, or leaving out the times would empty
    // it.
    const auto vary = [&](auto field, const auto& values) {
        std::vector<Subject> varied;
        for (Subject subject : subjects) {
            for (const auto& value : values) {
                subject.*field = value;
                varied.push_back(subject);
            }
        }
        if (!values.empty()) subjects = varied;
    };
    vary(&Subject::turn, options.turns);
    vary(&Subject::state, options.states);
    vary(&Subject::time, options.times);
    // Checked after all the multiplying: 12 names at 4 turns and 3 times make 144, which still
    // fits.
    if (subjects.size() > kMostCells)
        throw std::runtime_error(fmt::format("{} is too many for a sheet", subjects.size()));
    return subjects;
}

/// Pictures in a grid, each with a caption.
class ContactSheet {
public:
    // `count` must be at least 1, as `columns` is a divisor. Members are initialised in the order
    // of their declaration, so `columns` must stay before `cell`, and `cell` before `sheet`. Ten
    // subjects give 4 columns, cells of 400 pixels and (10 + 3) / 4 = 3 rows, a sheet of 1600 by
    // 1200.
    ContactSheet(PhotoStudio& studio, int count, float pitch)
        : studio(studio),
          rotation(FromEuler({pitch, 0, 0})),
          columns(static_cast<int>(std::ceil(std::sqrt(count)))),
          cell(glm::ivec2(std::min(kSheetWidth / columns, kLargestCell))),
          sheet(cell.Size() * glm::ivec2(columns, (count + columns - 1) / columns)) {
        gl::Clear(kBackground);
        captions.SetPlane(Mat4(1), 1);
    }

    void Add(const Subject& subject) {
        const glm::ivec2 corner = glm::ivec2(added % columns, added / columns) * cell.Size();
        // Counted before anything can throw, so a subject that faults still uses up its cell and
        // the next one doesn't land on it.
        ++added;
        Object& holder = studio.Build(subject.definition);
        holder.SetEuler({0, subject.turn, 0});
        if (subject.time) Perform(holder, subject);
        const int triangles = Photograph(holder);
        // Off again, so that the steps played for later subjects don't run this one as well.
        holder.SetActive(false);

        const glm::ivec2 size = cell.Size();
        // OpenGL counts rows from the bottom, and `corner` from the top. On a sheet 1200 high with
        // cells of 400, the first row starts at 1200 - 0 - 400 = 800.
        const int bottom = sheet.Size().y - corner.y - size.y;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, cell.Name());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sheet.Name());
        // Starting at 1 leaves out the left column and bottom row of pixels, where the sheet's
        // background shows as a thin line between cells. Both rectangles are the same size, so
        // nothing is scaled.
        glBlitFramebuffer(1, 1, size.x, size.y, corner.x + 1, bottom + 1, corner.x + size.x, bottom + size.y,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);

        const std::string detail =
            subject.time ? fmt::format("{} {}s", subject.state, *subject.time) : std::to_string(triangles);
        captions.DrawText(TextBlock(subject.label + " " + detail), {corner, Vec2(size.x, 1.5f * kCaptionSize)},
                          {.size = kCaptionSize, .outline = 0.14f});
    }

    Bitmap Finish() {
        sheet.Bind();
        gl::SetState({.blend = gl::Blend::Over});
        const Vec2 size = sheet.Size();
        // Top and bottom are swapped in the projection to put the origin at the top left, which is
        // how `Add` placed the captions.
        CanvasRenderer().Draw(captions, glm::ortho(0.0f, size.x, size.y, 0.0f));
        return Bitmap::Of(sheet);
    }

private:
    void Perform(Object& holder, const Subject& subject) const {
        holder.SetActive(true);
        for (const Ref<ParticleSystem>& particles : holder.GetAllInChildren<ParticleSystem>()) particles->Play();
        const Ref<Animator> animator = holder.GetInChildren<Animator>();
        if (animator && !subject.state.empty()) animator->Play(subject.state);
        // Time is rounded up to whole steps: 0.02 seconds takes two steps of 1/60, and 0 takes
        // none. The holder must be on by now, with its particles and state started, for the steps
        // to move them.
        for (float played = 0; played < *subject.time; played += kStep) studio.GetEngine().Step(kStep);
    }

    /// Draws into `cell`, and counts the triangles.
    int Photograph(const Object& holder) {
        const PosedForDrawing posed;
        Viewpoint viewpoint = FrameAll([&](DrawList& list) { Survey(holder, list); }, rotation, 1);
        // The framing knows only the subject, not the wide floor added below, so the far plane is
        // pushed out to give the floor some depth.
        viewpoint.farPlane = std::max(viewpoint.farPlane, kLeastViewDepth);
        DrawList list(viewpoint);
        Survey(holder, list);

        int triangles = 0;
        float lowest = 0;
        for (const PlacedMesh& placed : list.solids) {
            triangles += placed.mesh->TriangleCount();
            // The second row of the placement gives the height of the mesh's lowest point. A
            // bottom at -0.2 on an unscaled mesh raised by 0.1 gives -0.1. As `lowest` starts at
            // 0, the floor sinks for what reaches below it but doesn't rise to what floats.
            lowest = std::min(lowest, glm::dot(placed.instance.rows[1], Vec4(0, placed.mesh->boundsMin.y, 0, 1)));
        }
        for (const SpriteVertex& vertex : list.spriteTriangles) lowest = std::min(lowest, vertex.position.y);
        // Added after the framing and the count, so the floor affects neither. The gap keeps it
        // from lying in the same plane as a flat underside.
        list.AddMesh(floor, glm::translate(Mat4(1), kUp * (lowest - kFloorGap)), {});
        studio.Painter().Paint(list, {.background = kBackground, .onFloor = true}, cell);
        return triangles;
    }

    static constexpr float kFloorGap = 0.005f;

    PhotoStudio& studio;
    const Mesh floor = CheckeredFloor();
    Quat rotation;
    int columns;
    int added = 0;
    gl::TextureTarget cell;
    gl::TextureTarget sheet;
    Canvas captions;
};

int DrawSheet(const SheetOptions& options) {
    PhotoStudio studio;
    const std::vector<Subject> subjects = ListSubjects(options, *studio.GetEngine().Setup().content);
    ContactSheet sheet(studio, static_cast<int>(subjects.size()), options.pitch);
    int status = 0;
    for (const Subject& subject : subjects) {
        try {
            sheet.Add(subject);
        } catch (const Fault& fault) {
            // One faulty subject costs only its own cell: the rest are still drawn and the sheet
            // is saved, but the status tells of it.
            fmt::print(stderr, "{}: {}\n", subject.label, fault.what());
            status = 1;
        }
    }
    sheet.Finish().SavePng(options.output);
    return status;
}

const Command kModels(
    "models", "Draw a contact sheet of models and prefabs, with their triangle counts", [](CLI::App& app) {
        const auto options = std::make_shared<SheetOptions>();
        app.add_option("output", options->output, "The PNG to write")->required();
        app.add_option("patterns", options->patterns,
                       "Names with * and ?, or an object in YAML: '{prefab: X, with: {...}}'")
            ->required();
        app.add_option("--turn", options->turns, "Yaws to show each at; 0 is as the game's camera sees it")
            ->delimiter(',');
        app.add_option("--pitch", options->pitch, "Degrees by which the camera looks down");
        const auto* times = app.add_option("--times", options->times, "Switch each on, and show it after these seconds")
                                ->delimiter(',');
        // A state is played only in `Perform`, which needs a time, hence the dependence on
        // `--times`.
        app.add_option("--states", options->states, "Animator states to play")
            ->delimiter(',')
            ->needs(times->get_name());
        return Command::Action([options] { return DrawSheet(*options); });
    });

}  // namespace
}  // namespace sh
