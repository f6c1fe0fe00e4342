#pragma once

#include <vector>

#include "engine/render/drawable.h"

namespace sh {

/// A ribbon that its object leaves behind as it moves. Disabling it clears it.
class Trail : public Drawable {
public:
    float time = 0.25f;  ///< Seconds that it lingers.
    float width = 0.25f;
    Color color;  ///< At the object; it thins and fades toward its tail.

    /// Forgets the way so far. Call it after putting the object somewhere else.
    void Clear() { marks.clear(); }

    void Describe(Fields& fields) override;
    void Draw(DrawList& list) const override;

private:
    struct Mark {
        Vec3 position;
        double time;
    };

    void OnDisable() override { Clear(); }
    void OnLateUpdate() override;

    std::vector<Mark> marks;  ///< Oldest first.
};

}  // namespace sh
