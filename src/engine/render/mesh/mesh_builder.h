#pragma once

#include <array>
#include <functional>

#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/model_part.h"

namespace sh {

/// Merges the parts of a model into one mesh.
class MeshBuilder {
public:
    /// Gives the colour that the palette has under a name.
    using Palette = std::function<glm::vec3(const std::string& name)>;

    explicit MeshBuilder(Palette palette) : palette(std::move(palette)) {}

    /// Adds every copy of a primitive.
    void AddShape(const ModelPart& part);

    /// Adds every copy of the model that a `Use` names. Slots that the part does not fill get `defaultTints`.
    void AddModel(const ModelPart& part, Mesh model, const std::array<glm::vec3, kTintSlots>& defaultTints);

    /// Adds whole copies of `model`, stretched a little so that they cover `span` exactly, centred on the origin. An
    /// axis on which the cell or the span is zero is left as it is.
    void AddTiled(const Mesh& model, glm::vec3 cell, glm::vec3 span);

    /// The colour of a paint, before any tint.
    glm::vec3 Resolve(const Paint& paint) const;

    /// Hands over what has been added.
    Mesh Finish();

private:
    void Append(const Mesh& piece, const glm::mat4& placement);

    Palette palette;
    Mesh mesh;
};

}  // namespace sh
