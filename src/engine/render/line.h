#pragma once

#include <optional>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/sprite_shape.h"

namespace sh {

/// A line through points of the world, solid or as a row of marks.
class Line : public Drawable {
public:
    std::vector<Vec3> points;
    float width = 0.4f;
    Color color;
    std::optional<SpriteShape> mark;
    float spacing = 0.8f;  ///< Between marks.
    float offset = 0;      ///< "_Offset", in marks: as it falls, they march toward the last point.

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;
    void Draw(DrawList& list) const override;

private:
    void DrawMarks(Vec3 from, Vec3 to, DrawList& list) const;
};

}  // namespace sh
