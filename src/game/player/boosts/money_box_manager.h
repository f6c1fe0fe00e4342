#pragma once

#include "engine/scene/component.h"

namespace sh {

/// Brings a money box into the restaurant from time to time.
class MoneyBoxManager : public Component {
public:
    /// Brings one that opens without an advert.
    void SpawnFree();
};

}  // namespace sh
