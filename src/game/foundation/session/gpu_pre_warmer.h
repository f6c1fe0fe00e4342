#pragma once

#include "engine/scene/component.h"

namespace sh {

class VirtualCamera;

/// Shows a prepared view for the scene's first half second, so that all it sees has been drawn once.
class GpuPreWarmer : public Component {
public:
    Ref<VirtualCamera> virtualCamera;

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
};

}  // namespace sh
