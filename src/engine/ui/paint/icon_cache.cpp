/*
 * Rasterises SVG icons on demand and keeps a texture for each pair of name and stepped size. Get
 * rounds the wanted size up to a step and calls Rasterise only if that pair is new.
 */
#include "engine/ui/paint/icon_cache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/fault.h"

namespace sh {
namespace {

// Sizes come in steps, so that resizing the window makes few textures.
constexpr float kSizeStep = 1.25f;
constexpr float kSmallest = 16;
constexpr float kLargest = 512;

std::optional<gl::Texture> Rasterise(const Image& icon, int pixels) {
    const auto close = [](SDL_RWops* stream) { SDL_RWclose(stream); };
    const std::unique_ptr<SDL_RWops, decltype(close)> file(SDL_RWFromFile(icon.File().c_str(), "rb"));
    // A height of 0 lets it follow from the width, so the icon keeps its proportions.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        file ? IMG_LoadSizedSVG_RW(file.get(), pixels, 0) : nullptr, SDL_FreeSurface);
    if (!surface) {
        ReportFault(icon.File().string(), IMG_GetError());
        return std::nullopt;
    }

    auto* rgba = static_cast<std::uint8_t*>(surface->pixels);
    for (int at = 0; at < surface->pitch * surface->h; at += 4) {
        // Multiplies the alpha into the colour, as the canvas's blending expects: 200 at alpha 128
        // becomes 100.
        for (int channel = 0; channel < 3; ++channel) rgba[at + channel] = rgba[at + channel] * rgba[at + 3] / 255;
    }
    return gl::Texture({surface->w, surface->h}, gl::Texture::Format::Rgba, rgba);
}

}  // namespace

const gl::Texture* IconCache::Get(const Image& icon, float pixels) {
    // Rounds up, so that an icon is rarely enlarged: 100 pixels give step 21, a texture 108 wide.
    const float steps = std::ceil(std::log(std::clamp(pixels, kSmallest, kLargest)) / std::log(kSizeStep));
    const std::pair key{icon.name, static_cast<int>(std::pow(kSizeStep, steps))};
    auto found = textures.find(key);
    // A failure is stored too, so the file is not read again for this size.
    if (found == textures.end()) found = textures.emplace(key, Rasterise(icon, key.second)).first;
    return found->second ? &*found->second : nullptr;
}

}  // namespace sh
