#pragma once

#include "engine/scene/component.h"

namespace sh {

class Element;
class SwipeRenderer;

/// The swiping hand that teaches a new player to move. It comes back after every touch until one has lasted a while.
class TutorialHandUI : public Component {
public:
    Ref<SwipeRenderer> swipeRenderer;
    Ref<Object> tutorialHandRenderingRoot;
    float moveTimeToComplete = 3;
    int showBeforeGlobalLevel = 5;

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnTouchBegan();
    void OnTouchEnded();

    bool IsPlayerNew() const;
    void Refresh();

    Ref<Element> screen;
    double startTime = 0;
    bool due = false;  ///< The scene has been open long enough for it to show.
    bool touching = false;
    bool controlsDisabled = false;  ///< A menu is open.
    bool controllable = true;       ///< No speech or camera shot has the focus.
    bool completed = false;
};

}  // namespace sh
