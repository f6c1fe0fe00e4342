#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace sh {

/// Leads from the loading scene to the scene that the player was last in.
class LoadingScreenHandler : public Component {
public:
    SceneName sceneName;  ///< Where to go when the save names none of `resumableScenes`.
    /// The restaurants and the mall. A player is never sent back to any other scene, such as one that only shows the
    /// kit, whose portal leads back to itself.
    std::vector<SceneName> resumableScenes;

    void Describe(Fields& fields) override {
        fields.Required("sceneName", sceneName).Required("resumableScenes", resumableScenes);
    }

private:
    void OnStart() override;
};

}  // namespace sh
