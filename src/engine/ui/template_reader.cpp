/*
 * Expands a template's definition into a tree of ElementPlan. Expand puts the arguments into a
 * copy of the template's root element and passes it to ReadElement, which calls Expand again when
 * the element's type is itself a template. ApplySettings then lays the settings from the place of
 * use over the result and reads the children, which leads back to ReadElement. Errors go to the
 * reader; an element that cannot be read is left out, and its siblings are still read.
 */
#include "engine/ui/template_reader.h"

#include "engine/content/content_files.h"
#include "engine/scene/engine.h"
#include "engine/ui/style_reader.h"

namespace sh {
namespace {

constexpr int kDeepestNesting = 16;

/// The parts of `Type#Name.class.class`.
struct Heading {
    explicit Heading(std::string_view text) {
        // `Button#Buy.big.red` gives the type Button, the name Buy and the classes big and red.
        // Without a type, as in `.row` or `#Title`, it is a Box. A # after the first dot belongs
        // to a class.
        const std::size_t dot = std::min(text.find('.'), text.size());
        const std::size_t hash = std::min(text.find('#'), dot);
        type = hash == 0 ? "Box" : text.substr(0, hash);
        if (hash < dot) name = text.substr(hash + 1, dot - hash - 1);
        classes = SplitNames(text.substr(dot), '.');
    }

    std::string type;
    std::string name;
    std::vector<std::string> classes;
};

void FillInText(std::string& text, const Node& arguments) {
    for (const Node& argument : arguments.items) {
        const std::string mark = "${" + argument.key + "}";
        // The search goes on behind the inserted text, so an argument that contains its own mark
        // does not loop forever.
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + argument.text.size())) {
            text.replace(at, mark.size(), argument.text);
        }
    }
}

void FillIn(Node& node, const Node& arguments) {
    FillInText(node.key, arguments);
    // A text that is just `$name` takes over the argument's whole node, so lists and maps can be
    // passed too. The key is kept because it says which setting the value is for. `${name}`
    // normally finds no argument here and is filled in as text below.
    if (const Node* argument = node.text.starts_with('$') ? arguments.Find(node.text.substr(1)) : nullptr) {
        const std::string key = node.key;
        node = *argument;
        node.key = key;
        return;
    }
    FillInText(node.text, arguments);
    for (Node& item : node.items) FillIn(item, arguments);
}

/// An element's value in its long form: a list is its children, and a plain value goes to `firstKey`.
Node AsMap(const Node& value, const std::string& firstKey) {
    if (value.IsMap()) return value;
    Node map = Node::Map();
    // Keeps the place in the content, so that errors about the new map can still point to it.
    map.location = value.location;
    if (!value.IsNull()) map.Set(value.IsList() ? "children" : firstKey, value);
    return map;
}

// Searches depth first, so the first slot in reading order wins.
ElementPlan* FindSlot(ElementPlan& plan) {
    if (plan.isSlot) return &plan;
    for (ElementPlan& child : plan.children) {
        if (ElementPlan* slot = FindSlot(child)) return slot;
    }
    return nullptr;
}

class TemplateReader {
public:
    explicit TemplateReader(Reader& reader) : reader(reader) {}

    /// Reads a template's one element, taking the template's arguments out of `settings`.
    std::optional<ElementPlan> Expand(const Node& definition, Node& settings) {
        const Node* parameters = definition.Find("params");
        if (!definition.IsMap() || definition.items.size() != (parameters ? 2 : 1)) {
            return Refuse(definition, "a template holds one element, and may have params");
        }
        // Counts templates within templates, not elements. Children given at a place of use are
        // read after Expand has returned, so they do not count as nested in the template that
        // receives them.
        if (depth == kDeepestNesting) return Refuse(definition, "the template contains itself");

        Node arguments = parameters ? *parameters : Node::Map();
        // Settings that name a parameter replace its default and are taken out. The others stay in
        // `settings`, and ReadElement applies them to the template's root.
        std::erase_if(settings.items, [&](const Node& setting) {
            Node* argument = arguments.Find(setting.key);
            if (argument) *argument = setting;
            return argument != nullptr;
        });
        // The params may stand before or after the element. The root is copied, as filling it in
        // must not change the definition that other uses share.
        Node root = &definition.items.front() == parameters ? definition.items.back() : definition.items.front();
        FillIn(root, arguments);

        ++depth;
        std::optional<ElementPlan> plan = ReadElement(root.key, root);
        --depth;
        return plan;
    }

private:
    std::optional<ElementPlan> ReadElement(std::string_view headingText, const Node& value) {
        const Node* condition = value.IsMap() ? value.Find("if") : nullptr;
        // The element is left out without an error, before its type is even looked up. With `if:
        // $price`, a parameter without a value removes the element.
        if (condition && (condition->IsNull() || condition->text == "false")) return std::nullopt;

        const Heading heading(headingText);
        const ElementFactory factory = Elements::Find(heading.type);
        const Node* definition = Engine::Current().Setup().content->Find(ScreenAsset::kFolder, heading.type);
        // A built-in element type takes precedence over a template of the same name.
        if (!factory && !definition) return Refuse(value, "no element type or template is named " + heading.type);

        const Node* parameters = factory ? nullptr : definition->Find("params");
        // If a template's first parameter is `amount`, the short form `Price: 30` sets amount to
        // 30. For built-in types and templates without parameters, the value goes to `text`.
        Node settings = AsMap(value, parameters && !parameters->items.empty() ? parameters->items.front().key : "text");
        std::optional<ElementPlan> plan = factory ? ElementPlan{.factory = factory} : Expand(*definition, settings);
        if (!plan) return std::nullopt;

        if (!heading.name.empty()) plan->name = heading.name;
        // The classes of the place of use add to those of the template, whereas a name replaces
        // the template's.
        plan->classes.insert(plan->classes.end(), heading.classes.begin(), heading.classes.end());
        plan->attributes.location = value.location;
        ApplySettings(settings, *plan);
        return plan;
    }

    void ApplySettings(const Node& settings, ElementPlan& plan) {
        // Only children go into the slot, or into the root if there is none; style and attributes
        // go to the root in either case.
        ElementPlan* inner = FindSlot(plan);
        ElementPlan& slot = inner ? *inner : plan;
        // A slot is used up by the first use of its template, so templates further out do not find
        // it. A `slot` setting can open it again, which hands the inner slot on to the enclosing
        // template.
        slot.isSlot = false;
        for (const Node& setting : settings.items) {
            if (setting.key == "children") {
                ReadChildren(setting, slot);
            } else if (setting.key == "slot") {
                ReadValue(setting, slot.isSlot, reader);
            } else if (setting.key != "if" && !ReadStyleProperty(setting, plan.style, reader)) {
                // Keys that are no style property are kept for the element itself to interpret.
                plan.attributes.Set(setting.key, setting);
            }
        }
    }

    void ReadChildren(const Node& list, ElementPlan& parent) {
        if (!list.IsList() && !list.IsNull()) return reader.Error(list, "expected a list of elements");
        for (const Node& item : list.items) {
            std::optional<ElementPlan> child;
            // An item such as `Box.line` is a heading alone, so it is read with an empty value.
            if (item.IsScalar()) {
                Node nothing;
                nothing.location = item.location;
                child = ReadElement(item.text, nothing);
            } else if (item.IsMap() && item.items.size() == 1) {
                child = ReadElement(item.items.front().key, item.items.front());
            } else {
                reader.Error(item, "expected an element, written Type#Name.class: value");
            }
            // Empty when the element was refused or its `if` ruled it out.
            if (child) parent.children.push_back(std::move(*child));
        }
    }

    std::nullopt_t Refuse(const Node& node, const std::string& message) {
        reader.Error(node, message);
        return std::nullopt;
    }

    Reader& reader;
    int depth = 0;
};

}  // namespace

std::optional<ElementPlan> ReadTemplate(const Node& definition, Reader& reader) {
    // With no arguments given, the parameters keep the values from `params`.
    Node noArguments = Node::Map();
    return TemplateReader(reader).Expand(definition, noArguments);
}

}  // namespace sh
