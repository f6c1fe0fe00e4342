/*
 * Keeps a list of small screens, each tied to an anchor object, and moves them to their anchors'
 * places on the screen in every late update. The setters look an item up by its anchor; progress
 * is only stored there, and the late update draws it.
 */
#include "game/foundation/views/floating_ui.h"

#include "engine/render/camera.h"
#include "engine/ui/ui_document.h"

namespace sh {

SH_COMPONENT(FloatingUI);

void TurnHalfDiscs(Element& disc, float value) {
    // At 0.75 the first disc stands at 180 degrees and the second at 90; at 0.3 the first stands
    // at 108 and the second is hidden.
    disc.Require("Disc1")->SetRotation(std::min(value, 0.5f) * 360);
    const Ref<Element> secondHalf = disc.Require("Disc2");
    secondHalf->SetVisible(value > 0.5f);
    secondHalf->SetRotation(std::max(value - 0.5f, 0.0f) * 360);
}

void FloatingUI::OnCreate() {
    Instance = this;
    mainCamera = Camera::Main();
    floatingRoot = Get<UiDocument>()->Root()->Require("FloatingUI");
}

void FloatingUI::OnLateUpdate() {
    for (const FloatingItem& item : floatingItems) {
        if (item.isRadialProgress) {
            // This comes before the display check below, so a disc whose progress has just left 0
            // is also placed in this pass. It also overrides what `SetVisibility` set for a disc.
            item.element->SetDisplay(item.value > 0);
            TurnHalfDiscs(*item.element, item.value);
        }
        if (!item.anchor || !mainCamera || !item.element->IsDisplayed()) continue;
        const Vec2 place = Panel::FromScreen(Vec2(mainCamera->WorldToScreen(item.anchor->Position())));
        // The layout's centre is subtracted because the translation moves the element from its
        // laid-out place.
        item.element->SetTranslate(place - item.element->Layout().Center());
    }
}

void FloatingUI::AddFloatingItem(Ref<Object> anchor, Ref<ScreenAsset> visualAsset) {
    // Dropping the anchor's earlier item first keeps the list at one item for each anchor.
    RemoveFloatingItem(anchor);
    const Ref<Element> element = floatingRoot->Add(*visualAsset);
    element->Set(&Style::absolute, true);
    floatingItems.push_back({anchor, element, visualAsset->Name().find("RadialProgress") != std::string::npos});
}

void FloatingUI::RemoveFloatingItem(Ref<Object> anchor) {
    std::erase_if(floatingItems, [&](const FloatingItem& item) {
        if (item.anchor == anchor && item.element) item.element->Remove();
        // The empty ref is what erases an item, so this also clears out items of other anchors
        // whose elements are already gone.
        return !item.element;
    });
}

void FloatingUI::SetVisibility(Ref<Object> anchor, bool visible) {
    if (FloatingItem* item = FindItem(anchor)) item->element->SetDisplay(visible);
}

void FloatingUI::SetChildVisibility(Ref<Object> anchor, std::string_view childElementId, bool visible) {
    if (FloatingItem* item = FindItem(anchor)) item->element->Require(childElementId)->SetDisplay(visible);
}

void FloatingUI::SetChildLabelText(Ref<Object> anchor, std::string_view childElementId, std::string_view text) {
    if (FloatingItem* item = FindItem(anchor)) item->element->Require<Label>(childElementId)->SetText(text);
}

void FloatingUI::SetRadialProgress(Ref<Object> anchor, float progress) {
    if (FloatingItem* item = FindItem(anchor)) item->value = progress;
}

FloatingItem* FloatingUI::FindItem(Ref<Object> anchor) {
    const auto found = std::ranges::find(floatingItems, anchor, &FloatingItem::anchor);
    return found != floatingItems.end() && found->element ? &*found : nullptr;
}

}  // namespace sh
