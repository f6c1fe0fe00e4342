#pragma once

#include "engine/core/signal.h"
#include "engine/ui/label.h"

namespace sh {

/// Can be clicked, and may show a text of its own. `Find<Label>` never answers with a button.
class Button : public TextElement {
public:
    Button();

    /// A finger went down on the button and came up on it again, without travelling beyond a tap.
    Signal<> clicked;

    bool IsPressed() const { return pressed; }

private:
    friend class Panel;

    bool pressed = false;
};

}  // namespace sh
