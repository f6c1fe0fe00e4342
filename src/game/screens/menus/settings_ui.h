#pragma once

#include <string>

#include "game/foundation/core/singleton.h"
#include "game/foundation/focus/focus_hold.h"

namespace sh {

class Button;
class Element;
class Feedback;
class Label;

/// The settings menu and the HUD button that opens it.
class SettingsUI : public SingletonMonoBehavior<SettingsUI> {
public:
    static constexpr const char* kViewName = "SettingsUI";

    Ref<Feedback> toggleClickFeedback;
    std::string privacyPolicyAddress;
    std::string termsOfUseAddress;

    void Describe(Fields& fields) override;

    /// Does nothing while the menu is open or waiting for its turn.
    void ShowMenu();
    void HideMenu();
    void Close() { HideMenu(); }

    void OpenPrivacyPolicy() const;
    void OpenTermsOfUse() const;

private:
    /// The row of one switch.
    struct ButtonObject {
        Ref<Element> root;
        Ref<Label> stateLabel;
        Ref<Button> button;
        bool enabled = false;
    };

    void OnStart() override;
    void OnFocusChange(bool enterAble);
    void SetButtons();
    void SetButton(ButtonObject& row, std::string_view name, bool enabled, std::function<void(bool)> apply);
    static void RefreshButton(const ButtonObject& row);
    void SetPrivacyButtons();
    void ShowVersion();

    Ref<Element> settingsRoot;
    Ref<Button> openButton;
    ButtonObject vibration;
    ButtonObject sounds;
    FocusHold focus;
};

}  // namespace sh
