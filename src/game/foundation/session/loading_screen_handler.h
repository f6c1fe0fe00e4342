#pragma once

#include <string>

#include "engine/scene/component.h"

namespace sh {

/// Leads from the loading scene to the scene that the player was last in.
class LoadingScreenHandler : public Component {
public:
    std::string sceneName;  ///< Where to go when the save names no scene, or one that does not exist.

    void Describe(Fields& fields) override { fields.Required("sceneName", sceneName); }

private:
    void OnStart() override;
};

}  // namespace sh
