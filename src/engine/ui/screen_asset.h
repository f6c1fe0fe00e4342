#pragma once

#include <memory>
#include <optional>

#include "engine/content/asset.h"
#include "engine/ui/element.h"
#include "engine/ui/style_sheet.h"

namespace sh {

/// An element as a template describes it, with every template that it uses worked in.
struct ElementPlan {
    ElementFactory factory = nullptr;
    std::string name;
    std::vector<std::string> classes;
    StylePatch style;
    Node attributes = Node::Map();
    bool isSlot = false;
    std::vector<ElementPlan> children;
};

/// An entry of `content/screens/`: a template for a tree of elements or, under a selector, a style rule.
class ScreenAsset : public Asset {
public:
    static constexpr std::string_view kFolder = "screens";

    void Load(const Node& definition, Reader& reader) override;
    void Check(Problems& problems) override;

    /// A new tree of elements. Broken content is a `Fault`.
    std::unique_ptr<Element> Instantiate() const;

    const StyleRule& Rule() const { return rule.value(); }

private:
    std::optional<ElementPlan> plan;
    std::optional<StyleRule> rule;
};

}  // namespace sh
