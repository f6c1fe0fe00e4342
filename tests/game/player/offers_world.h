/*
 * Gives tests a restaurant with a live HUD, in which offers can be found, tapped and paid for with
 * an advert. The constructor settles experience and adverts before the test body runs. After that
 * a test waits for an element, presses a button inside a menu, or goes through a whole rewarded
 * advert by way of the desktop services.
 */
#pragma once

#include "app/desktop/desktop_services.h"
#include "game/ads/ads_handler.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/foundation/saving/data_handler.h"
#include "game/player/progress/experience_manager.h"
#include "support/screen_helpers.h"
#include "support/test_restaurant.h"

namespace sh {

/// The test restaurant with its HUD on, and an idle income of 30 a minute. No advert break comes, nor its mark.
class OffersWorld : public TestRestaurant {
public:
    explicit OffersWorld(const std::string& objects, const std::string& data = {})
        : TestRestaurant("{prefab: Hud, name: LiveHud}, " + objects, data) {
        // The base constructor has run by now, which these Instance lookups depend on.
        ExperienceManager::Instance->AddExperience(1);
        DataHandler::Instance->SetData(DataType::ForcedAds, false);
        AdsHandler::Instance->StopAllRoutines();
    }

    [[nodiscard]] bool WaitToSee(std::string_view element, double seconds = 10) {
        // Looked up once, before the wait: the element must already exist, and its being shown is
        // what is waited for.
        const Element& awaited = OnScreen(element);
        return PlayUntil([&] { return awaited.IsShown(); }, seconds);
    }

    static Element& In(std::string_view menu, std::string_view element) { return *OnScreen(menu).Require(element); }
    void Press(std::string_view menu, std::string_view button) { TapOn(*this, In(menu, button)); }

    /// Taps an advert's button, and sits through the advert or skips it.
    void Watch(std::string_view menu, std::string_view button, bool toTheEnd = true) {
        DesktopServices& services = *FindSystem<PublisherServices>().As<DesktopServices>();
        // A failed ASSERT leaves this function alone; the calling test runs on.
        ASSERT_TRUE(PlayUntil([&] { return services.IsAdvertReady(AdvertKind::Rewarded); }));
        Play(1);
        Press(menu, button);
        ASSERT_TRUE(PlayUntil([&] { return services.CurrentAdvert().has_value(); }));
        if (!toTheEnd) services.SkipAdvert();
        // A skipped advert and a finished one both end with no current advert, so one wait serves
        // for either.
        ASSERT_TRUE(PlayUntil([&] { return !services.CurrentAdvert(); }));
        Play(0.5);
    }

    static bool IsPlayerFree() { return FocusHandler::Instance->IsDefaultFocus(); }
};

}  // namespace sh
