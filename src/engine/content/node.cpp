/*
 * Builds, searches and extends the nodes of a content or save tree.
 */
#include "engine/content/node.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

namespace sh {

std::string Location::ToString() const {
    return fmt::format("{}:{}", file ? *file : "(no file)", line);
}

Node Node::Scalar(std::string text, bool quoted) {
    return {.kind = Kind::Scalar, .text = std::move(text), .quoted = quoted};
}

Node Node::List() {
    return {.kind = Kind::List};
}

Node Node::Map() {
    return {.kind = Kind::Map};
}

// A linear search that gives the first match. The pointer is good only until `items` changes.
const Node* Node::Find(std::string_view name) const {
    if (!IsMap()) return nullptr;
    const auto found = std::ranges::find(items, name, &Node::key);
    return found == items.end() ? nullptr : &*found;
}

Node* Node::Find(std::string_view name) {
    return const_cast<Node*>(std::as_const(*this).Find(name));
}

void Node::Set(std::string name, Node value) {
    // The key is set first because replacing an entry overwrites the whole node, key included. The
    // entry keeps its place in the order.
    value.key = std::move(name);
    if (Node* entry = Find(value.key)) {
        *entry = std::move(value);
    } else {
        items.push_back(std::move(value));
    }
}

}  // namespace sh
