#pragma once

#include <algorithm>
#include <vector>

#include "engine/scene/component.h"

// Ways of choosing among targets, some of which may be in rooms that are still locked.
namespace sh {

/// Whether a component is there and its object is active.
inline constexpr auto kIsActive = [](const auto& target) { return target && target->Owner().IsActive(); };

/// The entry that is `turn` places on from the first, going round and round. The list is not empty.
template <class T>
const T& InTurn(const std::vector<T>& list, int turn) {
    return list[static_cast<size_t>(turn) % list.size()];
}

/// Tries up to `tries` entries from the cursor on, and moves the cursor past each. Gives the first that will do.
template <class T, class Test>
Ref<T> NextInTurn(const std::vector<Ref<T>>& list, int& cursor, Test willDo, size_t tries) {
    for (size_t i = 0; i < tries && !list.empty(); ++i) {
        if (const Ref<T>& entry = InTurn(list, cursor++); willDo(entry)) return entry;
    }
    return {};
}

/// The next active entry within one lap.
template <class T>
Ref<T> NextActive(const std::vector<Ref<T>>& list, int& cursor) {
    return NextInTurn(list, cursor, kIsActive, list.size());
}

/// The first entry that will do within one lap from `start`. No cursor moves.
template <class T, class Test>
Ref<T> FirstFrom(const std::vector<Ref<T>>& list, int start, Test willDo) {
    return NextInTurn(list, start, willDo, list.size());
}

template <class T, class Test>
std::vector<Ref<T>> AllThat(std::vector<Ref<T>> list, Test willDo) {
    std::erase_if(list, [&](const Ref<T>& entry) { return !willDo(entry); });
    return list;
}

/// A random one of the entries that will do, if there is any.
template <class T, class Test>
Ref<T> AnyThat(const std::vector<Ref<T>>& list, Test willDo) {
    const auto fitting = AllThat(list, willDo);
    return fitting.empty() ? Ref<T>() : Random::Pick(fitting);
}

template <class T>
bool Contains(const std::vector<Ref<T>>& list, const Ref<T>& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

}  // namespace sh
