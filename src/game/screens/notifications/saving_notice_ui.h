#pragma once

#include <string>

#include "engine/scene/component.h"

namespace sh {

class Element;
class Label;

/// Tells the player, for as long as it lasts, that their progress is not reaching the disk, and why. It shows the
/// element "SavingNotice" of whichever screen of the scene has one, and stands aside while a menu is open.
class SavingNoticeUI : public Component {
private:
    void OnStart() override;
    Routine Watch();
    void Show(const std::string& reason);

    Ref<Element> notice;
    Ref<Label> reasonLabel;
    std::string shown;  ///< The reason on the screen; empty while the notice is hidden.
    bool playing = true;
};

}  // namespace sh
