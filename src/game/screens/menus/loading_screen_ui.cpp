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
        if (loadingDuration > 0) After(loadingDuration, [overlay] { overlay->Hide(); });
    }
};
SH_COMPONENT(LoadingScreenUI);

}  // namespace sh
