/*
 * Fills and shows the banner from the manager's current instruction, each time the step or the
 * player's control changes.
 */
#include "game/screens/tutorial/tutorial_instruction_ui.h"

#include "engine/ui/label.h"
#include "engine/ui/ui_document.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/foundation/views/ui.h"
#include "game/screens/tutorial/tutorial_event_manager.h"

namespace sh {

SH_COMPONENT(TutorialInstructionUI);

void TutorialInstructionUI::OnStart() {
    banner = Get<UiDocument>()->Root()->Require("TutorialInstruction");
    TutorialEventManager::Instance->OnStepChanged.Add(this, &TutorialInstructionUI::Refresh);
    FocusHandler::Instance->OnEnterChanged.Add(this, [this](bool enterAble) {
        playerInControl = enterAble;
        Refresh();
    });
    // playerInControl starts out false, so the banner stays hidden until OnEnterChanged has
    // reported true.
    Refresh();
}

void TutorialInstructionUI::Refresh() const {
    const std::string instruction(TutorialEventManager::Instance->GetInstruction());
    banner->SetDisplay(!instruction.empty() && playerInControl && !Ui::HidesForAds());
    // With no instruction the banner is hidden, so its old text can stay.
    if (!instruction.empty()) banner->Require<Label>()->SetText(instruction);
}

}  // namespace sh
