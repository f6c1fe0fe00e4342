#pragma once

#include "engine/scene/component.h"

namespace sh {

/// A cloud that wiggles and drips without end.
class RainCloud : public Component {
public:
    Ref<Object> droplet;
    float spawnRadius = 0.5f;
    float spawnRate = 2.2f;  ///< Droplets a second.
    int fallDistance = 0;    ///< They fall to this far below the floor.
    float fallSpeed = 3;
    Ref<Object> cloudModel;
    float cloudWiggleInterwal = 0.5f;
    float cloudScaleStregth = 0.8f;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnStart() override;
    Routine Rain();

    RoutineHandle raining;
};

}  // namespace sh
