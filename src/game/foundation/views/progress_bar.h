#pragma once

#include "engine/ui/element.h"

namespace sh {

enum class ProgressBarDirection { Horizontal, Vertical };

/// Shows a share by the size of its child "Bar".
class ProgressBar : public Element {
public:
    Ref<Element> GetBar();

    /// Takes effect at the next `SetValue`.
    void SetDirection(ProgressBarDirection newDirection) { direction = newDirection; }

    /// 0 is empty and 1 is full; it is not clamped.
    void SetValue(float newValue);
    float GetValue() const { return value; }

private:
    ProgressBarDirection direction = ProgressBarDirection::Horizontal;
    Ref<Element> bar;
    float value = 0;
};

}  // namespace sh
