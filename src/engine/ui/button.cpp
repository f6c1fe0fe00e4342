/*
 * Registers the button for templates and gives it its style class.
 */
#include "engine/ui/button.h"

namespace sh {

SH_ELEMENT(Button);

Button::Button() {
    AddClass("any-button");
}

}  // namespace sh
