#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/element.h"

namespace sh {

class UiDocument;

/// An element that needs the running game before it can set itself up.
class InitVisualElement : public Element {
public:
    virtual void InitInGame() = 0;
};

/// An element that refreshes itself at intervals.
class UpdatedVisualElement : public Element {
public:
    virtual void UpdateInGame() = 0;
};

/// Starts the `InitVisualElement`s of the given names at the end of the first frame, and keeps the
/// `UpdatedVisualElement`s updated.
class ElementManager : public Component {
public:
    Ref<UiDocument> uiDocument;  ///< Without one, the elements are looked for in all documents.
    std::vector<std::string> initElementNames;
    std::vector<std::string> updateElementNames;
    float updateInterval = 1;

    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    template <class T>
    std::vector<Ref<T>> FindNamed(const std::vector<std::string>& names) const;
    Routine KeepUpdating(std::vector<Ref<UpdatedVisualElement>> updatedElements);
    Routine InitAtEndOfFrame(std::vector<Ref<InitVisualElement>> initElements);
};

}  // namespace sh
