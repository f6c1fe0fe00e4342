#pragma once

#include "engine/scene/component.h"

// Notes that authors leave on objects. The game reads neither.
namespace sh {

/// Names the object that a collider stands for.
class ColliderParent : public Component {
public:
    Ref<Object> parent;

    void Describe(Fields& fields) override { fields.Optional("parent", parent); }
};

/// Says how a surface is meant to be tiled.
class AutoTiler : public Component {
public:
    bool road = false;
    float tileScale = 1;

    void Describe(Fields& fields) override { fields.Optional("road", road).Optional("tileScale", tileScale); }
};

}  // namespace sh
