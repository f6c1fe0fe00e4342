#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/fault.h"
#include "engine/core/ref.h"

namespace sh {

/// A list of listeners, called in the order in which they were added.
///
/// Each listener has an owner and goes with it, so nobody has to unsubscribe. A listener takes all of the arguments or
/// none. Listeners may come and go during an emit: a new one first hears the next emit, a removed one hears no more. A
/// fault in one listener does not keep the rest from being called.
template <class... Args>
class Signal {
public:
    /// Listens with a method of `owner`, or with any callable for as long as `owner` lives.
    template <class Owner, class Callback>
    void Add(Owner* owner, Callback callback) {
        auto listener = std::make_shared<Listener>();
        listener->owner = owner->Life();
        if constexpr (std::is_member_function_pointer_v<Callback>) {
            listener->method = KeyOf(callback);
            listener->call = Adapt(std::bind_front(callback, owner));
        } else {
            listener->call = Adapt(std::move(callback));
        }
        Edit([&](List& list) { list.push_back(std::move(listener)); });
    }

    /// Removes the first listener that was added with this owner and method.
    template <class Method>
    void Remove(const Tracked* owner, Method method) {
        Edit([&](List& list) {
            const auto found = std::find_if(list.begin(), list.end(), [&](const auto& listener) {
                return listener->owner == owner->Life() && listener->method == KeyOf(method);
            });
            if (found != list.end()) (*found)->owner = {};
        });
    }

    void RemoveAll(const Tracked* owner) {
        Edit([&](List& list) {
            for (auto& listener : list) {
                if (listener->owner == owner->Life()) listener->owner = {};
            }
        });
    }

    void Clear() {
        Edit([](List& list) {
            for (auto& listener : list) listener->owner = {};
        });
    }

    void Emit(Args... args) const {
        const auto snapshot = listeners;
        if (!snapshot) return;
        for (const auto& listener : *snapshot) {
            if (listener->owner.IsAlive()) Guard("listener", [&] { listener->call(args...); });
        }
    }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Listener {
        LifeId owner;
        MethodKey method{};
        std::function<void(Args...)> call;
    };
    using List = std::vector<std::shared_ptr<Listener>>;

    template <class Method>
    static MethodKey KeyOf(Method method) {
        static_assert(sizeof(Method) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof method);
        return key;
    }

    template <class Callback>
    static std::function<void(Args...)> Adapt(Callback callback) {
        if constexpr (std::is_invocable_v<Callback&, Args...>) {
            return callback;
        } else {
            return [callback = std::move(callback)](Args...) mutable { callback(); };
        }
    }

    /// An emit under way keeps the list it started with, so a change works on a copy then.
    template <class Change>
    void Edit(Change change) {
        if (listeners.use_count() != 1) listeners = std::make_shared<List>(listeners ? *listeners : List{});
        change(*listeners);
        std::erase_if(*listeners, [](const auto& listener) { return !listener->owner.IsAlive(); });
    }

    std::shared_ptr<List> listeners;
};

}  // namespace sh
