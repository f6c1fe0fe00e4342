#pragma once

#include "engine/scene/component.h"

namespace sh {

class Element;

/// Says in a few words what the active tutorial step wants. It makes way for menus and camera shots.
class TutorialInstructionUI : public Component {
private:
    void OnStart() override;
    void Refresh() const;

    Ref<Element> banner;
    bool playerInControl = false;
};

}  // namespace sh
