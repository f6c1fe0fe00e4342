#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace sh {

/// Names one life of one `Tracked` thing. The default value names nothing.
struct LifeId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    bool IsAlive() const { return generation != 0 && generations[slot] == generation; }
    bool operator==(const LifeId&) const = default;

private:
    friend class Tracked;
    static inline std::uint32_t* generations = nullptr;
};

/// Base of everything that can be held through a `Ref` or own a listener or a tween.
class Tracked {
public:
    Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked();

    LifeId Life() const { return life; }

protected:
    /// Empties every reference to this thing ahead of freeing it.
    void Expire();

private:
    LifeId life;
};

/// The thing as a `T`, or null. Searches ask this of thousands of things, and most are not: where a failing
/// `dynamic_cast` compares the names of all their base classes, this remembers the classes that it has turned down.
template <class T, class From>
T* Cast(From* thing) {
    if constexpr (std::is_convertible_v<From*, T*>) {
        return thing;
    } else {
        constexpr std::size_t kPlaces = 251;
        static std::array<const std::type_info*, kPlaces> turnedDown{};
        if (!thing) return nullptr;
        const std::type_info* type = &typeid(*thing);
        const std::type_info*& remembered = turnedDown[reinterpret_cast<std::uintptr_t>(type) % kPlaces];
        if (remembered == type) return nullptr;
        T* match = dynamic_cast<T*>(thing);
        if (!match) remembered = type;
        return match;
    }
}

[[noreturn]] void ThrowEmptyReference(const std::type_info& pointerType);

/// A weak, comparable handle that reads as empty once its target is destroyed.
///
/// `T` is a `Tracked` class, or an interface that such a class implements. It may be incomplete where the handle is
/// only stored. Going through an empty handle is a `Fault`, which ends the current step, routine or callback alone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : pointer(target), life(target ? LifeOf(*target) : LifeId{}) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(U& target) : Ref(&target) {}

    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) : pointer(other.Get()), life(other.Life()) {}

    T* Get() const { return life.IsAlive() ? pointer : nullptr; }
    explicit operator bool() const { return life.IsAlive(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!life.IsAlive()) ThrowEmptyReference(typeid(T*));
        return pointer;
    }

    /// The same target as a `U`, or empty when it is not one.
    template <class U>
    Ref<U> As() const {
        return Cast<U>(Get());
    }

    LifeId Life() const { return life; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return !life.IsAlive(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    static LifeId LifeOf(const T& target) {
        if constexpr (std::is_base_of_v<Tracked, T>) {
            return target.Life();
        } else {
            return dynamic_cast<const Tracked&>(target).Life();
        }
    }

    T* pointer = nullptr;
    LifeId life;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace sh
