/*
 * Loads one restaurant without playing it and has the scene's DataExport produce the chosen
 * section, whose text is printed. The section's name selects a member function in kSections, and
 * the same map tells the parser which names to accept.
 */
#include <CLI/CLI.hpp>

#include "command.h"
#include "game/screens/export/data_export.h"
#include "headless_game.h"

namespace sh {
namespace {

using Section = std::string (DataExport::*)() const;

// An entry added here becomes a valid section on the command line with no other change.
const std::map<std::string, Section> kSections{
    {"all", &DataExport::ExportAll},
    {"player", &DataExport::ExportPlayerUpgradeData},
    {"hiring", &DataExport::ExportHiringData},
    {"cookers", &DataExport::ExportCookerData},
    {"dishwashers", &DataExport::ExportDishwasherData},
    {"sources", &DataExport::ExportSourceData},
    {"drinks", &DataExport::ExportDrinkData},
    {"drinks2", &DataExport::ExportDrinkData2},
    {"idle", &DataExport::ExportIdleIncome},
    {"rooms", &DataExport::ExportAllLockedRooms},
    {"tables", &DataExport::ExportTables},
    {"levels", &DataExport::ExportLevels},
};

struct ExportOptions {
    std::string scene;
    std::string folder;
    std::string section = "all";
};

int Export(const ExportOptions& options) {
    Log::SetEnabled(false);
    // No frame is played, so that no lock has hidden anything yet.
    const HeadlessGame game({.scene = options.scene});
    // This refers to an object of the loaded scene, so the game above must stay alive until the
    // export is done.
    DataExport& exporter = DataExport::OfScene();
    exporter.outputFolder = options.folder;
    // The lookup throws for an unknown name, but the parser has already refused any that is not a
    // key.
    fmt::print("{}", std::invoke(kSections.at(options.section), exporter));
    return 0;
}

const Command kExport("export", "Write a restaurant's balancing tables for a spreadsheet", [](CLI::App& app) {
    const auto options = std::make_shared<ExportOptions>();
    app.add_option("--scene", options->scene)->required();
    app.add_option("--out", options->folder, "The files go to Assets/ and DataExport/ in this folder")->required();
    app.add_option("section", options->section, "'all' is every section but rooms, tables and levels")
        ->check(CLI::IsMember(kSections))
        ->capture_default_str();
    // The conversion is spelled out because the lambda's return type is deduced from it, and it
    // must be Action to fit Define.
    return Command::Action([options] { return Export(*options); });
});

}  // namespace
}  // namespace sh
