#pragma once

#include <string>

#include "engine/scene/component.h"

namespace sh {

class WorldDocument;
class WorldText;

/// The bubble over a character's head.
class SpeechBubble : public Component {
public:
    enum class BubbleType { Default, Thought };

    Ref<Object> bubbleRoot;  ///< Active exactly while the bubble shows.
    Ref<Object> defaultBubbleModel;
    Ref<Object> thoughtBubbleModel;
    Ref<WorldText> textMesh;
    Ref<WorldDocument> balloon;  ///< Takes the size of the text, which is its child.

    void Describe(Fields& fields) override;

    /// With a `duration` above 0 it hides by itself. Does nothing while a bubble still shows or shrinks.
    void ShowBubble(const std::string& text, float duration, BubbleType bubbleType, bool animatedReveal);
    void HideBubble();
    bool IsShowing() const { return bubbleRoot->IsActiveSelf(); }

private:
    void OnCreate() override;
    /// Keeps the bubble from turning with its owner.
    void OnLateUpdate() override;
    void FitBalloon(Vec2 textSize);
    void SlideIntoView();
    Routine Reveal(std::size_t letters);

    RoutineHandle scheduledHiding;
    RoutineHandle revealing;
    bool skipped = false;
};

}  // namespace sh
