#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sh {

/// Where a piece of content was written.
struct Location {
    const std::string* file = nullptr;
    int line = 0;

    /// "file:line".
    std::string ToString() const;
};

/// A value read from YAML or JSON: nothing, a scalar, a list or a map that keeps its order.
struct Node {
    enum class Kind { Null, Scalar, List, Map };

    Kind kind = Kind::Null;
    std::string key;  ///< Its name, when it is an entry of a map.
    std::string text;
    bool quoted = false;  ///< The scalar is a text, whatever it looks like.
    std::vector<Node> items;
    Location location;
    int origin = -1;  ///< For a prefab's argument: the placing that wrote it, from where its names are looked up.

    static Node Scalar(std::string text, bool quoted = false);
    static Node List();
    static Node Map();

    bool IsNull() const { return kind == Kind::Null; }
    bool IsScalar() const { return kind == Kind::Scalar; }
    bool IsList() const { return kind == Kind::List; }
    bool IsMap() const { return kind == Kind::Map; }

    /// The entry of a map, or null.
    const Node* Find(std::string_view name) const;
    Node* Find(std::string_view name);

    /// Adds an entry to a map, or replaces the one of that name.
    void Set(std::string name, Node value);
};

}  // namespace sh
