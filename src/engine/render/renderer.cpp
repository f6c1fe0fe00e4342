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

namespace sh {
namespace {

const glm::ivec2 kIconSize{192, 192};
const Vec3 kIconAngles{32, 20, 0};
const Color kNoWorld = Color::Hex(0x3B2F6B);

/// Puts the bound target and the viewport back when it ends.
class KeptTarget {
public:
    KeptTarget() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_VIEWPORT, &viewport.x);
    }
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
        bool current = false;
    };

    const gl::Texture& Icon(const ModelAsset& model) override;
    const gl::Texture* View(std::string_view name) override;

    void FitWindow();
    void DrawStages(const std::vector<const Stage*>& stages);
    void DrawWorld(const Camera& camera, DrawList& list);

    Window& window;
    gl::TextureTarget frame;
    ScenePainter painter;
    ScenePainter iconPainter;  ///< An icon may be asked for while the other painter is in the middle of the world.
    ScreenPainter screens;
    std::map<std::string, StagePicture, std::less<>> views;
    std::map<std::string, gl::TextureTarget> icons;
};

void Renderer::Insides::Draw() {
    const PosedForDrawing posed;
    FitWindow();

    const Ref<Camera> camera = Camera::Main();
    DrawList world(camera ? camera->GetViewpoint() : Viewpoint());
    DrawStages(Survey(Scene::Root(), world));
    if (camera && camera->IsLive()) {
        DrawWorld(*camera, world);
    } else {
        frame.Bind();
        gl::Clear(ToVec4(kNoWorld));
    }

    frame.Bind();
    gl::SetState({.blend = gl::Blend::Over});
    screens.DrawScreens(frame.Size(), *this);
    window.Present(frame);
}

void Renderer::Insides::FitWindow() {
    const glm::ivec2 size = window.GetPanel().size;
    if (size == frame.Size()) return;
    frame = gl::TextureTarget(size);
    views.clear();
    painter.ForgetSizes();
}

void Renderer::Insides::DrawStages(const std::vector<const Stage*>& stages) {
    for (auto& [name, picture] : views) picture.current = false;
    for (const Stage* stage : stages) {
        if (!stage->IsLive() || !stage->camera || !stage->camera->IsLive()) continue;
        auto view = views.find(stage->view);
        if (view == views.end()) view = views.emplace(stage->view, StagePicture{gl::TextureTarget(frame.Size())}).first;

        DrawList list(stage->camera->GetViewpoint());
        Survey(stage->Owner(), list);
        painter.Paint(list, {}, view->second.target);
        view->second.current = true;
    }
}

void Renderer::Insides::DrawWorld(const Camera& camera, DrawList& list) {
    painter.Paint(list, {.background = ToVec4(camera.background.WithAlpha(1)), .onFloor = true}, frame,
                  [&] { screens.DrawInWorld(list.viewpoint.ViewProjection(), *this); });
}

const gl::Texture& Renderer::Insides::Icon(const ModelAsset& model) {
    if (const auto icon = icons.find(model.Name()); icon != icons.end()) return icon->second.GetTexture();

    const KeptTarget kept;
    const gl::TextureTarget& icon = icons.try_emplace(model.Name(), kIconSize).first->second;
    const auto fill = [&](DrawList& list) { list.AddMesh(model.GetMesh(), Mat4(1), FinishOf(model)); };
    DrawList list(FrameAll(fill, FromEuler(kIconAngles), 1));
    fill(list);
    iconPainter.Paint(list, {}, icon);
    icon.GetTexture().BuildMipmaps();
    return icon.GetTexture();
}

const gl::Texture* Renderer::Insides::View(std::string_view name) {
    const auto view = views.find(name);
    return view != views.end() && view->second.current ? &view->second.target.GetTexture() : nullptr;
}

Renderer::Renderer(Window& window) : insides(std::make_unique<Insides>(window)) {}

Renderer::~Renderer() = default;

void Renderer::Draw() {
    insides->Draw();
}

Bitmap Renderer::Screenshot() const {
    return Bitmap::Of(insides->Frame());
}

}  // namespace sh
