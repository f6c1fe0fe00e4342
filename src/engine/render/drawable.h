#pragma once

#include "engine/scene/component.h"

namespace sh {

class DrawList;

/// A component that is seen in 3D while it is enabled.
class Drawable : public Component {
public:
    virtual void Draw(DrawList& list) const = 0;
};

inline Vec4 ToVec4(const Color& color) {
    return {color.r, color.g, color.b, color.a};
}

}  // namespace sh
