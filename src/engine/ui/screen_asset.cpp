/*
 * Holds either a style rule or an element template, as the asset's name decides. Load parses the
 * definition, Check reports mistakes in a template, and Instantiate builds a new tree from the
 * plan at each call.
 */
#include "engine/ui/screen_asset.h"

#include "engine/core/fault.h"
#include "engine/ui/template_reader.h"

namespace sh {

SH_ASSET(ScreenAsset);

namespace {

// Builds depth first. OnBuilt comes last, so an element finds its attributes read and its children
// complete when it runs.
std::unique_ptr<Element> Build(const ElementPlan& plan, Reader& reader) {
    std::unique_ptr<Element> element = plan.factory();
    element->name = plan.name;
    for (const std::string& styleClass : plan.classes) element->AddClass(styleClass);
    element->Set(plan.style);
    Fields::Of(*element).Read(plan.attributes, reader);
    for (const ElementPlan& child : plan.children) element->Content().Add(Build(child, reader));
    element->OnBuilt();
    return element;
}

/// Reports attributes that the elements' types do not have, and classes that no rule names.
void CheckPlan(const ElementPlan& plan, Reader& reader) {
    // Made only to learn which fields the type has, and dropped again on return.
    const std::unique_ptr<Element> sample = plan.factory();
    Fields::Of(*sample).Read(plan.attributes, reader);
    for (const std::string& styleClass : plan.classes) {
        if (!Use<StyleSheet>().Knows(styleClass)) reader.Error(plan.attributes, "no style rule names ." + styleClass);
    }
    for (const ElementPlan& child : plan.children) CheckPlan(child, reader);
}

}  // namespace

void ScreenAsset::Load(const Node& definition, Reader& reader) {
    // A name that is a selector makes this a rule, and the plan then stays empty.
    if (StyleRule::IsSelector(Name())) {
        rule.emplace(Name(), definition, reader);
    } else {
        plan = ReadTemplate(definition, reader);
    }
}

void ScreenAsset::Check(Problems& problems) {
    Reader reader(Reader::Format::Content, problems);
    if (plan) CheckPlan(*plan, reader);
}

std::unique_ptr<Element> ScreenAsset::Instantiate() const {
    // Reached for a style rule as well as for a template that gave no plan.
    if (!plan) throw Fault(Origin().ToString() + ": " + Name() + " is not a usable template");
    Problems problems;
    Reader reader(Reader::Format::Content, problems);
    std::unique_ptr<Element> element = Build(*plan, reader);
    // The reader collects problems while building goes on. If there are any, the first is thrown
    // and the finished tree is freed.
    if (!problems.Empty()) throw Fault(problems.All().front());
    return element;
}

}  // namespace sh
