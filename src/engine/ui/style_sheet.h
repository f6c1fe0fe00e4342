#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/content/reader.h"
#include "engine/scene/system.h"
#include "engine/ui/style.h"

namespace sh {

class Element;

/// Properties for the elements that a selector such as `.row.disabled .price` matches.
class StyleRule {
public:
    static bool IsSelector(std::string_view name) { return name.starts_with('.'); }

    StyleRule(std::string_view selector, const Node& definition, Reader& reader);

    bool Matches(const Element& element) const;

    /// The classes that it asks of an element's ancestors, outermost first, and then of the element.
    std::vector<std::vector<std::string>> steps;
    int classCount = 0;
    StylePatch properties;
};

/// All the style rules of the content.
class StyleSheet : public System {
public:
    StyleSheet();

    /// Lays the rules that match an element over `style`, the weakest first.
    void Apply(const Element& element, Style& style) const;

    /// Whether any rule names the class.
    bool Knows(std::string_view styleClass) const { return rulesByClass.contains(styleClass); }

private:
    /// Each rule stands under the last class that it names.
    std::map<std::string, std::vector<StyleRule>, std::less<>> rulesByClass;
};

/// The parts of a text between one separator and the next, without the empty ones.
std::vector<std::string> SplitNames(std::string_view text, char separator);

}  // namespace sh
