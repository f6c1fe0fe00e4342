#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/system.h"

namespace sh {

class AssetLibrary;
class ContentFiles;
class SceneTree;
class Scheduler;

/// Step orders by class name; a class that is not listed has 0 throughout.
using StepOrderTable = std::map<std::string, StepOrder, std::less<>>;

/// All that a run takes from outside.
struct EngineSetup {
    std::shared_ptr<ContentFiles> content;
    std::filesystem::path dataFolder;
    std::uint64_t seed = 1;
    std::shared_ptr<WallClock> wallClock;  ///< Without one, the date is `startDate` plus the real time stepped so far.
    double startDate = 1'800'000'000;
    StepOrderTable stepOrder;
    std::string version;
};

/// One run of a game: its scene, systems, assets and clocks. There is one at a time, and it needs no window.
class Engine {
public:
    /// The longest step that time takes in one frame.
    static constexpr float kLongestStep = 0.1f;

    explicit Engine(EngineSetup setup);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    /// Closes the scene.
    ~Engine();

    static Engine& Current() { return *current; }

    /// Closes the open scene and opens another at once, between frames. Components use `Scene::Load`.
    /// Broken content is a `Fault` that lists its errors.
    void OpenScene(std::string_view name);

    /// Plays one frame. `draw` is called after all steps and before the end of the frame.
    void Step(float seconds, const std::function<void()>& draw = {});

    /// Tells everything that the app went to the background or came back. Repeats are ignored.
    void SetPaused(bool value);
    bool IsPaused() const { return paused; }

    /// Pauses, then gives the quit notice.
    void Quit();

    /// A digest of the scene's objects and the random source: equal for equal runs.
    std::uint64_t StateHash() const;

    const EngineSetup& Setup() const { return setup; }
    const std::filesystem::path& DataFolder() const { return setup.dataFolder; }

    /// The frames per second that a window should hold.
    int targetFrameRate = 60;

    // The insides, for the engine's own parts.

    struct Clocks {
        double now = 0;
        double realNow = 0;
        float delta = 0;
        float realDelta = 0;
        float scale = 1;
        std::int64_t frame = 0;
    } clocks;
    RandomSource random;
    std::string sceneName;
    std::string nextScene;

    SceneTree& Tree() const { return *tree; }
    Scheduler& Routines() const { return *scheduler; }
    AssetLibrary& Library() const { return *library; }
    System& AddSystem(std::unique_ptr<System> system);

private:
    void CloseScene(bool alsoKeptObjects);
    void StepSystems(std::initializer_list<Phase> phases);
    template <class Action>
    void ForEachSystem(Action action);

    static inline Engine* current = nullptr;

    EngineSetup setup;
    std::vector<std::unique_ptr<System>> systems;
    std::unique_ptr<AssetLibrary> library;
    std::unique_ptr<Scheduler> scheduler;
    std::unique_ptr<SceneTree> tree;
    bool paused = false;
    bool owesFocus = false;
};

}  // namespace sh
