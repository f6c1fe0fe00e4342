/*
 * Turns authored nodes into dormant objects in two passes. The constructor builds the whole object
 * tree from the blueprint, with default-valued components, and remembers each component beside its
 * node. ReadFields, called afterwards, fills in the fields. The split lets a field name an object
 * that stands later in the list, because FindObject can then resolve it to what was built.
 */
#include "engine/scene/scene_builder.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_tree.h"

namespace sh {

SceneBuilder::SceneBuilder(const Node& objects, Object& parent, Problems& problems, Strangers strangers)
    : Reader(Format::Content, problems),
      blueprint(objects, *Engine::Current().Setup().content, problems),
      strangers(strangers) {
    for (Blueprint::Part* part : blueprint.Root().children) Build(*part, parent);
}

Node SceneBuilder::Placing(const std::string& prefab, const Location& where) {
    const Node name{.kind = Node::Kind::Scalar, .key = "prefab", .text = prefab, .location = where};
    const Node object{.kind = Node::Kind::Map, .items = {name}, .location = where};
    return {.kind = Node::Kind::List, .items = {object}, .location = where};
}

void SceneBuilder::Build(Blueprint::Part& part, Object& parent) {
    Object& object = Engine::Current().Tree().NewObject(part.name, parent);
    part.built = &object;
    object.origin = part.location;
    ReadSettings(part.settings, object);

    for (const Node& fields : part.components.items) {
        const ComponentFactory factory = Components::Find(fields.key);
        if (!factory) {
            Error(fields, fmt::format("unknown component '{}'", fields.key));
            continue;
        }
        object.Attach(factory(), factory);
        object.components.back()->origin = fields.location;
        // Points into the part's own nodes, so the blueprint has to stay alive and unchanged until
        // ReadFields has run.
        unread.emplace_back(object.components.back().get(), &fields);
    }
    for (Blueprint::Part* child : part.children) Build(*child, object);
}

void SceneBuilder::ReadSettings(const Node& settings, Object& object) {
    Node turn;
    Fields()
        .Optional("at", object.local.position)
        .Optional("turn", turn)
        .Optional("scale", object.local.scale)
        .Optional("active", object.activeSelf)
        .Optional("tag", object.tag)
        .Optional("layer", object.layer)
        .Read(settings, *this);

    // A lone number turns about y, so 90 becomes (0, 90, 0); otherwise all three angles are read,
    // and a null node leaves them at zero.
    Vec3 degrees(0);
    if (turn.IsScalar()) {
        ReadValue(turn, degrees.y, *this);
    } else if (!turn.IsNull()) {
        ReadValue(turn, degrees, *this);
    }
    object.local.rotation = FromEuler(degrees);
}

void SceneBuilder::ReadFields() {
    for (const auto& [component, node] : unread) {
        Fields::Of(*component).Optional("enabled", component->enabled).Read(*node, *this);
    }
}

Object* SceneBuilder::FindObject(const Node& name) {
    if (const Blueprint::Part* part = blueprint.Resolve(name); part && part->built) return part->built;
    // Under Ignore an unresolved name gives null without reaching the base lookup, except for one
    // that starts with "prefab:".
    if (strangers == Strangers::Ignore && !name.text.starts_with("prefab:")) return nullptr;
    return Reader::FindObject(name);
}

}  // namespace sh
