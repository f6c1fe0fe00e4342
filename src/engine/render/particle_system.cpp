/*
 * Emits particles and draws them without simulating them from frame to frame. Only births are
 * stored, each with its time, seed and place; `Trace` works out from the seed and the age where a
 * particle is now, and gives nothing once it has died. `OnLateUpdate` adds births through `Emit`
 * and `Bear` and drops the oldest, and `Draw` traces those that remain. The random draws must come
 * in the same order each time, or particles would jump between frames. Fields changed during play
 * also affect particles already in the air.
 */
#include "engine/render/particle_system.h"

#include <glm/ext/matrix_transform.hpp>

#include "engine/render/draw_list.h"
#include "engine/render/mesh/model_asset.h"
#include "engine/render/model.h"

namespace sh {
namespace {

constexpr std::size_t kMostParticles = 1000;
constexpr float kLongestStride = 3;  // Farther than this in one frame is a warp, which leaves no wake.
constexpr float kLeastDrag = 0.01f;
constexpr float kFlutterSpeed = 9;
constexpr float kFullTurn = 2 * kPi;
constexpr std::uint64_t kSeedMixer = 0x9E3779B97F4A7C15;
const Vec3 kWanderSpeeds{4.3f, 3.1f, 5.2f};

/// Evenly spaced keys, joined by straight lines; no keys is 1 throughout.
float Sample(const std::vector<float>& keys, float progress) {
    if (keys.empty()) return 1;
    // Keys 0, 1, 0 at a progress of 0.75 give place 1.5, halfway from the second key to the third:
    // 0.5. `progress` must lie in 0 to 1; at 1 the `min` keeps the next index in range.
    const float place = progress * static_cast<float>(keys.size() - 1);
    const auto index = static_cast<std::size_t>(place);
    return Lerp(keys[index], keys[std::min(index + 1, keys.size() - 1)], glm::fract(place));
}

Vec3 AnyInCone(Vec3 axis, float degrees, RandomSource& random) {
    // Picking the cosine evenly, not the angle, spreads directions evenly over the cap. `degrees`
    // runs from the axis to the edge, so 180 covers the whole sphere.
    const float along = Lerp(1.0f, std::cos(glm::radians(degrees)), random.Value());
    const float around = random.Value() * kFullTurn;
    const float aside = std::sqrt(std::max(0.0f, 1 - along * along));
    return Quat(kUp, Normalized(axis)) * Vec3(aside * std::cos(around), along, aside * std::sin(around));
}

Vec3 AnyInCube(RandomSource& random) {
    return Vec3{random.Value(), random.Value(), random.Value()} - 0.5f;
}

}  // namespace

SH_COMPONENT(ParticleSystem);

struct ParticleSystem::Particle {
    Vec3 position;
    Vec3 velocity;
    Vec3 axis;    ///< What a model spins about.
    float angle;  ///< Radians.
    float size;
    float squash;
    Color color;
};

void Spread::Read(const Node& node, Reader& reader) {
    std::array<float, 2> ends{};
    if (node.IsList()) {
        ReadValue(node, ends, reader);
    } else {
        ReadValue(node, ends[0], reader);
        ends[1] = ends[0];
    }
    least = std::min(ends[0], ends[1]);
    most = std::max(ends[0], ends[1]);
}

void ParticleSystem::Describe(Fields& fields) {
    fields.Optional("playOnEnable", playOnEnable).Optional("loop", loop).Optional("duration", duration);
    fields.Optional("burst", burst).Optional("rate", rate).Optional("ratePerUnit", ratePerUnit);
    fields.Optional("radius", radius).Optional("area", area).Optional("flat", flat).Optional("attached", attached);
    fields.Optional("life", life).Optional("speed", speed).Optional("direction", direction).Optional("cone", cone);
    fields.Optional("gravity", gravity).Optional("drag", drag).Optional("wander", wander).Optional("spin", spin);
    fields.Optional("shape", shape).Optional("model", model).Optional("facing", facing).Optional("size", size);
    fields.Optional("stretch", stretch).Optional("flutter", flutter).Optional("glow", glow);
    fields.Optional("colors", colors).Optional("endColor", endColor);
    fields.Optional("sizeOverLife", sizeOverLife).Optional("alphaOverLife", alphaOverLife);
}

void ParticleSystem::Play() {
    for (const Ref<ParticleSystem>& system : Owner().GetAllInChildren<ParticleSystem>()) system->Begin();
}

// Inactive systems are included, because a loop keeps `playing` while it is disabled and would
// otherwise carry on once shown. Particles already born live out their time.
void ParticleSystem::Stop() {
    for (const auto& system : Owner().GetAllInChildren<ParticleSystem>(Inactive::Include)) system->playing = false;
}

void ParticleSystem::Begin() {
    // A loop that is started while hidden shows once it is revealed; a single burst has missed its moment.
    if (loop ? playing : !Owner().IsActive()) return;
    playing = true;
    played = 0;
    // An empty `lastPosition` tells the next `Emit` that this is a start: it fires the burst and
    // lays nothing along the way from the old place.
    lastPosition.reset();
}

void ParticleSystem::OnEnable() {
    if (playOnEnable) Begin();
}

void ParticleSystem::OnDisable() {
    births.clear();
    lastPosition.reset();
    // A loop stays switched on while disabled, and fires its burst again when it is shown.
    playing = playing && loop;
}

void ParticleSystem::OnLateUpdate() {
    if (playing) Emit();
    if (births.empty()) return;
    // Births older than the longest life can go. Those that drew a shorter life may stay until
    // then, and `Trace` skips them.
    const double oldest = Time::Now() - life.most;
    births.erase(births.begin(), std::ranges::find_if(births, [&](const Birth& birth) { return birth.time > oldest; }));
}

void ParticleSystem::Emit() {
    const Vec3 position = Position();
    if (!lastPosition) {
        for (int i = 0; i < burst; ++i) Bear(Time::Now(), position);
    }
    const Vec3 from = lastPosition && Distance(*lastPosition, position) < kLongestStride ? *lastPosition : position;
    lastPosition = position;

    // Births are spread over the frame, so that a stream is even at any frame rate.
    const float due = rate * Time::Delta() + ratePerUnit * Distance(from, position);
    // With 0.5 owed and 3 due the loop starts at 3.5, places births at 2.5/3, 1.5/3 and 0.5/3 of a
    // frame ago, oldest first, and leaves 0.5 for the next frame. When nothing is due, `owed` is
    // already below 1, so there is no division by 0.
    for (owed += due; owed >= 1; owed -= 1) {
        const float ago = (owed - 1) / due;
        Bear(Time::Now() - ago * Time::Delta(), Lerp(position, from, ago));
    }

    played += Time::Delta();
    // Tested after emitting, so that even a duration of 0 gets one frame and its burst.
    if (!loop && played >= duration) playing = false;
}

void ParticleSystem::Bear(double time, Vec3 position) {
    if (births.size() >= kMostParticles) return;
    // The serial separates systems and `born` separates births, so particles born at the same
    // instant still differ.
    const std::uint64_t seed = (Owner().Serial() * kSeedMixer + ++born) * kSeedMixer;
    births.push_back({time, seed, position, Owner().Rotation(), Owner().Scale().y});
}

std::optional<ParticleSystem::Particle> ParticleSystem::Trace(const Birth& birth) const {
    RandomSource random(birth.seed);
    const auto age = static_cast<float>(Time::Now() - birth.time);
    const float lifetime = life.Pick(random);
    if (age >= lifetime) return std::nullopt;
    const float progress = Clamp01(age / lifetime);

    const Vec3 outward = flat ? Normalized(Flat(AnyInCone(kUp, 90, random))) : random.InsideUnitSphere();
    const Vec3 heading = flat ? outward : AnyInCone(direction, cone, random);
    const Quat rotation = attached ? Owner().Rotation() : birth.rotation;
    const Vec3 start = rotation * (outward * radius + AnyInCube(random) * area);
    const Vec3 launch = rotation * heading * speed.Pick(random);

    // Under drag the velocity decays from the launch toward a steady fall.
    const float resistance = std::max(drag, kLeastDrag);
    const Vec3 fall = -kUp * (gravity / resistance);
    // The share of the launch velocity that drag has used up. With a drag of 2 and a gravity of 10
    // the steady fall is 5 down; from rest, after 0.5 seconds, this is 1 - 1/e = 0.63 and the
    // speed is 3.2. `expm1` keeps its precision when the product is tiny.
    const float spent = -std::expm1(-resistance * age);
    const Vec3 phases = AnyInCube(random) * kFullTurn;
    // Subtracting the sine at age 0 makes the drift begin at 0, so particles appear where they are
    // born.
    const Vec3 drift = (glm::sin(phases + kWanderSpeeds * age) - glm::sin(phases)) * wander;
    const Vec3 flown = start + fall * age + (launch - fall) * (spent / resistance) + drift;

    Color color = colors.empty() ? Color() : colors[random.Range(0, static_cast<int>(colors.size()))];
    if (endColor) color = Lerp(color, *endColor, progress);
    color.a *= Sample(alphaOverLife, progress);

    const float scale = attached ? Owner().Scale().y : birth.scale;
    // A `spin` with equal ends starts at angle 0, and a range starts at a random angle. The braces
    // evaluate the random picks in the order written.
    return Particle{.position = (attached ? Position() : birth.position) + flown * scale,
                    .velocity = Lerp(launch, fall, spent),
                    .axis = AnyInCone(kUp, 180, random),
                    .angle = spin.least == spin.most ? glm::radians(spin.most) * age
                                                     : phases.x + glm::radians(spin.Pick(random)) * age,
                    .size = size.Pick(random) * Sample(sizeOverLife, progress) * scale,
                    .squash = flutter ? std::cos(phases.y + kFlutterSpeed * age) : 1,
                    .color = color};
}

void ParticleSystem::Draw(DrawList& list) const {
    for (const Birth& birth : births) {
        const std::optional<Particle> particle = Trace(birth);
        if (!particle) continue;
        if (model) {
            DrawModel(*particle, list);
        } else {
            DrawSprite(*particle, list);
        }
    }
}

void ParticleSystem::DrawSprite(const Particle& particle, DrawList& list) const {
    const Vec3 right = facing == ParticleFacing::Floor ? kRight : list.viewpoint.Right();
    const Vec3 up = facing == ParticleFacing::Floor ? kForward : list.viewpoint.Up();
    const float angle = facing == ParticleFacing::Motion
                            ? std::atan2(glm::dot(particle.velocity, up), glm::dot(particle.velocity, right))
                            : particle.angle;

    // An upright sprite is drawn nearer and smaller, which looks the same but keeps the floor from cutting into it.
    const Vec3 eye = list.viewpoint.position;
    const float nearer = facing == ParticleFacing::Floor ? 0 : particle.size;
    // A sprite of size 1 at a distance of 10 has a reach of 0.9: it is drawn at 9 and 0.9 as
    // large, so it covers the same part of the picture.
    const float reach = 1 - InverseLerp(0, Distance(eye, particle.position), nearer);
    const Vec2 turn = Vec2(std::cos(angle), std::sin(angle)) * (particle.size / 2 * reach);
    list.AddSprite({.shape = shape,
                    .center = Lerp(eye, particle.position, reach),
                    .across = (right * turn.x + up * turn.y) * stretch,
                    .up = (up * turn.x - right * turn.y) * particle.squash,
                    .color = ToVec4(particle.color),
                    .glow = glow});
}

void ParticleSystem::DrawModel(const Particle& particle, DrawList& list) const {
    Finish finish = FinishOf(*model);
    finish.color = ToVec4(particle.color);
    // The mesh is scaled first, then turned, then moved, so its size does not shift its place.
    const Mat4 placed = glm::rotate(glm::translate(Mat4(1), particle.position), particle.angle, particle.axis);
    list.AddMesh(model->GetMesh(), glm::scale(placed, Vec3(particle.size)), finish);
}

}  // namespace sh
