#pragma once

#include <functional>
#include <vector>

#include "engine/render/viewpoint.h"

namespace sh {

class DrawList;
class Object;
class Stage;

/// Has every enabled `Drawable` on `root`, and on the objects switched on below it, add itself to the list.
/// Stages below the root are left out, and given back.
std::vector<const Stage*> Survey(const Object& root, DrawList& list);

/// The closest viewpoint of that rotation that sees, with a little room, all that `fill` adds to a list.
Viewpoint FrameAll(const std::function<void(DrawList&)>& fill, const glm::quat& rotation, float aspect);

}  // namespace sh
