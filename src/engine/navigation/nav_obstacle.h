#pragma once

#include "engine/physics/collider.h"

namespace sh {

/// A box that agents walk round while it is enabled, and that nothing else notices.
class NavObstacle : public BoxCollider {
public:
    void Describe(Fields& fields) override { fields.Optional("size", size).Optional("center", center); }

private:
    Role ChooseRole() const override { return Role::NavigationOnly; }
};

}  // namespace sh
