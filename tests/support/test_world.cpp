/*
 * Runs a whole game engine without a window for a test, on a data folder that outlasts restarts.
 * Start builds the content, taps the log and opens a scene; Restart quits the engine and calls
 * Start again, and the other restart helpers change the folder in the gap between the two. Faults
 * gather in a list across restarts, and those that no test has taken become failures in the
 * destructor.
 */
#include "support/test_world.h"

#include <thread>

#include "app/game_setup.h"
#include "engine/content/content_files.h"
#include "engine/platform/input.h"

namespace sh {

TestWorld::TestWorld(std::string sceneYaml, std::uint64_t seed) : sceneYaml(std::move(sceneYaml)), seed(seed) {
    Start(EngineSetup().startDate);
}

TestWorld::~TestWorld() {
    // The engine goes first, while the tap still listens, so that faults during shutdown are
    // counted. The tap refers to this object and has to be removed before it dies.
    engine.reset();
    Log::SetTap({});
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

void TestWorld::Start(double date) {
    // The game's content is shared by all worlds in the process; a test's own definitions go into
    // a layer made afresh for each start, so they do not reach other tests.
    static const auto gameContent = std::make_shared<ContentFiles>(FindContentFolder());
    const auto content = std::make_shared<ContentFiles>(gameContent);

    Problems problems;
    Node objects = ParseYaml(sceneYaml, "test scene", problems);
    if (!problems.Empty()) throw Fault(problems.All().front());
    if (objects.IsMap()) {
        // Swapping in an empty list first keeps the sections alive while `objects` is reassigned,
        // and leaves an empty scene when no section has that name. Other sections are defined
        // under their own key, so an entry of `data` becomes a "data" definition.
        for (Node& section : std::exchange(objects, Node::List()).items) {
            if (section.key == "objects") {
                objects = section;
                continue;
            }
            for (Node& definition : section.items) content->Define(section.key, std::move(definition));
        }
    }
    objects.key = "TestScene";
    content->Define("scenes", objects);

    Log::SetTap([this](Log::Level level, std::string_view line) {
        (level == Log::Level::Fault ? faults : log).emplace_back(line);
    });
    try {
        engine = CreateGame({.content = content, .dataFolder = data.Path(), .seed = seed, .startDate = date});
        engine->OpenScene(sceneName.empty() ? objects.key : sceneName);
    } catch (...) {
        // When the constructor throws, the destructor never runs, so the tap has to be removed
        // here.
        Log::SetTap({});
        throw;
    }
}

void TestWorld::Open(std::string name) {
    sceneName = std::move(name);
    engine->OpenScene(sceneName);
}

void TestWorld::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) engine->Step(kStep);
}

void TestWorld::Play(double seconds) {
    Step(static_cast<int>(std::lround(seconds / kStep)));
}

bool TestWorld::PlayUntil(const std::function<bool()>& condition, double seconds) {
    // The condition is checked before each frame and once more at the end, so one that already
    // holds costs no frame.
    for (auto frames = std::lround(seconds / kStep); frames > 0 && !condition(); --frames) Step();
    return condition();
}

void TestWorld::Tap(Vec2 position) {
    Use<Input>().Press(position);
    Step();
    Use<Input>().Release(position);
    Step();
}

void TestWorld::Restart(double secondsAway, const std::function<void()>& meanwhile) {
    // The date is taken before the engine goes, and `meanwhile` runs when no engine exists, so it
    // can change files freely. With 3600 seconds away, the new game starts an hour later.
    const double date = Time::UnixSeconds() + secondsAway;
    engine->Quit();
    engine.reset();
    if (meanwhile) meanwhile();
    Start(date);
}

void TestWorld::RestartWhileTheFolderIsAway(bool backInTime, const std::function<void()>& meanwhile) {
    const std::filesystem::path away = std::filesystem::path(DataFolder()) += "-away";
    {
        // Declared outside the callback so that the thread runs on while Start opens the game; its
        // destructor waits at the end of this block, so the folder is back before the function
        // returns.
        std::jthread comesBack;
        Restart(0, [&] {
            if (meanwhile) meanwhile();
            std::filesystem::rename(DataFolder(), away);
            if (!backInTime) return;
            comesBack = std::jthread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                std::filesystem::rename(away, DataFolder());
            });
        });
    }
    if (!backInTime) std::filesystem::rename(away, DataFolder());
}

TestWorld::SavedFiles TestWorld::FilesOnDisk() const {
    SavedFiles files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path())) {
        if (!entry.is_regular_file()) continue;
        if (auto text = ReadFile(entry.path())) files[entry.path().lexically_relative(data.Path())] = std::move(*text);
    }
    return files;
}

// Quitting may still save, so the folder is emptied afterwards and filled with the given files, as
// if the game had died when they were read.
void TestWorld::RestartKilled(const SavedFiles& files) {
    Restart(0, [&] {
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) std::filesystem::remove_all(entry);
        for (const auto& [name, text] : files) {
            std::filesystem::create_directories((data.Path() / name).parent_path());
            ASSERT_TRUE(WriteFileAtomically(data.Path() / name, text));
        }
    });
}

Object& TestWorld::Find(std::string_view path) const {
    const Ref<Object> object = Scene::Find(path);
    if (!object) throw Fault(fmt::format("the scene has no object '{}'", path));
    return *object;
}

bool TestWorld::Logged(std::string_view text) const {
    return TimesLogged(text) > 0;
}

int TestWorld::TimesLogged(std::string_view text) const {
    return static_cast<int>(
        std::ranges::count_if(log, [text](const std::string& line) { return line.find(text) != std::string::npos; }));
}

int TestWorld::TakeFaults() {
    // Taking the faults also empties the list, so the destructor no longer reports them.
    return static_cast<int>(std::exchange(faults, {}).size());
}

std::vector<std::string> RenamesOf(const std::function<void()>& play) {
    std::vector<std::string> renamed;
    WatchRenames([&](const std::filesystem::path& file) { renamed.push_back(file.filename()); });
    play();
    WatchRenames({});
    return renamed;
}

// Gives the first position of a file; one that was never renamed gets the list's size, which is
// later than any real position.
std::ptrdiff_t At(const std::vector<std::string>& renamed, std::string_view file) {
    return std::ranges::find(renamed, file) - renamed.begin();
}

}  // namespace sh
