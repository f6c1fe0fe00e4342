#include "engine/tween/tween.h"
#include "engine/ui/ui_document.h"
#include "game/foundation/views/ui.h"

namespace sh {

/// Covers the start of a scene, while everything in it takes its place.
class LoadingScreenUI : public Component {
public:
    float loadingDuration = 2;  ///< Seconds; at 0 the overlay stays for the whole scene.

    void Describe(Fields& fields) override { fields.Optional("loadingDuration", loadingDuration); }

private:
    void OnStart() override {
        const Ref<Element> overlay = Get<UiDocument>()->Root()->Require("LoadingScreen");
        overlay->Show();
        Ui::Instance->SpinSpinner(overlay->Require("Spinner"), loadingDuration, true);
        if (loadingDuration > 0) After(loadingDuration, [overlay] { Dissolve(overlay); });
    }

    /// Switched off at once, so brief an overlay would be a mere flash between two scenes.
    static void Dissolve(Ref<Element> overlay) {
        constexpr float kSeconds = 0.25f;
        const auto fade = [overlay](float opacity) { overlay->SetOpacity(opacity); };
        TweenValue(overlay, 1.0f, 0.0f, kSeconds, fade).Unscaled().OnKill(overlay, [overlay] { overlay->Hide(); });
    }
};
SH_COMPONENT(LoadingScreenUI);

}  // namespace sh
