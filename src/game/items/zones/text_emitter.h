#pragma once

#include "engine/scene/component.h"

namespace sh {

class Feedback;

/// Switches the prepared text effect of its object, such as the letters above a sleeper.
class TextEmitter : public Component {
public:
    void SetEmitting(bool emit);
    void StartEmitting() { SetEmitting(true); }

private:
    void OnStart() override;

    Ref<Feedback> feedback;
};

}  // namespace sh
