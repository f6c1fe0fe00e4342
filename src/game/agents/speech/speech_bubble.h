#pragma once

#include <string>

#include "engine/scene/component.h"

namespace sh {

class WorldText;

/// The bubble over a character's head.
class SpeechBubble : public Component {
public:
    enum class BubbleType { Default, Thought };

    Ref<Object> bubbleRoot;  ///< Active exactly while the bubble shows.
    Ref<Object> defaultBubbleModel;
    Ref<Object> thoughtBubbleModel;
    Ref<WorldText> textMesh;

    void Describe(Fields& fields) override;

    /// With a `duration` above 0 it hides by itself. Does nothing while a bubble still shows or shrinks.
    void ShowBubble(const std::string& text, float duration, BubbleType bubbleType, bool animatedReveal);
    void HideBubble();
    bool IsShowing() const { return bubbleRoot->IsActiveSelf(); }

private:
    void OnCreate() override;
    /// Keeps the bubble from turning with its owner.
    void OnLateUpdate() override;
    Routine Reveal(std::string text);

    RoutineHandle scheduledHiding;
    RoutineHandle revealing;
    bool skipped = false;
};

}  // namespace sh
