#pragma once

#include "engine/scene/component.h"

namespace sh {

/// The building site of a restaurant that is yet to come, whose crane swings to and fro.
class FutureRestaurant : public Component {
public:
    Ref<Object> craneTop;  ///< Turns about its own z axis.

    void Describe(Fields& fields) override { fields.Required("craneTop", craneTop); }

private:
    void OnStart() override { Run(SwingCrane()); }
    Routine SwingCrane();
};

}  // namespace sh
