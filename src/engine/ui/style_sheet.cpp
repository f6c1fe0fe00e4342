/*
 * Parses selectors into rules, indexes the rules by class and applies those that fit an element.
 * The StyleSheet copies its rules out of the screen assets when it is built, so those assets must
 * be available by then. Apply looks only at rules filed under the element's own classes and lets
 * Matches check the rest of the selector.
 */
#include "engine/ui/style_sheet.h"

#include <algorithm>

#include "engine/ui/screen_asset.h"
#include "engine/ui/style_reader.h"

namespace sh {

std::vector<std::string> SplitNames(std::string_view text, char separator) {
    std::vector<std::string> names;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(separator), text.size());
        if (end > 0) names.emplace_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return names;
}

StyleRule::StyleRule(std::string_view selector, const Node& definition, Reader& reader) {
    // `.row.disabled .price` becomes the steps {row, disabled} and {price}, with a class count of
    // 3.
    for (const std::string& step : SplitNames(selector, ' ')) {
        steps.push_back(SplitNames(step, '.'));
        classCount += static_cast<int>(steps.back().size());
        if (!IsSelector(step) || steps.back().empty()) reader.Error(definition, "a selector is made of .classes only");
    }
    if (!definition.IsMap()) reader.Error(definition, "expected a map of style properties");
    for (const Node& entry : definition.items) {
        if (!ReadStyleProperty(entry, properties, reader)) reader.Error(entry, "unknown style property " + entry.key);
    }
}

bool StyleRule::Matches(const Element& element) const {
    const auto fits = [](const Element& candidate, const std::vector<std::string>& classes) {
        return std::ranges::all_of(classes, [&](const std::string& name) { return candidate.HasClass(name); });
    };
    auto step = steps.rbegin();
    if (!fits(element, *step++)) return false;
    for (const Element* above = element.Parent(); above && step != steps.rend(); above = above->Parent()) {
        // Taking the nearest ancestor that fits is enough: it leaves the most ancestors for the
        // steps further out, so no other choice could match where this one fails.
        if (fits(*above, *step)) ++step;
    }
    return step == steps.rend();
}

StyleSheet::StyleSheet() {
    for (const std::string& name : Assets::Names(ScreenAsset::kFolder)) {
        if (!StyleRule::IsSelector(name)) continue;
        const StyleRule& rule = Assets::Find<ScreenAsset>(name)->Rule();
        for (const auto& step : rule.steps) {
            // Creates an entry even for a class that only ancestors need, so that Knows finds it
            // too.
            for (const std::string& styleClass : step) rulesByClass[styleClass];
        }
        if (!rule.steps.back().empty()) rulesByClass[rule.steps.back().back()].push_back(rule);
    }
}

void StyleSheet::Apply(const Element& element, Style& style) const {
    // Rules that name more classes come later and override the others. Equal counts keep the order
    // of insertion: first by the element's classes, then by the order in which the rules were
    // loaded.
    std::multimap<int, const StyleRule*> matching;
    for (const std::string& styleClass : element.Classes()) {
        const auto candidates = rulesByClass.find(styleClass);
        if (candidates == rulesByClass.end()) continue;
        for (const StyleRule& rule : candidates->second) {
            if (rule.Matches(element)) matching.emplace(rule.classCount, &rule);
        }
    }
    for (const auto& [strength, rule] : matching) rule->properties.ApplyTo(style);
}

}  // namespace sh
