#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <thread>

#include "command.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "support/full_disk.h"

namespace sh {
namespace {

/// What is written to stderr while it lives. Through a pipe, since on a full disk no file takes it.
class Stderr {
public:
    Stderr() {
        std::fflush(stderr);
        std::array<int, 2> ends{};
        if (pipe(ends.data()) != 0) throw std::runtime_error("no pipe for stderr");
        readEnd = ends[0];
        usual = dup(STDERR_FILENO);
        dup2(ends[1], STDERR_FILENO);
        close(ends[1]);
        reader = std::jthread([this] {
            std::array<char, 4096> buffer{};
            for (ssize_t count; (count = read(readEnd, buffer.data(), buffer.size())) > 0;) {
                text.append(buffer.data(), static_cast<std::size_t>(count));
            }
        });
    }
    Stderr(const Stderr&) = delete;
    Stderr& operator=(const Stderr&) = delete;
    ~Stderr() { Take(); }

    /// Gives stderr back, and what was written to it.
    std::string Take() {
        if (usual < 0) return text;
        std::fflush(stderr);
        dup2(usual, STDERR_FILENO);  // Closes the pipe's last writing end, which ends the reader.
        close(std::exchange(usual, -1));
        reader.join();
        close(readEnd);
        return text;
    }

private:
    int readEnd = -1;
    int usual = -1;
    std::string text;
    std::jthread reader;
};

/// Runs `helpings-dev run` with those options, and gives its exit status and what it said on stderr.
std::pair<int, std::string> RunDev(const std::string& options) {
    const auto run = std::ranges::find(Command::All(), "run", &Command::name);
    CLI::App app;
    const Command::Action action = (*run)->define(app);
    app.parse(options);
    Stderr said;
    const int status = action();
    Log::SetEnabled(true);  // The command switches the log off for its run.
    return {status, said.Take()};
}

TEST(RunCommand, FailsAndSaysWhyWhenItsProgressCouldNotBeSaved) {
    const TemporaryFolder data;
    const std::string options = fmt::format("--seconds 8 --data-dir {}", data.Path().string());
    EXPECT_EQ(RunDev(options), std::pair(0, std::string()));

    std::optional<FullDisk> full;
    full.emplace();
    const auto [status, said] = RunDev(options);
    full.reset();
    EXPECT_EQ(status, 1);
    EXPECT_NE(said.find("could not be saved in " + data.Path().string() + ": the disk is full"), std::string::npos)
        << said;
}

}  // namespace
}  // namespace sh
