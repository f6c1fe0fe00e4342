#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace sh {

class Element;
class Label;

/// Tells the player, for as long as it lasts, that their progress is not reaching the disk, why, and what mends it
/// where they can. It shows the element "SavingNotice" of whichever screen of the scene has one, and stands aside while
/// a menu is open or one of `giveWayTo` is shown.
class SavingNoticeUI : public Component {
public:
    /// Elements that come now and then where the notice lies, and matter more for the moment, such as a countdown.
    std::vector<std::string> giveWayTo;

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    Routine Watch();
    bool GivesWay() const;
    void Show(const std::string& reason);

    Ref<Element> notice;
    Ref<Label> reasonLabel;
    std::vector<Ref<Element>> rivals;
    std::string shown;  ///< The reason on the screen; empty while the notice is hidden.
    bool playing = true;
};

}  // namespace sh
