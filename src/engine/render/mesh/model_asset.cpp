/*
 * Reads a model's lines into parts and builds their mesh on demand. `Load` parses and checks the
 * lines, and a bad one is reported and left out while the rest go on. `GetMesh` keeps a mesh for
 * each span it is asked for. A span is tiled from the model's plain mesh, and a model that uses
 * another takes in that one's plain mesh, recoloured by the tints.
 */
#include "engine/render/mesh/model_asset.h"

#include <fmt/format.h>

#include "engine/content/palette_color.h"
#include "engine/render/mesh/mesh_builder.h"

namespace sh {

SH_ASSET(ModelAsset);

namespace {

Vec3 Rgb(Color color) {
    return {color.r, color.g, color.b};
}

Vec3 LookUpColor(const std::string& name) {
    const Ref<PaletteColor> entry = Assets::Find<PaletteColor>(name);
    return Rgb(entry ? entry->color : Color{});
}

// Palette names are checked while loading, since `LookUpColor` quietly gives a default colour for
// a name it cannot find.
Paint Checked(const Paint& paint) {
    if (!paint.paletteName.empty() && !Assets::Find<PaletteColor>(paint.paletteName)) {
        throw ModelPartError(fmt::format("the palette has no colour '{}'", paint.paletteName));
    }
    return paint;
}

void CheckPaints(const ModelPart& part) {
    Checked(part.paint);
    if (part.topPaint) Checked(*part.topPaint);
    for (const Paint& tint : part.tints) Checked(tint);
}

}  // namespace

void ModelAsset::Load(const Node& definition, Reader& reader) {
    std::vector<Node> parts;
    std::vector<Node> tints;
    if (definition.IsMap()) {
        Fields fields;
        fields.Required("parts", parts).Optional("tints", tints).Optional("cell", cell);
        fields.Optional("castsShadow", castsShadow).Read(definition, reader);
    } else {
        ReadValue(definition, parts, reader);
    }

    loading = true;
    for (size_t slot = 0; slot < tints.size(); ++slot) LoadTint(slot, tints[slot], reader);
    for (const Node& line : parts) LoadPart(line, reader);
    loading = false;
}

void ModelAsset::LoadTint(size_t slot, const Node& node, Reader& reader) try {
    if (slot >= kTintSlots) throw ModelPartError(fmt::format("a model has only {} tint slots", kTintSlots));
    const Vec3 color = MeshBuilder(LookUpColor).Resolve(Checked(ParsePaint(node.text)));
    defaultTints[slot] = {color.r, color.g, color.b};
} catch (const ModelPartError& error) {
    reader.Error(node, error.what());
}

void ModelAsset::LoadPart(const Node& line, Reader& reader) try {
    Entry entry{ParseModelPart(line.text), {}};
    CheckPaints(entry.part);
    if (entry.part.shape == PartShape::Use) {
        Node name = line;
        name.text = entry.part.model;
        ReadValue(name, entry.included, reader);
        if (!entry.included) return;
        // A model met with this flag up is still in the middle of its own `Load`, so including it
        // would make `Build` go round for ever.
        if (entry.included->loading) throw ModelPartError(fmt::format("'{}' includes itself", entry.part.model));
    }
    entries.push_back(std::move(entry));
} catch (const ModelPartError& error) {
    reader.Error(line, error.what());
}

const Mesh& ModelAsset::GetMesh(Vec3 span) const {
    const std::array key{span.x, span.y, span.z};
    const auto built = meshesBySpan.find(key);
    // A map never moves its entries, so references handed out earlier stay good as spans are
    // added. `Build` may itself add the plain mesh to this map before `emplace` runs.
    return built != meshesBySpan.end() ? built->second : meshesBySpan.emplace(key, Build(span)).first->second;
}

Mesh ModelAsset::Build(Vec3 span) const {
    MeshBuilder builder(LookUpColor);
    if (span != Vec3(0)) {
        builder.AddTiled(GetMesh(), cell, span);
        return builder.Finish();
    }
    for (const auto& [part, included] : entries) {
        if (included) {
            std::array<Vec3, kTintSlots> tints;
            std::ranges::transform(included->defaultTints, tints.begin(), Rgb);
            // `AddModel` repaints its own copy, so the kept mesh stays as it was.
            builder.AddModel(part, included->GetMesh(), tints);
        } else {
            builder.AddShape(part);
        }
    }
    return builder.Finish();
}

}  // namespace sh
