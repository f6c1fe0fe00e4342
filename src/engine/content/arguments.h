#pragma once

#include "engine/content/node.h"
#include "engine/content/reader.h"

namespace sh {

/// The values that a template's `$names` stand for. docs/content.md describes the notation.
class Arguments {
public:
    void Set(std::string name, Node value) { values.Set(std::move(name), std::move(value)); }

    /// A copy of `node` with arguments put in and arithmetic worked out. Texts that were written in `node` itself get
    /// `origin`; those from arguments keep theirs.
    Node Apply(const Node& node, Problems& problems, int origin = -1) const;

    /// What `if` takes for true.
    static bool IsTrue(const Node& value);

private:
    friend class Arithmetic;

    /// Reads "name", "name.key" or "name[2]" off the front of `text`; null, and reported, when there is no such value.
    const Node* Take(std::string_view& text, const Location& where, Problems& problems) const;
    Node ApplyToScalar(const Node& node, Problems& problems, int origin) const;
    std::string Interpolate(const Node& node, Problems& problems) const;

    Node values = Node::Map();
};

}  // namespace sh
