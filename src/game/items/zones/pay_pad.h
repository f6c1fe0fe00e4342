#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "game/foundation/core/money_receiver.h"
#include "game/foundation/core/tutorial_event_source.h"

namespace sh {

class Model;
class ParticleSystem;
class TileInfo;
class WorldText;

/// The floor pad of a component that the player pays into. It shows what is left to pay, fills as money comes in, and
/// swells under the player's feet. Any of its parts may be gone once it is paid.
class PayPad : public IMoneyReceiver, public ITutorialEventSource {
public:
    Ref<Object> paymentTarget;  ///< Where the money flies.
    Ref<WorldText> text;
    Ref<Model> dropAreaRenderer;
    Ref<ParticleSystem> payingEffect;  ///< Played for each piece that arrives.
    Ref<TileInfo> tileInfo;

    void PlayEffects() override;

    /// The one callback, run after each purchase.
    void AddTutorialEventListener(std::function<void()> callback) override {
        tutorialEventCallback = std::move(callback);
    }

protected:
    void DescribePad(Fields& fields);
    /// Takes the pad's present size as its size at rest.
    void MeasurePad();

    /// Shows `label`, at once or after the one before. `host` is the component that this pad is part of.
    void RefreshText(Component& host, std::string label);
    /// Fills the pad by the share of the price that is paid.
    void RefreshDropAreaValue();
    void Swell(bool swollen);
    void FinishSwelling();
    void ReportPurchase() const;

    std::int64_t price = 0;  ///< What is left to pay.

private:
    bool WriteText();
    Routine WriteTextWhileItChanges();

    float dropAreaOriginalScale = 1;
    std::optional<std::string> pendingText;
    RoutineHandle textRefresh;
    std::function<void()> tutorialEventCallback;
};

}  // namespace sh
