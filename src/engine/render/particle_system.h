#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/sprite_shape.h"

namespace sh {

class ModelAsset;

/// A number that each particle draws for itself. Content writes `[least, most]` or a single number.
struct Spread {
    float least = 0;
    float most = 0;

    float Pick(RandomSource& random) const { return Lerp(least, most, random.Value()); }
    void Read(const Node& node, Reader& reader);
};

enum class ParticleFacing { Camera, Floor, Motion };

/// Throws out sprites or small models; docs/drawing.md explains the fields.
///
/// It only notes when and where each particle was born. The flight is worked out while drawing, from a generator of
/// its own, so particles cost next to nothing without a window and never disturb the simulation's random numbers.
class ParticleSystem : public Drawable {
public:
    // When
    bool playOnEnable = false;
    bool loop = false;
    float duration = 1;
    int burst = 0;
    float rate = 0;
    float ratePerUnit = 0;

    // From where
    float radius = 0;
    Vec3 area{0};
    bool flat = false;
    bool attached = false;

    // Flight
    Spread life{1, 1};
    Spread speed{1, 1};
    Vec3 direction = kUp;
    float cone = 180;
    float gravity = 0;
    float drag = 0;
    float wander = 0;
    Spread spin;

    // Look
    SpriteShape shape = SpriteShape::Puff;
    Ref<ModelAsset> model;
    ParticleFacing facing = ParticleFacing::Camera;
    Spread size{0.3f, 0.3f};
    float stretch = 1;
    bool flutter = false;
    float glow = 0;
    std::vector<Color> colors;
    std::optional<Color> endColor;
    std::vector<float> sizeOverLife;
    std::vector<float> alphaOverLife;

    /// Starts this system and those below it. One that loops and is playing goes on as it is; others start again.
    void Play();
    /// Stops this system and those below it from emitting. Particles already out live on.
    void Stop();
    bool IsPlaying() const { return playing; }
    int ParticleCount() const { return static_cast<int>(births.size()); }

    void Describe(Fields& fields) override;
    void Draw(DrawList& list) const override;

private:
    struct Birth {
        double time;
        std::uint64_t seed;
        Vec3 position;
        Quat rotation;
        float scale;
    };
    struct Particle;

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    void Begin();
    void Emit();
    void Bear(double time, Vec3 position);
    std::optional<Particle> Trace(const Birth& birth) const;
    void DrawSprite(const Particle& particle, DrawList& list) const;
    void DrawModel(const Particle& particle, DrawList& list) const;

    std::vector<Birth> births;
    std::uint64_t born = 0;
    bool playing = false;
    std::optional<Vec3> lastPosition;  ///< Empty until the first frame of playing.
    float played = 0;
    float owed = 0;  ///< The fraction of a particle carried over from the last frame.
};

}  // namespace sh
