#include "game/foundation/session/loading_screen_handler.h"

#include "engine/scene/scene.h"
#include "game/foundation/saving/data_handler.h"

namespace sh {

SH_COMPONENT(LoadingScreenHandler);

void LoadingScreenHandler::OnStart() {
    if (DataHandler::Instance) {
        const std::string last = DataHandler::Instance->GetString(DataType::LastOpenedScene);
        if (last != Scene::Name() && Scene::Exists(last)) sceneName = last;
    }
    Scene::Load(sceneName);
}

}  // namespace sh
