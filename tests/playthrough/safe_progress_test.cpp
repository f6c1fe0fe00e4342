#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "game/items/machines/upgradeable.h"
#include "game/player/progress/experience_manager.h"
#include "game/player/progress/hiring_manager.h"
#include "game/player/progress/player_upgrade_manager.h"
#include "headless_game.h"
#include "support/autoplay.h"

namespace sh {
namespace {

namespace fs = std::filesystem;

constexpr const char* kScene = "Buffet";
/// By then every lock of a loaded scene has revealed what it hides.
constexpr double kSecondsToSettle = 5;

/// What a player has achieved, as counts that only ever rise.
struct Progress {
    double time = 0;
    std::array<int, 4> counts{};  ///< The level, minus the locks left, machine levels, purchases at stations.

    static Progress Now() {
        Surroundings around;
        around.Look();
        Progress progress{Time::Now(), {ExperienceManager::Instance->GetLevel(), -around.LocksLeft()}};
        for (const auto& machine : Scene::FindAll<IUpgradeable>()) progress.counts[2] += machine->GetCurrentLevel();
        const auto addRows = [&](const auto& station) {
            for (const auto& row : station->GetButtonDatas()) progress.counts[3] += row.levelIndex;
        };
        for (const auto& station : Scene::FindAll<HiringManager>()) addRows(station);
        addRows(PlayerUpgradeManager::Instance);
        return progress;
    }
};

/// Plays for ever, and writes its progress into a pipe every game second.
[[noreturn]] void PlayAndReport(const fs::path& data, std::uint64_t seed, int pipe) {
    // Counted from here: the count is the whole process's, and earlier tests may have faulted on purpose.
    const int faultsBefore = FaultCount();
    Log::SetEnabled(false);
    HeadlessGame game({.scene = kScene, .dataFolder = data, .seed = seed});
    Autoplayer autoplayer;
    autoplayer.travels = false;
    while (FaultCount() == faultsBefore) {
        autoplayer.Step();
        game.Step();
        if (Time::Frame() % 30 != 0 || Time::Now() < kSecondsToSettle) continue;
        const Progress progress = Progress::Now();
        if (write(pipe, &progress, sizeof progress) != sizeof progress) break;
    }
    _exit(1);
}

/// Lets a copy of the game play for about `seconds`, kills it, and gives all that it had reported.
std::vector<Progress> PlayUntilKilled(const fs::path& data, std::uint64_t seed, int seconds, int extraMicroseconds) {
    std::array<int, 2> ends{};
    EXPECT_EQ(pipe(ends.data()), 0);
    const pid_t child = fork();
    if (child == 0) PlayAndReport(data, seed, ends[1]);
    close(ends[1]);

    std::vector<Progress> reports;
    for (Progress progress; read(ends[0], &progress, sizeof progress) == sizeof progress;) {
        reports.push_back(progress);
        if (std::ssize(reports) != seconds) continue;
        usleep(extraMicroseconds);
        kill(child, SIGKILL);
    }
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended by itself";
    return reports;
}

TEST(SavePlaythrough, BeingKilledLosesNothingOlderThanTenSeconds) {
    constexpr int kKills = 200;
    constexpr double kSecondsAtRisk = 10;
    const TemporaryFolder data;
    RandomSource random(1);
    std::optional<Progress> safe;
    for (int run = 0; run < kKills; ++run) {
        const auto reports = PlayUntilKilled(data.Path(), run, random.Range(1, 80), random.Range(0, 10000));
        ASSERT_FALSE(reports.empty());
        for (std::size_t i = 0; safe && i < safe->counts.size(); ++i) {
            ASSERT_GE(reports.front().counts[i], safe->counts[i]) << "count " << i << " after kill " << run;
        }
        for (const Progress& report : reports) {
            if (report.time <= reports.back().time - kSecondsAtRisk) safe = report;
        }
    }
    EXPECT_GE(safe.value().counts[0], 5) << "too little was played to tell";
}

using Files = std::map<std::string, std::string>;

Files ReadAll(const fs::path& folder) {
    Files files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (const auto text = ReadFile(entry.path())) files[entry.path().filename()] = *text;
    }
    return files;
}

std::string WithAbsurdNumbers(const std::string& text, std::string_view number) {
    // A typed store's list of keys is left alone, or the whole file would just be refused.
    const std::size_t values = text.find("\"values\"");
    std::string result = text.substr(0, values == std::string::npos ? 0 : values);
    for (std::size_t i = result.size(); i < text.size(); ++i) {
        const bool startsNumber = std::isdigit(text[i]) && (i == 0 || std::strchr(":[,", text[i - 1]));
        if (!startsNumber) {
            result += text[i];
            continue;
        }
        result += number;
        while (i + 1 < text.size() && (std::isdigit(text[i + 1]) || text[i + 1] == '.')) ++i;
    }
    return result;
}

TEST(SavePlaythrough, ADamagedFileCostsOnlyItsOwnContents) {
    TestWorld world;
    world.Open(kScene);
    Autoplayer autoplayer;
    ASSERT_TRUE(AutoplayTo(world, autoplayer, fmt::format("{}:5", kScene), 1500));
    const fs::path& folder = world.DataFolder();
    Files save;
    world.Restart(0, [&] { save = ReadAll(folder); });
    // Money on the floor may lie where the player starts, who then collects it and earns experience by it.
    std::erase_if(save, [](const auto& file) { return file.first.ends_with("-FloorMoney.json"); });

    // Starts on the given files, and gives them as the game leaves them.
    const auto playOn = [&](const Files& files) {
        world.Restart(0, [&] {
            for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
            for (const auto& [name, text] : files) std::ofstream(folder / name) << text;
        });
        world.Play(kSecondsToSettle);
        world.GetEngine().SetPaused(true);
        return ReadAll(folder);
    };

    // Unlocks are bare numbers, and upgrades and levels are in the statistics' records.
    Files achievements = playOn(save);
    std::erase_if(achievements, [&](const auto& file) {
        return save[file.first] != file.second || !(file.first.starts_with("gs-v3-") || file.second == "0");
    });
    std::erase_if(save, [](const auto& file) { return file.second.empty(); });
    ASSERT_GE(achievements.size(), 10U);

    for (const auto& [victim, text] : save) {
        const std::optional<std::string> damages[] = {
            text.substr(0, text.size() / 2),
            "",
            std::nullopt,
            "\x01\xFF{[rubbish",
            WithAbsurdNumbers(text, "2147483647"),
            WithAbsurdNumbers(text, "-9223372036854775807"),
        };
        for (const std::optional<std::string>& damage : damages) {
            SCOPED_TRACE(victim + " as " + damage.value_or("(deleted)"));
            Files damaged = save;
            damaged.erase(victim);
            if (damage) damaged[victim] = *damage;
            Files after = playOn(damaged);
            ASSERT_EQ(world.TakeFaults(), 0);
            for (const auto& [name, achieved] : achievements) {
                if (name != victim) ASSERT_EQ(after[name], achieved) << name;
            }
        }
    }
}

}  // namespace
}  // namespace sh
