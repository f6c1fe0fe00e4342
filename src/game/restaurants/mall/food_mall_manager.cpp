/*
 * Hands every save to the game handler; a pause saves, a resume does not.
 */
#include "game/restaurants/mall/food_mall_manager.h"

#include "game/foundation/session/game_handler.h"

namespace sh {

SH_COMPONENT(FoodMallManager);

void FoodMallManager::SaveData() {
    GameHandler::SaveData();
}

void FoodMallManager::OnPause(bool paused) {
    if (paused) SaveData();
}

}  // namespace sh
