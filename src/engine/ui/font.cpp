#include "engine/ui/font.h"

#include <SDL2/SDL_ttf.h>
#include <fmt/format.h>

#include <stdexcept>

namespace sh {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf";

/// Letters are drawn fatter than they were designed, so they stand a little further apart.
constexpr float kTracking = 0.03f;

/// Outlines would close the gaps between words.
constexpr float kWordTracking = 0.09f;

/// The typeface's zero has a dot in it, and reads as an eight once it is outlined.
char32_t GlyphFor(char32_t character) {
    return character == '0' ? 'O' : character;
}

}  // namespace

struct Font::Face {
    std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font{nullptr, TTF_CloseFont};
};

Font::Font() : face(std::make_unique<Face>()) {
    if (TTF_Init() == 0) face->font.reset(TTF_OpenFont(kFontFile, kPixelsPerEm));
    if (!face->font) {
        throw std::runtime_error(
            fmt::format("cannot open the font {} (package fonts-dosis): {}", kFontFile, TTF_GetError()));
    }
    TTF_SetFontHinting(face->font.get(), TTF_HINTING_NONE);
}

Font::~Font() {
    face.reset();
    TTF_Quit();
}

const Font& Font::Get() {
    static const Font font;
    return font;
}

float Font::Advance(char32_t character) const {
    int advance = 0;
    TTF_GlyphMetrics32(face->font.get(), GlyphFor(character), nullptr, nullptr, nullptr, nullptr, &advance);
    return static_cast<float>(advance) / kPixelsPerEm + (character == ' ' ? kWordTracking : kTracking);
}

GlyphBitmap Font::Rasterise(char32_t character) const {
    TTF_Font* font = face->font.get();
    int left = 0;
    int top = 0;
    TTF_GlyphMetrics32(font, GlyphFor(character), &left, nullptr, nullptr, &top, nullptr);

    // A shaded glyph has one byte a pixel, running from the background to the foreground colour.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        TTF_RenderGlyph32_Shaded(font, GlyphFor(character), {255, 255, 255, 255}, {0, 0, 0, 255}), SDL_FreeSurface);
    if (!surface) return {};

    GlyphBitmap bitmap;
    bitmap.size = {surface->w, surface->h};
    bitmap.corner = {std::min(left, 0), -std::max(TTF_FontAscent(font), top)};
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), row, row + surface->w);
    }
    return bitmap;
}

}  // namespace sh
