/*
 * Fits the children of a root with bodies and colliders and keeps the root hidden until they are
 * thrown. Each `Explode` supplies an impulse per piece to `Throw`, which shows the root, pushes
 * the bodies and schedules the hiding. `Reset` takes the fittings off, and the next throw puts new
 * ones on.
 */
#include "game/foundation/world/piece_exploder.h"

#include "engine/audio/feedback.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/model.h"

namespace sh {

SH_COMPONENT(PieceExploder);

void PieceExploder::Describe(Fields& fields) {
    fields.Required("piecesRoot", piecesRoot).Optional("explosionFeedback", explosionFeedback);
    fields.Optional("colliderType", colliderType).Optional("colliderRadius", colliderRadius);
    fields.Optional("boxSize", boxSize).Optional("timeToLive", timeToLive);
}

void PieceExploder::Initialize() {
    if (std::exchange(initialized, true)) return;
    piecesRoot->SetActive(false);
    for (const Ref<Object>& piece : piecesRoot->Children()) {
        // Bodies and colliders share one list, so that `Reset` can remove both; `Throw` picks the
        // bodies out with a cast.
        bodyParts.push_back(piece->Add<RigidBody>());
        bodyParts.push_back(AddCollider(*piece));
    }
}

Ref<Component> PieceExploder::AddCollider(Object& piece) const {
    if (colliderType == PieceExploderColliderType::Sphere) {
        return piece.Add<SphereCollider>([this](SphereCollider& sphere) { sphere.radius = colliderRadius; });
    }
    const Ref<Model> model = piece.Get<Model>();
    // Stays null for `Box`, and also for a `Mesh` piece without a model, which then falls back on
    // `boxSize`.
    const Mesh* mesh = colliderType == PieceExploderColliderType::Mesh && model ? model->GetMesh() : nullptr;
    return piece.Add<BoxCollider>([&](BoxCollider& box) {
        box.size = mesh ? mesh->boundsMax - mesh->boundsMin : boxSize;
        // A mesh need not be centred on its origin: bounds from 0 to 2 along an axis give a size
        // of 2 and a centre of 1.
        if (mesh) box.center = (mesh->boundsMin + mesh->boundsMax) / 2.0f;
    });
}

void PieceExploder::Explode() {
    constexpr float kUpwardImpulse = 6;
    Explode(kUp * kUpwardImpulse);
}

void PieceExploder::Explode(Vec3 force) {
    constexpr float kScatter = 0.3f;
    // The scatter grows with the force: the default impulse of 6 gets a random offset of up to 1.8
    // in length.
    Throw([force](const Object&) { return force + glm::length(force) * kScatter * Random::InsideUnitSphere(); });
}

void PieceExploder::Explode(PieceExploderExplosionType explosionType, float magnitude) {
    Throw([&](const Object& piece) {
        // `FromRoot` measures from this component's own object, not from `piecesRoot`, and pushes
        // the pieces equally hard; a random impulse may be anything up to `magnitude`.
        const bool fromRoot = explosionType == PieceExploderExplosionType::FromRoot;
        return magnitude * (fromRoot ? Normalized(piece.Position() - Position()) : Random::InsideUnitSphere());
    });
    if (explosionFeedback) explosionFeedback->Play();
}

void PieceExploder::Throw(const std::function<Vec3(const Object&)>& impulseOf) {
    // Lets a throw come before `OnStart` or after a `Reset`; otherwise the pieces are ready and
    // this does nothing.
    Initialize();
    piecesRoot->SetActive(true);
    for (const Ref<Component>& part : bodyParts) {
        if (const auto body = part.As<RigidBody>()) body->AddImpulse(impulseOf(body->Owner()));
    }
    After(timeToLive, [this] { piecesRoot->SetActive(false); });
}

void PieceExploder::Reset() {
    StopAllRoutines();
    initialized = false;
    for (const Ref<Component>& part : std::exchange(bodyParts, {})) {
        if (!part) continue;
        part->SetEnabled(false);
        part->Remove();
    }
    piecesRoot->SetActive(true);
}

}  // namespace sh
