/*
 * Runs a game frame by frame and owns its scene tree, scheduler, assets, systems and clocks. Step
 * first opens a requested scene, then advances the clocks and calls tree, systems and scheduler in
 * a fixed order that ends with the destructions. Parts reach each other through Engine::Current(),
 * so that pointer is set before they are built and cleared after they are gone. A standard
 * exception from one system is reported and the others carry on, while broken content ends
 * OpenScene with a Fault.
 */
#include "engine/scene/engine.h"

#include "engine/content/asset_library.h"
#include "engine/content/content_files.h"
#include "engine/routines/scheduler.h"
#include "engine/scene/scene_tree.h"

namespace sh {
namespace {

class Digest {
public:
    template <class T>
    void Add(const T& plainValue) {
        // Hashes raw bytes, so a type with padding could give different digests for equal values.
        for (const std::byte byte : std::as_bytes(std::span(&plainValue, 1))) {
            value = (value ^ std::to_integer<std::uint64_t>(byte)) * 0x100000001B3ULL;
        }
    }

    void AddTree(const Object& object) {
        for (const char letter : object.name) Add(letter);
        Add(object.IsActive());
        Add(object.LocalPosition());
        Add(object.LocalRotation());
        Add(object.LocalScale());
        for (const Ref<Object>& child : object.Children()) AddTree(*child);
    }

    std::uint64_t value = 0xCBF29CE484222325ULL;
};

void ThrowIfAny(const Problems& problems) {
    if (problems.Empty()) return;
    std::string message = "the content is broken";
    for (const std::string& problem : problems.All()) message += '\n' + problem;
    throw Fault(message);
}

}  // namespace

Engine::Engine(EngineSetup engineSetup) : random(engineSetup.seed), setup(std::move(engineSetup)) {
    if (current) throw Fault("only one engine can run at a time");
    current = this;
    library = std::make_unique<AssetLibrary>(*setup.content);
    scheduler = std::make_unique<Scheduler>();
    tree = std::make_unique<SceneTree>(setup.stepOrder);
}

Engine::~Engine() {
    library->ForEach([](Asset& asset) { asset.OnUnload(); });
    CloseScene(true);
    tree.reset();
    scheduler.reset();
    library.reset();
    while (!systems.empty()) {
        // Systems go newest first, and each leaves the list before its destructor runs.
        const std::unique_ptr<System> newest = std::move(systems.back());
        systems.pop_back();
    }
    current = nullptr;
}

void Engine::OpenScene(std::string_view name) {
    const Node* objects = setup.content->Find("scenes", name);
    // Thrown before anything is closed, so an unknown name leaves the open scene as it is.
    if (!objects) throw Fault(fmt::format("there is no scene named '{}'", name));
    // Step passes nextScene itself, which is cleared below and may change while the old scene
    // closes, so the name is copied first.
    std::string newName(name);
    CloseScene(false);
    sceneName = std::move(newName);
    nextScene.clear();

    Problems problems;
    tree->Open(*objects, problems);
    ThrowIfAny(setup.content->FileProblems());
    ThrowIfAny(problems);
    ForEachSystem([](System& system) { system.OnSceneOpened(); });
    owesFocus = true;
}

void Engine::CloseScene(bool alsoKeptObjects) {
    tree->Close(alsoKeptObjects);
    // The name is empty until a first scene is opened, and until then systems have no closing to
    // hear of.
    if (!sceneName.empty()) ForEachSystem([](System& system) { system.OnSceneClosed(); });
}

void Engine::Step(float seconds, const std::function<void()>& draw) {
    if (!nextScene.empty()) OpenScene(nextScene);

    ++clocks.frame;
    clocks.realDelta = std::min(seconds, kLongestStep);
    // Real time takes the whole step, game time the capped and scaled one: 0.25 at scale 0.5 adds
    // 0.25 to realNow but 0.05 to now.
    clocks.realNow += seconds;
    clocks.delta = clocks.realDelta * clocks.scale;
    clocks.now += clocks.delta;

    tree->RunStarts();
    if (std::exchange(owesFocus, false)) tree->NotifyFocus(true);
    StepSystems({Phase::Input, Phase::Physics});
    tree->RunUpdates();
    scheduler->Step();
    StepSystems({Phase::Tweens, Phase::Navigation, Phase::Animation});
    tree->RunLateUpdates();
    StepSystems({Phase::Cameras, Phase::Effects, Phase::Screens, Phase::Sound});
    if (draw) draw();
    // Comes before the destructions, so routines waiting for the end of the frame run while the
    // objects about to go still exist.
    scheduler->EndFrame();
    tree->RunDestructions();
}

void Engine::SetPaused(bool value) {
    if (std::exchange(paused, value) == value) return;
    ForEachSystem([value](System& system) { system.OnPause(value); });
    library->ForEach([value](Asset& asset) { asset.OnPause(value); });
    // Focus is lost before the pause notice, and on the way back it returns after the notice that
    // ends the pause.
    if (value) tree->NotifyFocus(false);
    tree->NotifyPause(value);
    if (!value) tree->NotifyFocus(true);
}

void Engine::Quit() {
    SetPaused(true);
    tree->NotifyQuit();
}

std::uint64_t Engine::StateHash() const {
    Digest digest;
    digest.Add(random.State());
    digest.Add(clocks.now);
    digest.AddTree(tree->Root());
    return digest.value;
}

System& Engine::AddSystem(std::unique_ptr<System> system) {
    return *systems.emplace_back(std::move(system));
}

void Engine::StepSystems(std::initializer_list<Phase> phases) {
    // Makes a full round for each phase, so the order in the list decides, and within a phase the
    // order in which systems were added.
    for (const Phase phase : phases) {
        ForEachSystem([phase](System& system) {
            if (system.GetPhase() == phase) system.Step();
        });
    }
}

template <class Action>
void Engine::ForEachSystem(Action action) {
    for (std::size_t i = 0; i < systems.size(); ++i) {  // NOLINT(modernize-loop-convert): one may bring in another
        System& system = *systems[i];
        try {
            action(system);
        } catch (const std::exception& error) {
            ReportFault(TypeName(typeid(system)), error.what());
        }
    }
}

System& detail::AddSystem(std::unique_ptr<System> system) {
    return Engine::Current().AddSystem(std::move(system));
}

RandomSource& Random::Source() {
    return Engine::Current().random;
}

}  // namespace sh
