#pragma once

#include <array>
#include <map>
#include <vector>

#include "engine/content/asset.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/model_part.h"

namespace sh {

/// A model composed of primitives and other models; docs/models.md has the format. Its mesh is built when it is first
/// asked for, so a run without a window never pays for it.
class ModelAsset : public Asset {
public:
    static constexpr std::string_view kFolder = "models";

    bool castsShadow = true;

    /// The mesh, with the model's cell repeated to cover `span`. It stays where it is for as long as the asset lives.
    const Mesh& GetMesh(Vec3 span = Vec3(0)) const;

    /// The colours of the tint slots of an instance that chooses none.
    const std::array<Color, kTintSlots>& DefaultTints() const { return defaultTints; }

    void Load(const Node& definition, Reader& reader) override;

private:
    struct Entry {
        ModelPart part;
        Ref<ModelAsset> included;  ///< Set for a `Use`.
    };

    void LoadTint(size_t slot, const Node& node, Reader& reader);
    void LoadPart(const Node& line, Reader& reader);
    Mesh Build(Vec3 span) const;

    std::vector<Entry> entries;
    std::array<Color, kTintSlots> defaultTints;
    Vec3 cell{0};
    bool loading = false;
    mutable std::map<std::array<float, 3>, Mesh> meshesBySpan;
};

}  // namespace sh
