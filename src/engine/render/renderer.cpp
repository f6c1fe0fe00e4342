/*
 * Runs a frame from the scene to the window. Survey fills the world's DrawList and hands back the
 * stages, which are painted first into targets of their own, so that the screens can ask for them
 * by name through View. Then the world, or a plain colour in its place, goes into the frame, the
 * screens are blended on top, and the frame is presented. Model icons are painted when first asked
 * for and kept by name.
 */
#include "engine/render/renderer.h"

#include "engine/animation/animator.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/mesh/model_asset.h"
#include "engine/render/model.h"
#include "engine/render/overlay.h"
#include "engine/render/passes/scene_painter.h"
#include "engine/render/survey.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen_painter.h"
#include "engine/ui/style.h"

namespace sh {
namespace {

const glm::ivec2 kIconSize{192, 192};
// 192 halves evenly four times, down to 12.
constexpr int kIconHalvings = 4;
const Vec3 kIconAngles{32, 20, 0};
const Color kNoWorld = Color::Hex(0x3B2F6B);

/// Puts the bound target and the viewport back when it ends.
class KeptTarget {
public:
    KeptTarget() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
        // Fills x, y, width and height in one go, which relies on the four numbers of the vector
        // lying side by side.
        glGetIntegerv(GL_VIEWPORT, &viewport.x);
    }
    // A copy would put the same target back a second time, at a moment of its own.
    KeptTarget(const KeptTarget&) = delete;
    ~KeptTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    }

private:
    GLint framebuffer = 0;
    glm::ivec4 viewport{0};
};

}  // namespace

class Renderer::Insides final : public Pictures {
public:
    explicit Insides(Window& window) : window(window), frame(window.GetPanel().size) {}

    void Draw();
    const gl::TextureTarget& Frame() const { return frame; }

private:
    struct StagePicture {
        gl::TextureTarget target;
        std::optional<PictureShare> drawn;  ///< In this frame.
    };

    const gl::Texture& Icon(const ModelAsset& model) override;
    std::optional<StageView> View(std::string_view name) override;

    void FitWindow();
    void DrawStages(const std::vector<const Stage*>& stages);
    void DrawWorld(const Camera& camera, DrawList& list);

    Window& window;
    gl::TextureTarget frame;
    ScenePainter painter;
    ScreenPainter screens;
    // The transparent comparison lets View look up a string_view without building a string.
    std::map<std::string, StagePicture, std::less<>> views;
    std::map<std::string, gl::Texture> icons;
};

void Renderer::Insides::Draw() {
    // It has a name so that it lasts until Draw returns; an unnamed temporary would end on this
    // line.
    const PosedForDrawing posed;
    // Comes before the stages, whose targets take their size from the frame.
    FitWindow();

    const Ref<Camera> camera = Camera::Main();
    DrawList world(camera ? camera->GetViewpoint() : Viewpoint());
    DrawStages(Survey(Scene::Root(), world));
    if (camera && camera->IsLive() && !screens.HidesWorld()) {
        DrawWorld(*camera, world);
    } else {
        screens.PaintScreens(frame.Size(), *this);
        // Bound after PaintScreens, so that the clear reaches the frame whatever target was left
        // bound.
        frame.Bind();
        gl::Clear(ToVec4(kNoWorld));
    }

    frame.Bind();
    gl::SetState({.blend = gl::Blend::Over});
    screens.DrawScreens();
    window.Present(frame);
}

// A new size drops the stage targets, which DrawStages makes again on demand. Icons have a fixed
// size and stay.
void Renderer::Insides::FitWindow() {
    const glm::ivec2 size = window.GetPanel().size;
    if (size == frame.Size()) return;
    frame = gl::TextureTarget(size);
    views.clear();
    painter.ForgetSizes();
}

void Renderer::Insides::DrawStages(const std::vector<const Stage*>& stages) {
    // Targets are kept from frame to frame, but View gives nothing for a name until its stage is
    // painted again in this one.
    for (auto& [name, picture] : views) picture.drawn.reset();
    for (const Stage* stage : stages) {
        if (!stage->IsLive() || !stage->camera || !stage->camera->IsLive()) continue;
        DrawList list(stage->camera->GetViewpoint());
        // Survey does not look for a Stage on the root itself, so the stage's own object can serve
        // as one. Stages nested below it are handed back here and not drawn.
        Survey(stage->Owner(), list);
        const PictureShare coverage = list.Coverage();
        if (coverage.IsEmpty()) continue;

        // Stages with the same view name share a target, and the coverage of the last one painted
        // is what View reports.
        auto view = views.find(stage->view);
        if (view == views.end()) view = views.emplace(stage->view, StagePicture{gl::TextureTarget(frame.Size())}).first;
        painter.Paint(list, {.wanted = coverage}, view->second.target);
        view->second.drawn = coverage;
    }
}

// The callbacks let the painter call on the screens in the course of its own work. They hold
// references to locals and parameters, so they are good only while Paint runs.
void Renderer::Insides::DrawWorld(const Camera& camera, DrawList& list) {
    painter.Paint(
        list, {.background = ToVec4(camera.background.WithAlpha(1)), .onFloor = true}, frame,
        [&] { screens.DrawInWorld(list.viewpoint.ViewProjection(), *this, false); },
        [&] { screens.DrawInWorld(list.viewpoint.ViewProjection(), *this, true); },
        [&] { screens.PaintScreens(frame.Size(), *this); });
}

const gl::Texture& Renderer::Insides::Icon(const ModelAsset& model) {
    if (const auto icon = icons.find(model.Name()); icon != icons.end()) return icon->second;

    // An icon may be asked for in the middle of other drawing. Declared before the portrait, this
    // ends after it, and so binds the earlier target once the portrait's is gone.
    const KeptTarget kept;
    const gl::TextureTarget portrait(kIconSize);
    // Used twice: FrameAll runs it to measure the model, then it fills the list that is painted.
    const auto fill = [&](DrawList& list) { list.AddMesh(model.GetMesh(), Mat4(1), FinishOf(model)); };
    DrawList list(FrameAll(fill, FromEuler(kIconAngles), 1));
    fill(list);
    painter.Paint(list, {}, portrait);
    const auto rim = static_cast<int>(std::lround(kIconMargin * static_cast<float>(kIconSize.x)));
    Bitmap icon = Bitmap::Of(portrait).Outlined(rim, ToVec4(kInk));
    // References into a std::map stay good as more icons are added.
    return icons.try_emplace(model.Name(), icon.size, std::move(icon.pixels), kIconHalvings).first->second;
}

std::optional<Pictures::StageView> Renderer::Insides::View(std::string_view name) {
    const auto view = views.find(name);
    if (view == views.end() || !view->second.drawn) return std::nullopt;
    return StageView{view->second.target.GetTexture(), *view->second.drawn};
}

Renderer::Renderer(Window& window) : insides(std::make_unique<Insides>(window)) {}

// Defined here because unique_ptr needs the complete Insides to destroy it, and the header only
// declares that class.
Renderer::~Renderer() = default;

void Renderer::Draw() {
    insides->Draw();
}

Bitmap Renderer::Screenshot() const {
    return Bitmap::Of(insides->Frame());
}

}  // namespace sh
