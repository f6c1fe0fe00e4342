#pragma once

#include "app/desktop/desktop_services.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/saving/data_handler.h"
#include "support/screen_helpers.h"

namespace sh {

/// An empty restaurant of three levels with its HUD, adverts, settings and notifications, and no ad tickets.
class ServicesWorld : public TestWorld {
public:
    /// `flags` are build flags and `objects` further objects, both as the inside of a YAML flow collection.
    explicit ServicesWorld(std::string_view flags = {}, std::string_view objects = {})
        : TestWorld(fmt::format(R"(
data:
  BuildSettings: {{type: BuildSettingsSO, {}}}
  Levels:
    type: ExperienceDataSO
    experienceData:
      - {{experienceNeeded: 0, mainTitle: Cook, title: Cook I}}
      - {{experienceNeeded: 1000, mainTitle: Cook, title: Cook II}}
      - {{experienceNeeded: 1200, mainTitle: Chef, title: Chef I}}
objects: [
  {{prefab: SceneBasics, with: {{levelStats: BuffetStats}}}},
  {{name: Experience, ExperienceManager: {{experienceDataSO: Levels}}}},
  {{prefab: Hud}},
  {{prefab: RestaurantServices}},
  {}]
)",
                                flags, objects)) {
        PassLoadingOverlay();
        Hub::emit<HubEvent::AdsTicketsChange>(0);
    }

    void PassLoadingOverlay() { Play(2.5); }
    void Press(std::string_view button) { TapOn(*this, OnScreen(button)); }
    [[nodiscard]] bool WaitToSee(std::string_view element, double seconds = 10) {
        const Element& awaited = OnScreen(element);
        return PlayUntil([&] { return awaited.IsShown(); }, seconds);
    }

    static DesktopServices& Services() { return *FindSystem<PublisherServices>().As<DesktopServices>(); }
    static std::int64_t Balance() { return DataHandler::Instance->GetLong(DataType::Money); }
    std::string Events() const { return ReadFile(DataFolder() / "device" / DesktopServices::kEventsFile).value_or(""); }
};

}  // namespace sh
