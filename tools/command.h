#pragma once

#include <functional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace sh {

struct Node;

/// One of helpings-dev's commands. Each file defines its own as a static object.
struct Command {
    /// Runs the command and gives its exit status. An exception is printed as the reason for failing.
    using Action = std::function<int()>;
    /// Declares the command's options and gives the action that uses them.
    using Define = Action (*)(CLI::App& options);

    Command(std::string name, std::string summary, Define define);

    static std::vector<const Command*>& All();

    std::string name;
    std::string summary;
    Define define;
};

/// To two decimals, for a report.
double Rounded(double value);

/// Prints a command's report as JSON, and also writes it to `file` unless that is empty. Throws when it cannot.
void Publish(const Node& report, const std::string& file);

}  // namespace sh
