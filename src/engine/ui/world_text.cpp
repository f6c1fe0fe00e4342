/*
 * Puts texts and screens into the scene's world. A sign adds itself to the scene's WorldSigns when
 * it is created, and its contents are worked out on request, by Fit for a text and by Root for a
 * screen.
 */
#include "engine/ui/world_text.h"

namespace sh {

SH_COMPONENT(WorldText);
SH_COMPONENT(WorldDocument);

void WorldSign::Describe(Fields& fields) {
    fields.Optional("faceCamera", faceCamera).Optional("onTop", onTop);
}

void WorldSign::OnCreate() {
    Use<WorldSigns>().Add(*this);
}

void WorldText::Describe(Fields& fields) {
    fields.Optional("text", text).Optional("size", size).Optional("width", width).Optional("height", height);
    fields.Optional("color", color).Optional("outline", outline).Optional("outlineColor", outlineColor);
    fields.Optional("align", align);
    WorldSign::Describe(fields);
}

WorldText::Fitted WorldText::Fit() const {
    constexpr float kShrinkStep = 0.92f;
    const Vec2 room{width > 0 ? width : TextBlock::kUnlimited, height > 0 ? height : TextBlock::kUnlimited};
    // TextBlock measures in ems, so each smaller size gives a line more room and the text must
    // wrap again: a width of 4 holds 8 ems at size 0.5 and about 8.7 at 0.46.
    for (Fitted fitted{TextBlock(text), size};; fitted.size *= kShrinkStep) {
        fitted.block.Wrap(room.x / fitted.size);
        if (glm::all(glm::lessThanEqual(fitted.block.Size() * fitted.size, room))) return fitted;
    }
}

void WorldDocument::Describe(Fields& fields) {
    fields.Required("screen", screen).Optional("width", width).Optional("image", image);
    WorldSign::Describe(fields);
}

Ref<Element> WorldDocument::Root() {
    // The screen is instantiated once, so a later change of `screen` or `image` does not reach the
    // element.
    if (root) return root.get();
    root = screen->Instantiate();
    if (image) root->SetImage(image);
    return root.get();
}

void WorldSigns::Add(WorldSign& sign) {
    // Sweeping only when the list would have to grow keeps adding cheap.
    if (signs.size() == signs.capacity()) std::erase(signs, nullptr);
    signs.push_back(&sign);
}

}  // namespace sh
