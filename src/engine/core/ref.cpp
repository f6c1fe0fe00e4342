#include "engine/core/ref.h"

#include <vector>

#include "engine/core/fault.h"

namespace sh {
namespace {

struct Slots {
    std::vector<std::uint32_t> generations;
    std::vector<std::uint32_t> free;
};

Slots& AllSlots() {
    static Slots slots;
    return slots;
}

}  // namespace

Tracked::Tracked() {
    Slots& slots = AllSlots();
    if (slots.free.empty()) {
        slots.free.push_back(static_cast<std::uint32_t>(slots.generations.size()));
        slots.generations.push_back(1);
        LifeId::generations = slots.generations.data();
    }
    life.slot = slots.free.back();
    life.generation = slots.generations[life.slot];
    slots.free.pop_back();
}

Tracked::~Tracked() {
    Expire();
}

void Tracked::Expire() {
    if (!life.IsAlive()) return;
    Slots& slots = AllSlots();
    // A slot that has used up its generations is retired, so that an old handle can never match a new life.
    if (++slots.generations[life.slot] != 0) slots.free.push_back(life.slot);
}

void ThrowEmptyReference(const std::type_info& pointerType) {
    std::string name = TypeName(pointerType);
    name.pop_back();
    throw Fault("went through an empty reference to " + name);
}

}  // namespace sh
