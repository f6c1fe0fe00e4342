#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/render/gl.h"
#include "engine/ui/image.h"

namespace sh {

/// The SVG icons as textures, each made at the size at which it is shown. The first row is the top.
class IconCache {
public:
    /// The icon at about `pixels` across; null, after one fault, when its file cannot be read.
    const gl::Texture* Get(const Image& icon, float pixels);

private:
    std::map<std::pair<std::string, int>, std::optional<gl::Texture>> textures;
};

}  // namespace sh
