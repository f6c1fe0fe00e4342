#pragma once

#include "engine/scene/component.h"

namespace sh {

/// Base of a component that the rest of its scene finds through `T::Instance`, which is empty while there is none.
/// A subclass with a creation step of its own begins it with `Instance = this`.
template <class T, class Base = Component>
class SingletonMonoBehavior : public Base {
public:
    static inline Ref<T> Instance;

protected:
    void OnCreate() override { Instance = static_cast<T*>(this); }
};

/// Base of a component that exists once per run: the first one outlives its scene, later ones destroy their object.
/// A subclass with a creation step of its own ends it by calling this one's.
template <class T>
class PersistingSingletonMonoBehavior : public Component {
public:
    static inline Ref<T> Instance;

protected:
    void OnCreate() override {
        if (Instance) {
            // Destruction waits for the end of the frame, and the copy must take no step until then.
            Owner().SetActive(false);
            Owner().Destroy();
            return;
        }
        Instance = static_cast<T*>(this);
        Owner().KeepAcrossScenes();
    }
};

}  // namespace sh
