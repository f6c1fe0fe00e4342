/*
 * Throws an amount of money out of an object as a burst of pieces that land in a ring on the
 * floor. `EmitMoney` first registers the whole amount with `FloorMoney`, then `CreateMoney` deals
 * it out share by share, and each share thrown is struck off what is still expected. The amount
 * therefore stays counted from the call until it is collected, even if the emitter disappears in
 * between. On a crowded floor a landing piece hands its value to one already lying there.
 */
#include "game/player/money/money_emitter.h"

#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/core/util.h"
#include "game/foundation/session/game_handler.h"
#include "game/player/money/floor_money.h"
#include "game/player/money/landing_ring.h"
#include "game/player/money/money.h"

namespace sh {
namespace {

constexpr float kBurstDuration = 0.7f;
/// A burst has all its pieces from this many reward modifiers on.
constexpr float kFullBurstValue = 5;
constexpr float kSpawnScatter = 0.4f;
constexpr float kArcHeight = 3;
constexpr float kShortestFlight = 0.5f;
constexpr float kLongestFlight = 0.7f;
/// With more pieces than this about, new ones join those that lie near the emitter.
constexpr int kCrowdedPool = 1000;
constexpr float kMergeRadius = 0.4f;

Ref<Money> FindCloseByMoney(Vec3 position, bool receiveExperience) {
    for (const Ref<Collider>& hit : Use<Physics>().OverlapSphere(position, kMergeRadius, "Money")) {
        const Ref<Money> money = hit->Get<Money>();
        // Pieces still in flight are not collectable, so neither they nor the piece now landing
        // can be picked as host. The experience flag must match because it applies to a piece's
        // whole value.
        if (money && money->IsCollectable() && money->receiveExperience == receiveExperience) return money;
    }
    return {};
}

void SetMoneyOnGround(Money& money, Vec3 emitterPosition) {
    const bool crowded = money.pooler->GetActiveAmount() > kCrowdedPool;
    // The search is made round the emitter, not round the point of landing.
    const Ref<Money> host = crowded ? FindCloseByMoney(emitterPosition, money.receiveExperience) : nullptr;
    if (!host) return money.SetOnGround();
    host->value += money.value;
    money.Destroy();
}

}  // namespace

/// All that a burst needs of its emitter.
struct MoneyEmitter::Aim {
    // Held here by the aim itself, so that throwing goes on without the emitter.
    Ref<ObjectPooler> pool;
    Vec3 position;
    Vec3 spawnOffset;
    LandingRing ring;
    bool receiveExperience;

    void Throw(std::int64_t value) const {
        const Vec3 start = position + spawnOffset + Random::InsideUnitSphere() * kSpawnScatter;
        const Ref<Money> money = Money::Spawn(*pool, start, true);
        money->value = value;
        money->receiveExperience = receiveExperience;
        const Vec3 target = ring.PickPoint();
        // Counts the piece at its target from take-off, though it cannot be collected until the
        // flight completes.
        money->Drop(target);
        const float duration = Random::Range(kShortestFlight, kLongestFlight);
        Util::BezierTo(money->Owner(), target, kUp * kArcHeight, duration, Ease::Linear)
            .OnComplete(money, [money, from = position] { SetMoneyOnGround(*money, from); });
    }
};

SH_COMPONENT(MoneyEmitter);

void MoneyEmitter::Describe(Fields& fields) {
    fields.Optional("pooler", pooler).Optional("moneySpawnOffset", moneySpawnOffset);
    fields.Optional("moneyTargetLocation", moneyTargetLocation);
    fields.Optional("randomTargetRadiusMin", randomTargetRadiusMin);
    fields.Optional("randomTargetRadiusMax", randomTargetRadiusMax);
    fields.Optional("priceToPiecesMultiplier", priceToPiecesMultiplier);
    fields.Optional("receiveExperience", receiveExperience);
}

void MoneyEmitter::EmitMoney(std::int64_t value, int maxPieces) {
    if (value <= 0) return Log::Warning("EmitMoney called with value: {}", value);
    // The spot is only an estimate for the record, since each piece picks its own landing point.
    // This comes before the burst starts, as the first share is dealt at once and needs the
    // number.
    const int expected = FloorMoney::Expect(TakeAim().ring.PickPoint(), value, receiveExperience);
    // The pool outlasts a customer who leaves, or a box that vanishes, in mid-burst.
    pooler->Run(CreateMoney(this, value, CountPieces(value, maxPieces), expected));
}

int MoneyEmitter::CountPieces(std::int64_t value, int maxPieces) const {
    const std::int64_t full = ToMoney(GameHandler::GetRewardModifier() * (priceToPiecesMultiplier * kFullBurstValue));
    // A `full` of 0 takes the first branch, so there is no division by zero.
    const float fill = value >= full ? 1 : static_cast<float>(static_cast<double>(value) / static_cast<double>(full));
    // The easing gives small amounts a generous share of pieces: half of `full` with `maxPieces`
    // of 10 gives 0.707 * 10, cut to 7, plus 1, so 8. A full burst has 11, one more than
    // `maxPieces`, and there is always at least 1.
    return static_cast<int>(Eased(Ease::OutSine, fill) * static_cast<float>(std::max(maxPieces, 0))) + 1;
}

MoneyEmitter::Aim MoneyEmitter::TakeAim() const {
    // Without a target location the ring lies round the emitter itself.
    const Vec3 center = Flat(moneyTargetLocation ? moneyTargetLocation->Position() : Position());
    const LandingRing ring{center, randomTargetRadiusMin, randomTargetRadiusMax};
    return {pooler, Position(), moneySpawnOffset, ring, receiveExperience};
}

Routine MoneyEmitter::CreateMoney(Ref<MoneyEmitter> emitter, std::int64_t value, int pieces, int expected) {
    Aim aim = emitter->TakeAim();
    co_await DealOut(value, pieces, kBurstDuration, [&](std::int64_t share) {
        // The aim follows a moving emitter; once that is gone, the rest of the burst uses the last
        // aim taken.
        if (emitter) aim = emitter->TakeAim();
        aim.Throw(share);
        // Told only after the throw and in the same step, so the share passes from expected to
        // loose without a frame in which it is counted as neither.
        FloorMoney::Thrown(expected, share);
    });
}

}  // namespace sh
