#pragma once

#include "engine/scene/component.h"

namespace sh {

/// Saves on pause, on quit and when the scene closes, as the game handler does in a restaurant.
class FoodMallManager : public Component {
public:
    void SaveData();

private:
    void OnPause(bool paused) override;
    void OnQuit() override { SaveData(); }
    void OnDestroy() override { SaveData(); }
};

}  // namespace sh
