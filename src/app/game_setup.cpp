/*
 * Builds the engine from a setup and provides the desktop versions of three services; the step
 * order and version are set here, whatever the caller passed.
 */
#include "app/game_setup.h"

#include "app/desktop/desktop_notifications.h"
#include "app/desktop/desktop_services.h"
#include "engine/content/content_files.h"
#include "game/step_order.h"

namespace sh {

std::filesystem::path FindContentFolder() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto installed = (program.parent_path() / INSTALLED_CONTENT).lexically_normal();
    // Anything but a folder at the installed place, an error included, gives the source content.
    return std::filesystem::is_directory(installed, error) ? installed : std::filesystem::path(SOURCE_CONTENT);
}

std::unique_ptr<Engine> CreateGame(EngineSetup setup, DesktopLinks::Browser browser) {
    // Content from the caller is kept, and then no folder is looked for.
    if (!setup.content) setup.content = std::make_shared<ContentFiles>(FindContentFolder());
    setup.stepOrder = GameStepOrder();
    setup.version = GAME_VERSION;
    auto engine = std::make_unique<Engine>(std::move(setup));
    Provide<PublisherServices>(std::make_unique<DesktopServices>());
    Provide<NotificationService>(std::make_unique<DesktopNotifications>());
    Provide<LinkOpener>(std::make_unique<DesktopLinks>(std::move(browser)));
    return engine;
}

}  // namespace sh
