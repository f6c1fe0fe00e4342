#pragma once

#include <span>
#include <vector>

#include "engine/render/drawable.h"

namespace sh {

class ModelAsset;
struct Finish;
struct Mesh;

/// How a model looks by itself, or with `tints` in place of its first own ones.
Finish FinishOf(const ModelAsset& model, std::span<const Color> tints = {});

/// Shows a model at its object. Every field may be changed at any time; `SetEnabled(false)` hides it.
class Model : public Drawable {
public:
    Ref<ModelAsset> model;
    Color color;               ///< Multiplies the whole model. An alpha below 1 makes it translucent.
    std::vector<Color> tints;  ///< Replace the model's own tints, from its first slot on.
    Vec3 span{0};              ///< The size to which a floor or a wall repeats its cell.
    float value = 1;           ///< "_Value": how much of the model's fill surfaces is shown, from 0 to 1.
    float offset = 0;          ///< "_Offset": how far its stripes have scrolled, in stripes.
    float spin = 0;            ///< Degrees a second about `spinAxis`. Only the picture turns, never the object.
    Vec3 spinAxis = kUp;       ///< A direction in the world.
    bool castsShadow = true;

    /// Null without a model.
    const Mesh* GetMesh() const;

    void Describe(Fields& fields) override;
    void Draw(DrawList& list) const override;
};

/// A rim of colour round the silhouette of all the models on and below its object.
class Outline : public Drawable {
public:
    Color color;
    float width = 0.12f;

    void Describe(Fields& fields) override;
    void Draw(DrawList& list) const override;
};

}  // namespace sh
