/*
 * Runs the settings menu: its switches, its privacy buttons and the HUD button that opens it.
 * `OnStart` wires everything once. Opening goes through a focus request, and the view appears only
 * when that request is granted. Each switch keeps its state in a `ButtonObject`, and a click flips
 * it, applies it and redraws the row.
 */
#include "game/screens/menus/settings_ui.h"

#include "engine/audio/feedback.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_document.h"
#include "game/ads/pemvar_handler.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/session/audio_handler.h"
#include "game/foundation/views/ui.h"
#include "game/foundation/views/view_handler.h"
#include "game/screens/menus/link_opener.h"

namespace sh {
SH_COMPONENT(SettingsUI);

void SettingsUI::Describe(Fields& fields) {
    fields.Required("toggleClickFeedback", toggleClickFeedback)
        .Required("privacyPolicyAddress", privacyPolicyAddress)
        .Required("termsOfUseAddress", termsOfUseAddress);
}

void SettingsUI::OnStart() {
    const Ref<Element> root = Get<UiDocument>()->Root();
    settingsRoot = root->Require("Settings");
    settingsRoot->Hide();
    settingsRoot->Require<Button>("CloseButton")->clicked.Add(this, [this] {
        HideMenu();
        Ui::Instance->PlayButtonCloseFeedback();
    });
    // This button belongs to the shared HUD root, not to the document that holds the menu.
    openButton = Ui::Instance->rootElement->Require<Button>("SettingsButton");
    openButton->SetVisible(!Ui::Instance->hideForAds);
    openButton->clicked.Add(this, [this] {
        ShowMenu();
        Ui::Instance->PlayButtonOpenFeedback();
    });

    SetButtons();
    SetPrivacyButtons();
    ShowVersion();
    // `SetButton` calls its `apply` only on a click, so the stored choice has to be handed to the
    // haptics here, after `SetButtons` has read it.
    Use<Haptics>().enabled = vibration.enabled;
    Hub::on<HubEvent::LevelUpStart>(this, &SettingsUI::HideMenu);
    FocusHandler::Instance->OnEnterChanged.Add(this, &SettingsUI::OnFocusChange);
}

void SettingsUI::ShowMenu() {
    // The view is opened in the callback, because the focus may be granted later than it is
    // requested.
    focus.Request(this, [this] {
        ViewHandler::Instance->OpenView(kViewName, OverlayType::Dark, false);
        settingsRoot->Show();
    });
}

void SettingsUI::HideMenu() {
    // Released before the check, so that a request still waiting for its turn is withdrawn as
    // well. The check then keeps a view that was not opened from being closed.
    focus.Release();
    if (!settingsRoot->IsDisplayed()) return;
    ViewHandler::Instance->CloseView(kViewName);
    settingsRoot->Hide();
}

void SettingsUI::OpenPrivacyPolicy() const {
    FindSystem<LinkOpener>()->Open(privacyPolicyAddress);
}

void SettingsUI::OpenTermsOfUse() const {
    FindSystem<LinkOpener>()->Open(termsOfUseAddress);
}

void SettingsUI::OnFocusChange(bool enterAble) {
    // Hidden while another screen holds the focus, and also when the HUD is hidden for adverts.
    openButton->SetVisible(enterAble && !Ui::Instance->hideForAds);
}

void SettingsUI::SetButtons() {
    SetButton(vibration, "VibrationRoot", DataHandler::Instance->GetBool(DataType::Vibration), [](bool enabled) {
        DataHandler::Instance->SetData(DataType::Vibration, enabled);
        Use<Haptics>().enabled = enabled;
    });
    // One switch governs both sound and music; its first state is taken from the sound alone.
    SetButton(sounds, "SoundsRoot", AudioHandler::Instance->GetSoundState(), [](bool enabled) {
        AudioHandler::Instance->SetSoundState(enabled);
        AudioHandler::Instance->SetMusicState(enabled);
    });
}

void SettingsUI::SetButton(ButtonObject& row, std::string_view name, bool enabled, std::function<void(bool)> apply) {
    row.root = settingsRoot->Require(name);
    row.stateLabel = row.root->Require<Label>("StateLabel");
    row.button = row.root->Require<Button>();
    row.enabled = enabled;
    RefreshButton(row);
    // The handler keeps a reference to `row`, which must therefore live as long as this component,
    // as the two members do. A local row would leave it dangling. `apply` is copied into the
    // handler.
    row.button->clicked.Add(this, [this, &row, apply] {
        // Flipped first, since both the setting and the redrawn row take the new value.
        row.enabled = !row.enabled;
        apply(row.enabled);
        RefreshButton(row);
        toggleClickFeedback->Play();
    });
}

void SettingsUI::RefreshButton(const ButtonObject& row) {
    row.button->Require("OnIcon")->SetDisplay(row.enabled);
    row.button->Require("OffIcon")->SetDisplay(!row.enabled);
    row.stateLabel->SetText(row.enabled ? "ON" : "OFF");
    row.root->SetClass("disabled", !row.enabled);
}

void SettingsUI::SetPrivacyButtons() {
    const auto wire = [this](std::string_view name, bool displayed, std::function<void()> action) {
        const Ref<Button> button = settingsRoot->Require<Button>(name);
        button->SetDisplay(displayed);
        button->clicked.Add(this, std::move(action));
    };
    // Either the two document buttons are displayed or the single settings button, never both. All
    // three are wired regardless. The settings button may use the handler unchecked, because it is
    // displayed only if there is one.
    const bool hasOwnSettings = PemvarHandler::Instance && PemvarHandler::Instance->ShouldShowPrivacySettings();
    wire("PrivacyPolicyButton", !hasOwnSettings, [this] { OpenPrivacyPolicy(); });
    wire("TermsOfUseButton", !hasOwnSettings, [this] { OpenTermsOfUse(); });
    wire("PrivacySettingsButton", hasOwnSettings, [] { PemvarHandler::Instance->ShowPrivacySettings(); });
}

void SettingsUI::ShowVersion() {
    const std::string version = "v " + Engine::Current().Setup().version;
    settingsRoot->Require<Label>("VersionLabel")->SetText(version);
    // The debug label is optional, unlike the one above, which the layout must have.
    if (const Ref<Label> label = settingsRoot->Find<Label>("VersionLabelDebug")) label->SetText(version);
}

}  // namespace sh
