#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace sh {

class Model;

/// Hides and shows all the models on and below its object, leaving out those that were off to begin with.
class MeshRendererSwitcher : public Component {
public:
    void SetState(bool shown);

private:
    struct MeshHolder {
        Ref<Model> meshRenderer;
        bool originalEnabled;
    };

    void OnCreate() override;

    std::vector<MeshHolder> meshHolders;
};

}  // namespace sh
