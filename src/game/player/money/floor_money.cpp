/*
 * Works out how much money is loose in the restaurant, stores it, and puts it back when the scene
 * starts. No running total is held: `ForEachHeap` walks the loose pieces, the amounts still to be
 * thrown and the staff's armfuls, and both the tally and the record are built from that walk. News
 * of a change only raises a counter, which `SaveIfChanged` looks at when money is settled, while
 * `Expect` and the save event write at once.
 */
#include "game/player/money/floor_money.h"

#include <cmath>
#include <tuple>

#include "game/foundation/core/hub.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/session/game_handler.h"
#include "game/foundation/world/object_pooler.h"
#include "game/player/money/landing_ring.h"
#include "game/player/money/money.h"

namespace sh {
namespace {

/// Pieces that lie this close together are kept as one, so that a crowded floor makes a short record.
constexpr float kHeapSize = 0.6f;
/// The money that lies about: after the wallet and the piles that take from it, and before the rain that fills it.
constexpr RecordKind kFloorRecord{"<Restaurant>-FloorMoney", SaveOrder::Place::OnTheFloor};

}  // namespace

SH_COMPONENT(FloorMoney);

void FloorMoney::Heap::Describe(Fields& fields) {
    fields.Optional("at", at).Optional("value", value).Optional("receiveExperience", receiveExperience);
}

bool FloorMoney::Heap::IsSound() const {
    return value > 0 && value <= kLargestAmount && std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z);
}

bool FloorMoney::SavedData::IsSound() const {
    // One unsound heap makes the whole record unsound; an empty floor is sound.
    return std::ranges::all_of(heaps, &Heap::IsSound);
}

void FloorMoney::Describe(Fields& fields) {
    fields.Required("pooler", pooler);
}

std::string FloorMoney::SaveDataId() {
    return GameHandler::RestaurantName() + "-FloorMoney";
}

void FloorMoney::OnStart() {
    for (const Heap& heap : GameSaver::Load<SavedData>(SaveDataId()).value_or(SavedData{}).heaps) PutBack(heap);
    Hub::on<HubEvent::SaveData>(this, &FloorMoney::Save);
    // Its record waits after the wallet, and every write that gets that far settles the money first: so the record
    // need be stored only then, and not at every piece that comes or goes.
    Hub::on<HubEvent::SettleMoney>(this, &FloorMoney::SaveIfChanged);
}

void FloorMoney::PutBack(const Heap& heap) {
    // The new piece is neither loose nor collectable, so `SetOnGround` takes its present position,
    // the heap's, as its spot before it opens it to collectors.
    const Ref<Money> money = Money::Spawn(*pooler, heap.at, false);
    money->value = heap.value;
    money->receiveExperience = heap.receiveExperience;
    money->SetOnGround();
}

int FloorMoney::Expect(Vec3 spot, std::int64_t value, bool receiveExperience) {
    if (!Instance || value <= 0) return 0;
    // Numbers start at 1, so the 0 answered when nothing is expected matches no entry in `Thrown`.
    Instance->expected[++Instance->lastExpected] = {spot, value, receiveExperience};
    Instance->Save();
    return Instance->lastExpected;
}

void FloorMoney::Thrown(int number, std::int64_t share) {
    if (!Instance) return;
    const auto found = Instance->expected.find(number);
    if (found == Instance->expected.end()) return;
    // Of 10 expected, shares of 3, 3 and 4 leave 7, 4 and 0, and the last removes the entry.
    found->second.value -= share;
    if (found->second.value <= 0) Instance->expected.erase(found);
    NoteChange();
}

void FloorMoney::Carry(Ref<Object> carrier, std::int64_t value, std::int64_t withExperience) {
    if (!Instance) return;
    std::vector<Armful>& armfuls = Instance->armfuls;
    // An armful replaces the carrier's earlier one and is not added to it, so a caller passes the
    // whole amount held, or 0 once the hands are empty.
    std::erase_if(armfuls, [&](const Armful& armful) { return !armful.carrier || armful.carrier == carrier; });
    if (value > 0) armfuls.push_back({carrier, value, withExperience});
    NoteChange();
}

std::int64_t FloorMoney::GetValue() const {
    return Count().value;
}

void FloorMoney::ForEachHeap(const std::function<void(const Heap&)>& visit) const {
    for (const Ref<Object>& copy : pooler->Copies()) {
        const Ref<Money> money = copy && copy->IsActive() ? copy->Get<Money>() : nullptr;
        if (money && money->IsLoose()) visit({money->Spot(), money->value, money->receiveExperience});
    }
    for (const auto& [number, heap] : expected) visit(heap);
    for (const Armful& armful : armfuls) {
        if (!armful.carrier) continue;
        const Vec3 at = Flat(armful.carrier->Position()) + kUp * LandingRing::kRestingHeight;
        // A heap has a single experience flag, so an armful of 10 with 4 earning becomes heaps of
        // 4 and 6. Either may be 0, which `Gather` leaves out.
        visit({at, armful.withExperience, true});
        visit({at, armful.value - armful.withExperience, false});
    }
}

FloorMoney::Tally FloorMoney::Count() const {
    Tally tally;
    ForEachHeap([&](const Heap& heap) {
        tally.value += heap.value;
        if (heap.receiveExperience) tally.withExperience += heap.value;
        ++tally.heaps;
    });
    return tally;
}

FloorMoney::SavedData FloorMoney::Gather() const {
    std::map<std::tuple<int, int, bool>, Heap> heaps;
    ForEachHeap([&](const Heap& heap) {
        if (heap.value <= 0) return;
        // At 0.6 a cell, x of 0.1 and 0.5 share cell 0 and 0.7 falls in cell 1. Rounding down
        // keeps -0.1 in cell -1, where a bare cast would put it in 0.
        const std::tuple cell{static_cast<int>(std::floor(heap.at.x / kHeapSize)),
                              static_cast<int>(std::floor(heap.at.z / kHeapSize)), heap.receiveExperience};
        // The first heap of a cell gives its position; it is entered with 0 because the addition
        // runs for it as well.
        heaps.try_emplace(cell, Heap{heap.at, 0, heap.receiveExperience}).first->second.value += heap.value;
    });
    SavedData record;
    for (const auto& [cell, heap] : heaps) record.heaps.push_back(heap);
    return record;
}

void FloorMoney::SaveIfChanged() {
    // The counter is compared first, so a quiet floor is not walked at all.
    if (std::exchange(changesCounted, changes) != changes && Count() != saved) Save();
}

void FloorMoney::Save() {
    saved = Count();
    GameSaver::Store(kFloorRecord, SaveDataId(), Gather());
}

}  // namespace sh
