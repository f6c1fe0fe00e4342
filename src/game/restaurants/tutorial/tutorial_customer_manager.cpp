/*
 * Sets the rate at which customers should come from the stock on the active lines, hands out open
 * lines in rotation, and draws random drinking spots between two corner objects. Once the ceremony
 * for the last level has ended, one corner moves, so later draws cover a wider area.
 */
#include "game/restaurants/tutorial/tutorial_customer_manager.h"

#include "engine/physics/physics.h"
#include "game/agents/customers/line_manager.h"
#include "game/agents/round_robin.h"
#include "game/foundation/core/hub.h"
#include "game/player/progress/experience_manager.h"
#include "game/restaurants/tutorial/tutorial_restaurant_handler.h"

namespace sh {

SH_COMPONENT(TutorialCustomerManager);

namespace {

constexpr float kLeastCustomersPerMinute = 50;
constexpr float kCustomersPerJuice = 1.2f;
constexpr int kSpotTries = 20;
constexpr float kElbowRoom = 2;
constexpr float kAreaGrowth = 5.5f;

}  // namespace

void TutorialCustomerManager::Describe(Fields& fields) {
    CustomerSpawner::Describe(fields);
    fields.Required("foodLines", foodLines).Required("topLeft", topLeft).Required("bottomRight", bottomRight);
}

float TutorialCustomerManager::GetTargetCustomersPerMinute() const {
    int juices = 0;
    for (const Ref<LineManager>& line : foodLines) {
        if (kIsActive(line)) juices += line->Stock();
    }
    // Ten juices on active lines give 1.2 * 10 + 50 = 62 a minute; with no stock at all the rate
    // stays at 50.
    return kCustomersPerJuice * static_cast<float>(juices) + kLeastCustomersPerMinute;
}

Ref<LineManager> TutorialCustomerManager::GetDrinkLineManager() {
    // CanTakeCustomer comes through here as well, so merely asking also shifts the turn.
    return FirstFrom(foodLines, ++foodLineIndex, [](const auto& line) { return line->IsOpen(); });
}

Vec3 TutorialCustomerManager::GetDrinkinkPosition() const {
    const Vec3 from = topLeft->Position();
    const Vec3 to = bottomRight->Position();
    Vec3 spot = from;
    // Stops at the first spot with no customer within the elbow room. If all 20 tries are crowded,
    // the last one is returned anyway. The height stays that of topLeft.
    for (int i = 0; i < kSpotTries; ++i) {
        spot.x = Lerp(from.x, to.x, Random::Value());
        spot.z = Lerp(from.z, to.z, Random::Value());
        if (!Use<Physics>().CheckSphere(spot, kElbowRoom, "Customer")) break;
    }
    return spot;
}

void TutorialCustomerManager::OnStart() {
    CustomerSpawner::OnStart();
    if (prePopulate) Log::Warning("Prepopulating not supported in TutorialCustomerManager");
    Hub::on<HubEvent::LevelUpEnd>(this, &TutorialCustomerManager::OnLevelUpEnd);
}

void TutorialCustomerManager::OnLevelUpEnd() {
    if (ExperienceManager::Instance->GetLevel() != TutorialRestaurantHandler::kLastLevel) return;
    bottomRight->SetPosition(bottomRight->Position() + kRight * kAreaGrowth);
}

}  // namespace sh
