#pragma once

#include <utility>
#include <vector>

#include "engine/content/blueprint.h"
#include "engine/scene/component.h"

namespace sh {

/// Turns a list of authored objects into real ones. No step of theirs runs.
class SceneBuilder final : private Reader {
public:
    /// What to make of a name that the list does not hold.
    enum class Strangers { Error, Ignore };

    /// Makes the objects and their components under `parent`, with default fields.
    SceneBuilder(const Node& objects, Object& parent, Problems& problems, Strangers strangers = Strangers::Error);

    /// A list that holds one placing of a prefab.
    static Node Placing(const std::string& prefab, const Location& where);

    void ReadFields();

private:
    void Build(Blueprint::Part& part, Object& parent);
    void ReadSettings(const Node& settings, Object& object);
    Object* FindObject(const Node& name) override;

    Blueprint blueprint;
    Strangers strangers;
    std::vector<std::pair<Component*, const Node*>> unread;
};

}  // namespace sh
