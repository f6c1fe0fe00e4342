/*
 * Acts on both ends of the level-up that reaches the last level, and ignores the others. At its
 * start the portal loses its close button and the scene is saved; at its end the player is sent
 * into the portal's enter zone.
 */
#include "game/restaurants/tutorial/tutorial_restaurant_handler.h"

#include "game/foundation/core/hub.h"
#include "game/items/zones/world_portal.h"
#include "game/player/character/player_reactions.h"
#include "game/player/progress/experience_manager.h"

namespace sh {

SH_COMPONENT(TutorialRestaurantHandler);

void TutorialRestaurantHandler::Describe(Fields& fields) {
    fields.Required("playerReactions", playerReactions).Required("worldPortal", worldPortal);
}

void TutorialRestaurantHandler::ForcedTravel() {
    playerReactions->ForcedEnter(worldPortal->GetEnterZone());
}

void TutorialRestaurantHandler::OnStart() {
    Hub::on<HubEvent::LevelUpStart>(this, &TutorialRestaurantHandler::OnLevelUpStart);
    Hub::on<HubEvent::LevelUpEnd>(this, &TutorialRestaurantHandler::OnLevelUpEnd);
}

void TutorialRestaurantHandler::OnLevelUpStart(int level) {
    if (level != kLastLevel) return;
    worldPortal->HideCloseButton();
    // Whoever quits during the ceremony starts again in the next restaurant.
    worldPortal->SaveCurrentScene();
}

void TutorialRestaurantHandler::OnLevelUpEnd() {
    // LevelUpEnd brings no level along, unlike LevelUpStart, so the experience manager is asked
    // for it.
    if (ExperienceManager::Instance->GetLevel() == kLastLevel) ForcedTravel();
}

}  // namespace sh
