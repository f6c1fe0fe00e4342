#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

namespace sh {

/// A run of the game with no window, on the real content and a data folder of its own.
/// The test fails if a fault happened that it did not take with `TakeFaults`.
class TestWorld {
public:
    static constexpr float kStep = 1.0f / 30;

    /// Opens a scene given as YAML: a list of objects, or a map with `objects` and, for this test alone, definitions
    /// under the names of content folders (`prefabs`, `data`, `models`, ...). No frame has run yet.
    explicit TestWorld(std::string sceneYaml = "[]", std::uint64_t seed = 1);
    ~TestWorld();

    /// Opens one of the game's scenes, now and after every restart.
    void Open(std::string sceneName);

    void Step(int frames = 1);
    void Play(double seconds);
    /// Plays until `condition` holds; false when it did not within `seconds`.
    [[nodiscard]] bool PlayUntil(const std::function<bool()>& condition, double seconds = 10);

    /// Presses and releases at a screen point, over two frames.
    void Tap(Vec2 position);

    /// Quits as the game does, calls `meanwhile`, and opens the scene again `secondsAway` later on the same data.
    void Restart(double secondsAway = 0, const std::function<void()>& meanwhile = {});
    /// The same, with the data folder moved away once `meanwhile` has run. It comes back half a second later, while
    /// the game is starting, or when `backInTime` is false, only once the scene has opened without it.
    void RestartWhileTheFolderIsAway(bool backInTime, const std::function<void()>& meanwhile = {});

    /// The files of the data folder by their path in it, as a game killed at this moment would leave them: the save,
    /// and the device's files below it.
    using SavedFiles = std::map<std::string, std::string>;
    SavedFiles FilesOnDisk() const;
    /// Starts again on `files`, as though the game had been killed when they were taken.
    void RestartKilled(const SavedFiles& files);

    /// The object of that name or path; a missing one ends the test.
    Object& Find(std::string_view path) const;

    /// The `T` on or below the named object, or anywhere in the scene; a missing one ends the test.
    template <class T>
    T& Get(std::string_view path = {}) const {
        return *(path.empty() ? Scene::Root() : Find(path)).GetInChildren<T>(Inactive::Include);
    }

    Engine& GetEngine() const { return *engine; }
    const std::filesystem::path& DataFolder() const { return data.Path(); }

    /// Whether a line containing `text` was logged.
    bool Logged(std::string_view text) const;
    /// How many lines containing `text` were logged.
    int TimesLogged(std::string_view text) const;

    /// The number of faults since the last call, which then do not fail the test.
    int TakeFaults();

private:
    void Start(double date);

    TemporaryFolder data;
    std::string sceneYaml;
    std::string sceneName;
    std::uint64_t seed;
    std::vector<std::string> log;
    std::vector<std::string> faults;
    std::unique_ptr<Engine> engine;
};

/// The files that `play` renamed into place, in order: the order in which their writes reached the disk.
std::vector<std::string> RenamesOf(const std::function<void()>& play);
/// Where in `renamed` the file is; past the end when it is not there.
std::ptrdiff_t At(const std::vector<std::string>& renamed, std::string_view file);

}  // namespace sh
