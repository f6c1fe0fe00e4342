/*
 * Hands models and their outlines to the `DrawList`. `FinishOf` starts from the asset's own
 * settings, and `Model::Draw` lays the component's fields over them; a component without an asset
 * draws nothing.
 */
#include "engine/render/model.h"

#include "engine/render/draw_list.h"
#include "engine/render/mesh/model_asset.h"

namespace sh {

SH_COMPONENT(Model);
SH_COMPONENT(Outline);

Finish FinishOf(const ModelAsset& model, std::span<const Color> tints) {
    Finish finish{.castsShadow = model.castsShadow};
    const auto defaults = model.DefaultTints();
    for (std::size_t slot = 0; slot < finish.tints.size(); ++slot) {
        // With one tint given, slot 0 takes it and the others keep the model's own. Surplus tints
        // are ignored.
        finish.tints[slot] = ToVec4(slot < tints.size() ? tints[slot] : defaults[slot]);
    }
    return finish;
}

const Mesh* Model::GetMesh() const {
    return model ? &model->GetMesh(span) : nullptr;
}

void Model::Describe(Fields& fields) {
    fields.Optional("model", model)
        .Optional("color", color)
        .Optional("tints", tints)
        .Optional("span", span)
        .Optional("value", value)
        .Optional("offset", offset)
        .Optional("spin", spin)
        .Optional("spinAxis", spinAxis)
        .Optional("castsShadow", castsShadow);
}

void Model::Draw(DrawList& list) const {
    if (!model) return;
    Finish finish = FinishOf(*model, tints);
    finish.color = ToVec4(color);
    finish.value = value;
    finish.offset = glm::fract(offset);
    finish.castsShadow = finish.castsShadow && castsShadow;
    Mat4 pose = Owner().WorldMatrix();
    if (spin != 0) {
        // The rotation is applied in world space and would swing the object about the world's
        // origin, so the position is put back afterwards. At 90 degrees a second, 10 seconds make
        // 900, which `fmod` brings down to 180.
        const Vec4 position = pose[3];
        const auto degrees = static_cast<float>(std::fmod(spin * Time::Now(), 360));
        pose = glm::mat4_cast(glm::angleAxis(glm::radians(degrees), glm::normalize(spinAxis))) * pose;
        pose[3] = position;
    }
    list.AddMesh(*GetMesh(), pose, finish);
}

void Outline::Describe(Fields& fields) {
    fields.Optional("color", color).Optional("width", width);
}

void Outline::Draw(DrawList& list) const {
    for (const Ref<Model>& part : Owner().GetAllInChildren<Model>()) {
        if (!part->IsLive() || !part->model) continue;
        list.AddOutline(*part->GetMesh(), part->Owner().WorldMatrix(), ToVec4(color), width);
    }
}

}  // namespace sh
