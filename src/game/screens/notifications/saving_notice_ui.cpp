#include "game/screens/notifications/saving_notice_ui.h"

#include <cctype>

#include "engine/ui/label.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/saving/save_order.h"
#include "game/foundation/views/ui.h"

namespace sh {

SH_COMPONENT(SavingNoticeUI);

void SavingNoticeUI::OnStart() {
    if (!Ui::Instance) return;
    notice = Ui::Instance->rootElement->Find("SavingNotice");
    if (!notice) return;  // A scene without the HUD.
    reasonLabel = notice->Require<Label>("SavingNoticeReason");
    notice->Hide();
    Hub::on<HubEvent::DisableControls>(this, [this] { playing = false; });
    Hub::on<HubEvent::EnableControls>(this, [this] { playing = true; });
    Run(Watch());
}

// Every frame, since any write may be the first to fail, and looking costs next to nothing.
Routine SavingNoticeUI::Watch() {
    static const std::string kNothingWrong;
    while (notice) {
        const std::string& reason = playing ? SaveOrder::WhyUnwritten() : kNothingWrong;
        if (reason != shown) Show(reason);
        co_await NextFrame();
    }
}

void SavingNoticeUI::Show(const std::string& reason) {
    shown = reason;
    if (reason.empty()) return notice->Hide();
    std::string sentence = reason + ".";
    sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    reasonLabel->SetText(sentence);
    notice->Show();
}

}  // namespace sh
