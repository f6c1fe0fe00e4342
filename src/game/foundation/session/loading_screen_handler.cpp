/*
 * Opens the last saved scene if it is listed as resumable, and the authored default otherwise.
 */
#include "game/foundation/session/loading_screen_handler.h"

#include <algorithm>

#include "game/foundation/saving/data_handler.h"

namespace sh {

SH_COMPONENT(LoadingScreenHandler);

void LoadingScreenHandler::OnStart() {
    std::string scene = sceneName.name;
    // Without a data handler there is no saved name to read, so the default stands.
    if (DataHandler::Instance) {
        const std::string last = DataHandler::Instance->GetString(DataType::LastOpenedScene);
        if (std::ranges::find(resumableScenes, last, &SceneName::name) != resumableScenes.end()) scene = last;
    }
    Scene::Load(scene);
}

}  // namespace sh
