/*
 * Copies a rendered texture into memory, draws a rim round a premultiplied picture and writes
 * pictures out as PNG. OpenGL hands over the bottom row first, so `Of` turns the rows over once,
 * and the other methods work on pictures that start at the top.
 */
#include "engine/render/bitmap.h"

#include <SDL_image.h>
#include <fmt/core.h>

#include <memory>
#include <stdexcept>

#include "engine/render/gl.h"

namespace sh {

Bitmap Bitmap::Of(const gl::TextureTarget& target) {
    const glm::ivec2 size = target.Size();
    Bitmap bitmap{size, std::vector<glm::u8vec4>(size.x * size.y)};
    target.Bind();
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());

    const auto row = [&](int y) { return bitmap.pixels.begin() + y * size.x; };
    // Swaps rows from both ends towards the middle; with an odd height the middle row stays put.
    for (int y = 0; y < size.y / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(size.y - 1 - y));
    return bitmap;
}

Bitmap Bitmap::Outlined(int width, glm::vec3 ink) const {
    constexpr int kCopies = 12;
    Bitmap result{size + 2 * width};
    result.pixels.resize(result.size.x * result.size.y);
    const auto row = [&](int y, glm::ivec2 shift) { return &result.pixels[(y + shift.y) * result.size.x + shift.x]; };

    for (int copy = 0; copy < kCopies; ++copy) {
        const float angle = glm::radians(360.0f) * static_cast<float>(copy) / kCopies;
        // Adding 1 to the cosine and sine keeps each shift between 0 and 2 * width, inside the
        // grown picture. With a width of 3, angle 0 gives (6, 3), while the picture itself goes to
        // (3, 3).
        const glm::ivec2 shift =
            glm::round((glm::vec2(std::cos(angle), std::sin(angle)) + 1.0f) * static_cast<float>(width));
        for (int y = 0; y < size.y; ++y) {
            glm::u8vec4* rim = row(y, shift);
            for (int x = 0; x < size.x; ++x) rim[x].a = std::max(rim[x].a, pixels[y * size.x + x].a);
        }
    }
    for (glm::u8vec4& pixel : result.pixels) pixel = glm::vec4(ink, 1.0f) * static_cast<float>(pixel.a);
    for (int y = 0; y < size.y; ++y) {
        glm::u8vec4* behind = row(y, glm::ivec2(width));
        for (int x = 0; x < size.x; ++x) {
            const glm::ivec4 front = pixels[y * size.x + x];
            // Both layers are premultiplied, so the sum fits a byte: a front alpha of 155 lets
            // 100/255 of the rim through.
            behind[x] = front + glm::ivec4(behind[x]) * (255 - front.a) / 255;
        }
    }
    return result;
}

void Bitmap::SavePng(const std::filesystem::path& path) const {
    // The surface borrows these pixels, so they must outlive it.
    std::vector<glm::u8vec3> opaque(pixels.begin(), pixels.end());
    const int pitch = size.x * static_cast<int>(sizeof(glm::u8vec3));
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(opaque.data(), size.x, size.y, 0, pitch, SDL_PIXELFORMAT_RGB24),
        SDL_FreeSurface);
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        throw std::runtime_error(fmt::format("cannot write {} ({})", path.string(), SDL_GetError()));
    }
}

}  // namespace sh
