#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>
#include <vector>

namespace sh {

namespace gl {
class TextureTarget;
}

/// A picture in memory, with its first row at the top.
struct Bitmap {
    glm::ivec2 size{0};
    std::vector<glm::u8vec4> pixels;

    static Bitmap Of(const gl::TextureTarget& target);

    glm::u8vec4 At(glm::ivec2 point) const { return pixels.at(point.y * size.x + point.x); }

    /// A premultiplied picture grown by `width` pixels all round, with a rim of that width behind what it shows.
    Bitmap Outlined(int width, glm::vec3 ink) const;

    /// Leaves the alpha out. Throws `std::runtime_error` when the file cannot be written.
    void SavePng(const std::filesystem::path& path) const;
};

}  // namespace sh
