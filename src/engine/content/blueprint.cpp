/*
 * Expands a list of object nodes into a tree of parts, with prefabs, repeats, conditions and
 * overrides worked out, and afterwards resolves names to parts. The constructor recurses through
 * the list: AddObject makes a part and Apply fills it, perhaps from a prefab, which opens a new
 * scope for names. Texts that Apply fills in carry an index into `sites`, from which Resolve
 * learns where to start searching. Parts and scopes live in deques because pointers to them are
 * kept while more are added.
 */
#include "engine/content/blueprint.h"

#include <fmt/core.h>

#include <cctype>

#include "engine/content/content_files.h"
#include "engine/content/fields.h"

namespace sh {
namespace {

using Part = Blueprint::Part;

// The scene's own text has depth 0, so 24 levels of prefabs fit and the next is refused.
constexpr int kDeepestNesting = 24;
constexpr int kMostRepeats = 1000;

/// The keys of an object that say how to expand it, and are not settings of the object.
bool IsDirective(std::string_view key) {
    constexpr std::array kDirectives{"prefab", "with", "params", "if", "unless", "repeat", "step"};
    return std::ranges::find(kDirectives, key) != kDirectives.end();
}

// Cuts the first segment and its slash off `path`: "Arm/Hand" gives "Arm" and leaves "Hand". The
// `min` is for the last segment, which has no slash behind it.
std::string_view TakeSegment(std::string_view& path) {
    const std::string_view segment = path.substr(0, path.find('/'));
    path.remove_prefix(std::min(path.size(), segment.size() + 1));
    return segment;
}

// Searches breadth first, so a child is found before a grandchild of the same name. The loop goes
// by index because the queue grows under it.
Part* NearestBelow(const Part& part, std::string_view name) {
    std::vector<Part*> queue = part.children;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Part* candidate = queue[i];
        if (candidate->name == name) return candidate;
        queue.insert(queue.end(), candidate->children.begin(), candidate->children.end());
    }
    return nullptr;
}

// Here `.` stays, `..` goes to the parent, and any other segment jumps to the nearest descendant
// of that name, which need not be a direct child. An empty path gives `part` itself; a step that
// leads nowhere gives null.
template <class SomePart>
SomePart* Follow(SomePart* part, std::string_view path) {
    while (part && !path.empty()) {
        const std::string_view segment = TakeSegment(path);
        if (segment != ".") part = segment == ".." ? part->parent : NearestBelow(*part, segment);
    }
    return part;
}

// A part counts as within itself.
bool IsWithin(const Part* part, const Part* ancestor) {
    while (part && part != ancestor) part = part->parent;
    return part != nullptr;
}

template <class T>
T ValueOf(const Node& node, Problems& problems) {
    Reader reader(Reader::Format::Content, problems);
    T value{};
    if (!node.IsNull()) ReadValue(node, value, reader);
    return value;
}

// Adds to the position that the object or its prefab has already set; without `at`, the offset
// becomes the position.
void MoveBy(Part& part, Vec3 offset, Problems& problems) {
    const Node* at = part.settings.Find("at");
    const Vec3 position = (at ? ValueOf<Vec3>(*at, problems) : Vec3(0)) + offset;
    part.settings.Set("at", WriteValue(std::vector{position.x, position.y, position.z}));
}

}  // namespace

Blueprint::Blueprint(const Node& objects, ContentFiles& files, Problems& problems) : files(files), problems(problems) {
    AddChildren(objects, parts.emplace_back(), {scopes.emplace_back(), Arguments()});
    // Names can change for as long as parts are being filled in, so this index is built last.
    for (const Part& part : parts) allParts[part.name].push_back(&part);
}

void Blueprint::AddChildren(const Node& list, Part& parent, const Context& context) {
    if (!list.IsList()) return problems.Add(list.location, "expected a list of objects");
    for (const Node& object : list.items) {
        if (!object.IsMap()) {
            problems.Add(object.location, "expected an object");
        } else if (object.Find("repeat")) {
            AddRepeated(object, parent, context);
        } else {
            AddObject(object, parent, context);
        }
    }
}

void Blueprint::AddRepeated(const Node& object, Part& parent, const Context& context) {
    // The copies do not exist yet, so names written in a repeated list are looked up from the
    // parent.
    const Node repeat = context.arguments.Apply(*object.Find("repeat"), problems, AddSite(parent, context.scope));
    const int count = repeat.IsList() ? static_cast<int>(repeat.items.size()) : ValueOf<int>(repeat, problems);
    if (count > kMostRepeats) return problems.Add(repeat.location, "too many repeats");
    const Node* step = object.Find("step");

    Arguments arguments = context.arguments;
    for (int i = 0; i < count; ++i) {
        arguments.Set("i", WriteValue(i));
        if (repeat.IsList()) arguments.Set("it", repeat.items[i]);
        Part* part = AddObject(object, parent, {context.scope, arguments});
        if (!part || !step) continue;
        // With a step of 2 along x, the copy with `i` = 2 moves by 4. A copy that its condition
        // drops still uses up its index and leaves a gap. `step` is worked out anew for each copy,
        // so it may use `i` and `it`.
        MoveBy(*part, ValueOf<Vec3>(arguments.Apply(*step, problems), problems) * static_cast<float>(i), problems);
    }
}

Part* Blueprint::AddObject(const Node& object, Part& parent, const Context& context) {
    if (!Passes(object, context.arguments)) return nullptr;
    Part& part = parts.emplace_back();
    part.location = object.location;
    part.parent = &parent;
    parent.children.push_back(&part);
    Apply(object, part, context);
    // Listed only now, because Apply may have changed the name.
    context.scope.parts[part.name].push_back(&part);
    return &part;
}

bool Blueprint::Passes(const Node& object, const Arguments& arguments) {
    const Node* condition = object.Find("if");
    const Node* exception = object.Find("unless");
    return (!condition || Arguments::IsTrue(arguments.Apply(*condition, problems))) &&
           (!exception || !Arguments::IsTrue(arguments.Apply(*exception, problems)));
}

// The order decides what wins: the prefab goes in first, the object's own entries are laid over
// it, and `set` comes last, when the children it reaches into exist. It can run several times on
// one part: for the prefab's definition, for the object, and for overrides from further out.
void Blueprint::Apply(const Node& object, Part& part, const Context& context) {
    const int site = AddSite(part, context.scope);
    const auto filledIn = [&](const Node& node) { return context.arguments.Apply(node, problems, site); };

    if (const Node* prefab = object.Find("prefab")) {
        const Node* with = object.Find("with");
        PlacePrefab(filledIn(*prefab), with ? filledIn(*with) : Node::Map(), part, context.scope);
    }
    for (const Node& entry : object.items) {
        if (IsDirective(entry.key) || entry.key == "set") continue;
        if (entry.key == "children") {
            AddChildren(entry, part, context);
        } else if (entry.key == "name") {
            if (const Node name = filledIn(entry); !name.IsNull()) part.name = name.text;
        } else if (!std::isupper(static_cast<unsigned char>(entry.key[0]))) {
            part.settings.Set(entry.key, filledIn(entry));
        } else if (Passes(entry, context.arguments)) {
            // Keys with a capital first letter are components, and can have an `if` or `unless` of
            // their own.
            MergeComponent(filledIn(entry), part);
        }
    }
    if (const Node* overrides = object.Find("set")) ApplyToDescendants(*overrides, part, context);
}

// The prefab's outermost object becomes `part` itself, not a child of it. Each placing gets its
// own scope, so that two placings of one prefab keep their names apart.
void Blueprint::PlacePrefab(const Node& name, const Node& given, Part& part, Scope& outer) {
    const Node* definition = files.Find("prefabs", name.text);
    if (!definition) return problems.Add(name.location, fmt::format("no prefab is named '{}'", name.text));
    if (!definition->IsMap()) return problems.Add(definition->location, "expected an object");
    // Once is enough to say: a prefab that holds itself twice would double at every level.
    if (isEndless || outer.depth >= kDeepestNesting) {
        if (std::exchange(isEndless, true)) return;
        return problems.Add(name.location, fmt::format("prefab '{}' contains itself", name.text));
    }

    Scope& scope = scopes.emplace_back(&outer, outer.depth + 1);
    const int site = AddSite(part, scope);
    const Node* params = definition->Find("params");
    // An unknown argument is reported, but the prefab is still placed.
    for (const Node& argument : given.items) {
        if (params && params->Find(argument.key)) continue;
        problems.Add(argument.location, fmt::format("prefab '{}' has no parameter '{}'", name.text, argument.key));
    }

    Arguments arguments;
    for (const Node& param : params ? std::span(params->items) : std::span<const Node>()) {
        // An argument that is given as null counts as left out, so the default or the "required"
        // check applies.
        if (const Node* argument = given.Find(param.key); argument && !argument->IsNull()) {
            arguments.Set(param.key, *argument);
        } else if (param.text == "required") {
            return problems.Add(name.location, fmt::format("prefab '{}' needs '{}'", name.text, param.key));
        } else {
            // Defaults are worked out in order and can use the parameters before them: after `w:
            // 4`, a default of `$w` gives 4. Names in a default are looked up from inside the
            // prefab, while those in a given argument keep the site where they were written.
            arguments.Set(param.key, arguments.Apply(param, problems, site));
        }
    }

    Apply(*definition, part, {scope, arguments});
    if (!definition->Find("name")) part.name = name.text;
    // In its own text, the prefab's outermost object also answers to the prefab's name, whatever
    // the part is called in the end.
    scope.parts[name.text].push_back(&part);
}

// Each key is a path from `part`. The new values keep the context of the text that holds the
// `set`, so their names are looked up there and not in the prefab they change.
void Blueprint::ApplyToDescendants(const Node& overrides, Part& part, const Context& context) {
    for (const Node& entry : overrides.items) {
        Part* target = Follow(&part, entry.key);
        if (!target || !entry.IsMap()) {
            problems.Add(entry.location, fmt::format("cannot set '{}': expected an object inside this one", entry.key));
        } else if (Passes(entry, context.arguments)) {
            Apply(entry, *target, context);
        }
    }
}

// Merges field by field: {a: 1, b: 2} followed by {b: 3} gives {a: 1, b: 3}. A null value adds no
// fields, but the component is still there.
void Blueprint::MergeComponent(Node fields, Part& part) {
    if (!part.components.Find(fields.key)) {
        part.components.Set(fields.key, {.kind = Node::Kind::Map, .location = fields.location});
    }
    Node& merged = *part.components.Find(fields.key);
    const auto put = [&merged](Node field) {
        std::erase_if(merged.items, [&](const Node& old) { return old.key == field.key; });
        merged.items.push_back(std::move(field));
    };

    if (fields.IsMap()) {
        for (Node& field : fields.items) {
            if (field.key != "if" && field.key != "unless") put(std::move(field));
        }
    } else if (!fields.IsNull()) {
        // A single value instead of a map is kept as a field with an empty key, so a later single
        // value replaces it.
        fields.key.clear();
        put(std::move(fields));
    }
}

int Blueprint::AddSite(const Part& part, const Scope& scope) {
    sites.push_back({&part, &scope});
    return static_cast<int>(sites.size()) - 1;
}

// Only the first segment is looked up by scope, from the innermost outwards and at last among all
// parts. The first scope that knows it decides: when the rest of the path fails there, no outer
// scope is tried.
const Part* Blueprint::Resolve(const Node& reference) const {
    if (reference.origin < 0) return nullptr;
    const Site& site = sites[reference.origin];
    if (reference.text.starts_with('.')) return Follow(site.part, reference.text);

    std::string_view path = reference.text;
    const std::string_view first = TakeSegment(path);
    for (const Scope* scope = site.scope;; scope = scope->outer) {
        const PartsByName& known = scope ? scope->parts : allParts;
        if (const auto found = known.find(first); found != known.end()) {
            return Follow(Nearest(found->second, *site.part, reference), path);
        }
        if (!scope) return nullptr;
    }
}

// Widens the search from `from` to its parent and onwards, and stops at the first level with a
// candidate in it. If that level holds several, this is reported and the one listed first is still
// returned.
const Part* Blueprint::Nearest(const std::vector<const Part*>& candidates, const Part& from,
                               const Node& reference) const {
    for (const Part* around = &from; around; around = around->parent) {
        const auto isNear = [around](const Part* candidate) { return IsWithin(candidate, around); };
        const auto nearest = std::ranges::find_if(candidates, isNear);
        if (nearest == candidates.end()) continue;
        if (std::any_of(nearest + 1, candidates.end(), isNear)) {
            problems.Add(reference.location, fmt::format("more than one object could be '{}'", reference.text));
        }
        return *nearest;
    }
    return nullptr;
}

}  // namespace sh
