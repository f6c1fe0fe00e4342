/*
 * Repeats one cycle while the component is enabled: it polls until the source can receive and each
 * sink holds its ingredients, gathers them into one object, and passes that to the inherited
 * StartWork. Recipe does the work on the sinks, and the OnImproving hooks add the shake, the
 * particles and the ring.
 */
#include "game/items/machines/cooker.h"

#include "engine/render/particle_system.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/stats/machine_stats.h"
#include "game/items/machines/work_shake.h"
#include "game/items/stacks/item_source.h"

namespace sh {
namespace {

constexpr float kPoll = 0.15f;
constexpr float kShakeStrength = 0.15f;

}  // namespace

SH_COMPONENT(Cooker);

void Cooker::Describe(Fields& fields) {
    ConveyorTransformer::Describe(fields);
    fields.Required("combineLocation", combineLocation)
        .Required("machine", machine)
        .Required("cookingEffect", cookingEffect)
        .Required("cookerSinkSetups", cookerSinkSetups);
}

void Cooker::Check(Problems& problems) {
    if (stats) Recipe::Check(cookerSinkSetups, stats->upgradeData, *this, problems);
}

void Cooker::OnDisable() {
    StopAllRoutines();
    // Also sent when the cooker is disabled before Handle has registered it, so a listener may
    // hear of a cooker it never met.
    Hub::emit<HubEvent::UnregisterCooker>(this);
}

void Cooker::SetSourceAndSinks() {
    ConveyorTransformer::SetSourceAndSinks();
    Recipe::SetCapacities(cookerSinkSetups, stats->GetSinkCapacities());
}

bool Cooker::CheckIfCanStart() const {
    return source->CanReceive() && Recipe::HasAllIngredients(cookerSinkSetups);
}

Routine Cooker::Handle() {
    // By the end of the frame a lock has hidden the cooker if it is going to.
    co_await EndOfFrame();
    Hub::emit<HubEvent::RegisterCooker>(this);
    co_await NextFrame();
    while (true) {
        if (CheckIfCanStart()) {
            // Nothing suspends between the check and this call, so the counts just tested still
            // hold when the items are taken.
            const Ref<Object> set = Recipe::Gather(cookerSinkSetups, combineLocation->Position(), Owner());
            // Gather returns while the ingredients are still moving; the work waits until they
            // have arrived.
            co_await Seconds(Recipe::kGatherSeconds);
            co_await StartWork(set->Add<Item>());
        }
        co_await Seconds(kPoll);
    }
}

void Cooker::OnImprovingStart(Item& /*input*/) {
    ShakeWhileWorking(ShakeScale, machine, kShakeStrength, BaseDuration());
    cookingEffect->Play();
}

void Cooker::OnImprovingEnd(Item& /*product*/) {
    ShowRing(true);
    cookingEffect->Stop();
}

}  // namespace sh
