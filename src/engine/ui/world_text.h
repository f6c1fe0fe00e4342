#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/system.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_asset.h"
#include "engine/ui/text_block.h"

namespace sh {

/// Something flat that is drawn in the world: centred on its object, in its xy plane, to be read looking along +z.
class WorldSign : public Component {
public:
    bool faceCamera = false;  ///< Turned to the camera, whichever way the object points.
    bool onTop = false;       ///< Not hidden by the models in front of it.

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
};

/// A text in the world. It takes the tags of a label.
class WorldText : public WorldSign {
public:
    static constexpr std::size_t kAllLetters = std::numeric_limits<std::size_t>::max();

    /// The text in its lines, and the size of an em at which they fit.
    struct Fitted {
        TextBlock block;
        float size = 0;
    };

    float size = 0.5f;  ///< Of an em, in world units.
    float width = 0;    ///< Lines wrap at this width; 0 is no limit.
    float height = 0;   ///< The text shrinks to stay within this height; 0 is no limit.
    Color color;
    float outline = 0.12f;  ///< A share of the size.
    Color outlineColor = kInk;
    Align align = Align::Center;
    std::size_t lettersShown = kAllLetters;  ///< The others keep their room.

    void Describe(Fields& fields) override;

    const std::string& Text() const { return text; }
    void SetText(std::string_view value) { text = value; }
    Fitted Fit() const;

private:
    std::string text;
};

/// A screen in the world. It cannot be clicked.
class WorldDocument : public WorldSign {
public:
    Ref<ScreenAsset> screen;
    float width = 1;  ///< In world units; the height follows from the screen's shape.
    Image image;      ///< Shown by the screen's top element, in place of its own.

    void Describe(Fields& fields) override;

    /// The screen's own top element.
    Ref<Element> Root();

private:
    std::unique_ptr<Element> root;
};

/// The signs of the scene, in order of creation.
class WorldSigns : public System {
public:
    void Add(WorldSign& sign);
    const std::vector<Ref<WorldSign>>& All() const { return signs; }

private:
    std::vector<Ref<WorldSign>> signs;
};

}  // namespace sh
