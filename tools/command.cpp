/*
 * Holds the list in which commands enter themselves on construction, and rounds and prints their
 * reports.
 */
#include "command.h"

#include <fmt/core.h>

#include <fstream>

#include "engine/content/json.h"

namespace sh {

Command::Command(std::string name, std::string summary, Define define)
    : name(std::move(name)), summary(std::move(summary)), define(define) {
    All().push_back(this);
}

// A local static is built on first use, so the list exists for whichever command is constructed
// first, in whatever order the files are initialised.
std::vector<const Command*>& Command::All() {
    static std::vector<const Command*> commands;
    return commands;
}

double Rounded(double value) {
    return std::round(value * 100) / 100;
}

void Publish(const Node& report, const std::string& file) {
    const std::string json = PrintJson(report) + '\n';
    fmt::print("{}", json);
    if (file.empty()) return;
    if (!(std::ofstream(file) << json << std::flush)) throw std::runtime_error("cannot write the report to " + file);
}

}  // namespace sh
