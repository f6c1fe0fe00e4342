#pragma once

#include <optional>

#include "engine/ui/element.h"

namespace sh {

/// A window on a column of elements that a finger drags up and down. It glides on, and springs back from its ends.
class ScrollView : public Element {
public:
    ScrollView();

    /// The column that scrolls; add the rows to it. It is at least as high as the view.
    Element& Content() override { return *content; }

    /// How far the content has moved up.
    float Offset() const { return offset; }

    /// Glides just far enough to show an element of the content whole.
    void ScrollTo(const Element& element);

private:
    friend class Panel;

    /// Follows a finger that moved down by `distance` in the last `seconds`.
    void Drag(float distance, float seconds);

    /// Moves on by itself. Returns false once it has come to rest.
    bool Glide(float seconds);

    float WithinEnds(float value) const;
    void SetOffset(float value);

    Element* content;
    float offset = 0;
    float speed = 0;
    std::optional<float> goal;
};

}  // namespace sh
