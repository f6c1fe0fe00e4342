/*
 * Collects the elements named in its two lists at the start, and hands each list to a routine of
 * its own. One routine updates its elements again and again with a pause between rounds, the other
 * initializes its elements once. Both keep refs across a wait, so they have to allow for elements
 * that vanish meanwhile.
 */
#include "game/foundation/views/element_manager.h"

#include "engine/ui/ui_document.h"

namespace sh {

SH_COMPONENT(ElementManager);

void ElementManager::Describe(Fields& fields) {
    fields.Optional("uiDocument", uiDocument).Optional("initElementNames", initElementNames);
    fields.Optional("updateElementNames", updateElementNames).Optional("updateInterval", updateInterval);
}

template <class T>
std::vector<Ref<T>> ElementManager::FindNamed(const std::vector<std::string>& names) const {
    Element& root = uiDocument ? *uiDocument->Root() : Use<Panel>().Root();
    std::vector<Ref<T>> found;
    for (const std::string& name : names) {
        root.Require<T>(name);
        for (const Ref<T>& element : root.FindAll<T>()) {
            // Elements that share a name are all taken, and a name listed twice adds its elements
            // twice.
            if (element->name == name) found.push_back(element);
        }
    }
    return found;
}

void ElementManager::OnStart() {
    Run(KeepUpdating(FindNamed<UpdatedVisualElement>(updateElementNames)));
    Run(InitAtEndOfFrame(FindNamed<InitVisualElement>(initElementNames)));
}

Routine ElementManager::KeepUpdating(std::vector<Ref<UpdatedVisualElement>> updatedElements) {
    while (!updatedElements.empty()) {
        for (const auto& element : updatedElements) element->UpdateInGame();
        co_await Seconds(updateInterval);
        // Elements that went away during the wait are dropped before the next round uses them;
        // once none is left, the routine ends.
        std::erase(updatedElements, nullptr);
    }
}

Routine ElementManager::InitAtEndOfFrame(std::vector<Ref<InitVisualElement>> initElements) {
    co_await EndOfFrame();
    for (const auto& element : initElements) {
        if (element) element->InitInGame();
    }
}

}  // namespace sh
