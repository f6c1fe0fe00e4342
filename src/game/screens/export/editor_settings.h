#pragma once

#include "engine/scene/component.h"

// Values kept for designers. Nothing in the game reads them.
namespace sh {

/// In seconds.
struct Constants {
    static constexpr float LevelEndDelayDuration = 1.4f;
    static constexpr float PlayDuration = 2;
    static constexpr float ReadyDuration = 0.3f;
};

class EditorController : public Component {
public:
    bool useControlls = true;

    void Describe(Fields& fields) override { fields.Optional("useControlls", useControlls); }
};

}  // namespace sh
