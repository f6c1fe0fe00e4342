#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace sh {

class Feedback;

/// `Mesh` is the box that fits round the piece's own model.
enum class PieceExploderColliderType { Sphere, Box, Mesh };

enum class PieceExploderExplosionType { FromRoot, RandomDirection };

/// Throws the children of an object about as loose bodies, and hides them again after a while.
class PieceExploder : public Component {
public:
    Ref<Object> piecesRoot;
    Ref<Feedback> explosionFeedback;
    PieceExploderColliderType colliderType = PieceExploderColliderType::Sphere;
    float colliderRadius = 0.001f;
    Vec3 boxSize{1};
    float timeToLive = 3;

    void Describe(Fields& fields) override;

    /// Gives each piece a body and hides them all. Once, until the next `Reset`.
    void Initialize();

    /// Throws the pieces upwards.
    void Explode();
    /// Throws them along `force`, a little scattered.
    void Explode(Vec3 force);
    /// Throws them apart, with the explosion effect.
    void Explode(PieceExploderExplosionType explosionType, float magnitude);

    /// Takes the bodies off and shows the pieces.
    void Reset();

private:
    void OnStart() override { Initialize(); }
    Ref<Component> AddCollider(Object& piece) const;
    void Throw(const std::function<Vec3(const Object& piece)>& impulseOf);

    std::vector<Ref<Component>> bodyParts;  ///< The bodies and colliders that it gave the pieces.
    bool initialized = false;
};

}  // namespace sh
