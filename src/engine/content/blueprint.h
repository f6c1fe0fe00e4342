#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/content/arguments.h"

namespace sh {

class ContentFiles;
class Object;

/// A scene or prefab with all prefabs inside it written out, and the knowledge of which name means which object.
class Blueprint {
public:
    /// One object to be.
    struct Part {
        std::string name = "Object";
        Location location;
        Node settings = Node::Map();
        Node components = Node::Map();
        Part* parent = nullptr;
        std::vector<Part*> children;
        Object* built = nullptr;
    };

    /// `objects` is a list of objects as a scene file holds them.
    Blueprint(const Node& objects, ContentFiles& files, Problems& problems);

    /// The parent of the listed objects.
    Part& Root() { return parts.front(); }

    /// The part that a reference in one of the parts' fields leads to, or null. Only an ambiguous name is reported.
    const Part* Resolve(const Node& reference) const;

private:
    using PartsByName = std::map<std::string, std::vector<const Part*>, std::less<>>;

    /// The text of the scene, or of one placing of a prefab.
    struct Scope {
        const Scope* outer = nullptr;
        int depth = 0;
        PartsByName parts;
    };

    /// Where a name was written: on which object, in which text.
    struct Site {
        const Part* part;
        const Scope* scope;
    };

    struct Context {
        Scope& scope;
        const Arguments& arguments;
    };

    void AddChildren(const Node& list, Part& parent, const Context& context);
    void AddRepeated(const Node& object, Part& parent, const Context& context);
    Part* AddObject(const Node& object, Part& parent, const Context& context);
    void Apply(const Node& object, Part& part, const Context& context);
    void PlacePrefab(const Node& name, const Node& given, Part& part, Scope& outer);
    void ApplyToDescendants(const Node& overrides, Part& part, const Context& context);
    void MergeComponent(Node fields, Part& part);
    bool Passes(const Node& object, const Arguments& arguments);
    int AddSite(const Part& part, const Scope& scope);
    const Part* Nearest(const std::vector<const Part*>& candidates, const Part& from, const Node& reference) const;

    ContentFiles& files;
    Problems& problems;
    std::deque<Part> parts;
    std::deque<Scope> scopes;
    std::vector<Site> sites;
    PartsByName allParts;
    bool isEndless = false;
};

}  // namespace sh
