/*
 * Draws screen templates to a PNG, one picture for each argument, set side by side. Each
 * argument's templates are shown in a fresh document, the engine is stepped until they settle, and
 * the window is drawn and captured. The document is then removed, so the next picture starts
 * without it.
 */
#include <CLI/CLI.hpp>

#include "command.h"
#include "engine/content/content_files.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/ui/panel.h"
#include "engine/ui/screen_asset.h"
#include "photo_studio.h"

namespace sh {
namespace {

const Color kBackdrop = Color::Hex(0x8FC9A8);

/// Long enough for a screen's entrance to be over.
constexpr int kSettlingFrames = 5;

struct ScreenOptions {
    std::vector<std::string> screens;
    std::string output;
    std::vector<std::string> shown;
};

// Needs at least one picture, and all of the size of the first; here they come from one window.
// Pixels are stored row by row, so row `y` of each is appended in turn: two pictures 4 wide make
// rows of 8.
Bitmap SideBySide(const std::vector<Bitmap>& pictures) {
    const glm::ivec2 size = pictures.front().size;
    Bitmap sheet{.size = {size.x * static_cast<int>(pictures.size()), size.y}};
    for (int y = 0; y < size.y; ++y) {
        for (const Bitmap& picture : pictures) {
            const auto row = picture.pixels.begin() + y * size.x;
            sheet.pixels.insert(sheet.pixels.end(), row, row + size.x);
        }
    }
    return sheet;
}

Ref<Element> ShowScreens(const std::string& names, const ScreenOptions& options) {
    const Ref<Element> document = Use<Panel>().AddDocument(ScreenLayer::Menu, 0);
    document->SetBackground(kBackdrop);
    // For A+B, A is added first and B after it, both to the same document.
    for (const std::string& name : SplitNames(names, '+')) {
        const Ref<ScreenAsset> screen = Assets::Find<ScreenAsset>(name);
        if (!screen) throw std::runtime_error("there is no screen called " + name);
        document->Add(*screen)->Show();
    }
    // Done once every template is in, so a name in `shown` reaches all elements that bear it, in
    // whichever template.
    for (const Ref<Element>& element : document->FindAll()) {
        if (std::ranges::count(options.shown, element->name) > 0) element->Show();
    }
    return document;
}

int DrawScreens(const ScreenOptions& options) {
    PhotoStudio studio;
    Renderer renderer(studio.GetWindow());
    std::vector<Bitmap> pictures;
    for (const std::string& names : options.screens) {
        const Ref<Element> document = ShowScreens(names, options);
        for (int frame = 0; frame < kSettlingFrames; ++frame) studio.GetEngine().Step(Engine::kLongestStep);
        renderer.Draw();
        pictures.push_back(renderer.Screenshot());
        document->Remove();
    }
    SideBySide(pictures).SavePng(options.output);
    // The picture is written even after a fault; only the status differs.
    return FaultCount() == 0 ? 0 : 1;
}

const Command kScreen("screen", "Draw screen templates side by side, as they are authored", [](CLI::App& app) {
    const auto options = std::make_shared<ScreenOptions>();
    app.add_option("screens", options->screens, "Template names; A+B lays one over the other")->required();
    app.add_option("--out", options->output, "The PNG to write")->required();
    app.add_option("--show", options->shown, "Names of hidden elements to display")->delimiter(',');
    return Command::Action([options] { return DrawScreens(*options); });
});

}  // namespace
}  // namespace sh
