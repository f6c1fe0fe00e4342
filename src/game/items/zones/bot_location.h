#pragma once

#include "engine/scene/component.h"

namespace sh {

enum class BotLocationType { Table, BarTable };

/// A seat that one customer at a time can reserve. It tells the hub when it opens and when it goes.
class BotLocation : public Component {
public:
    BotLocationType type = BotLocationType::Table;
    Ref<Object> targetLocation;  ///< Where the customer sits or stands.

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;

    void Reserve() { reserved = true; }
    /// Whoever clears the seat's leftovers calls this.
    void Release() { reserved = false; }
    bool IsReserved() const { return reserved; }

private:
    void OnEnable() override;
    void OnDisable() override;

    bool reserved = false;
};

}  // namespace sh
