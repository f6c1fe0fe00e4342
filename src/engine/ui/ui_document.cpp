#include "engine/ui/ui_document.h"

namespace sh {

SH_COMPONENT(UiDocument);

// Not in the destruction step: those of other components may still use the elements.
UiDocument::~UiDocument() {
    if (root) root->Remove();
}

void UiDocument::Describe(Fields& fields) {
    fields.Required("screen", screen).Optional("layer", layer).Optional("order", order);
}

Ref<Element> UiDocument::Root() {
    if (!root) {
        root = Use<Panel>().AddDocument(layer, order);
        root->name = screen->Name() + " document";
        root->SetDisplay(IsLive());
        root->Add(*screen);
    }
    return root;
}

void UiDocument::OnDisable() {
    if (root) root->Hide();
}

}  // namespace sh
