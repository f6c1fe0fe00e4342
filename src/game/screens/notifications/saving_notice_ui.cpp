#include "game/screens/notifications/saving_notice_ui.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/label.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/saving/save_order.h"
#include "game/foundation/views/ui.h"

namespace sh {

SH_COMPONENT(SavingNoticeUI);

namespace {

struct Remedy {
    std::string_view reason;
    std::string_view remedy;
};

/// What the player can do about a reason, where there is something. A folder made again, empty and at the same place,
/// is taken at the next save.
constexpr Remedy kRemedies[] = {
    {"the save folder is gone", "Make it again to go on saving."},
};

std::string Sentence(const std::string& reason) {
    std::string sentence = reason + ".";
    sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    const auto known = std::ranges::find(kRemedies, std::string_view(reason), &Remedy::reason);
    if (known != std::end(kRemedies)) (sentence += " ") += known->remedy;
    return sentence;
}

}  // namespace

void SavingNoticeUI::Describe(Fields& fields) {
    fields.Optional("giveWayTo", giveWayTo);
}

void SavingNoticeUI::OnStart() {
    if (!Ui::Instance) return;
    notice = Ui::Instance->rootElement->Find("SavingNotice");
    if (!notice) return;  // A scene without the HUD.
    reasonLabel = notice->Require<Label>("SavingNoticeReason");
    notice->Hide();
    for (const std::string& name : giveWayTo) {
        if (const Ref<Element> rival = Ui::Instance->rootElement->Find(name)) rivals.push_back(rival);
    }
    Hub::on<HubEvent::DisableControls>(this, [this] { playing = false; });
    Hub::on<HubEvent::EnableControls>(this, [this] { playing = true; });
    Run(Watch());
}

// Every frame, since any write may be the first to fail, and looking costs next to nothing.
Routine SavingNoticeUI::Watch() {
    static const std::string kNothingWrong;
    while (notice) {
        const std::string& reason = playing && !GivesWay() ? SaveOrder::WhyUnwritten() : kNothingWrong;
        if (reason != shown) Show(reason);
        co_await NextFrame();
    }
}

bool SavingNoticeUI::GivesWay() const {
    return std::ranges::any_of(rivals, [](const Ref<Element>& rival) { return rival && rival->IsShown(); });
}

void SavingNoticeUI::Show(const std::string& reason) {
    shown = reason;
    if (reason.empty()) return notice->Hide();
    reasonLabel->SetText(Sentence(reason));
    notice->Show();
}

}  // namespace sh
