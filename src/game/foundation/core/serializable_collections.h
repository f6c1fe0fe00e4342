/*
 * Lets one collection type read two forms, chosen by `reader.IsSave()`: the plain one of content
 * and the wrapped one of saves. Writing knows only the wrapped form. Both templates derive from
 * the container they extend, so other code uses them like the standard one, and both pass through
 * temporary vectors to reach the saved form.
 */
#pragma once

#include <fmt/core.h>

#include <map>
#include <set>
#include <vector>

#include "engine/content/fields.h"

// Standard collections with the form that save files give them. Content writes them as plain lists and maps.
namespace sh {

/// A map that is saved as `{"keys":[...],"values":[...]}`.
template <class Key, class Value>
struct SerializableDictionary : std::map<Key, Value> {
    using std::map<Key, Value>::map;

    void Read(const Node& node, Reader& reader) {
        if (!reader.IsSave()) return ReadValue<std::map<Key, Value>>(node, *this, reader);
        // Cleared first, so that a node of the wrong form, or lists of unequal length, leave an
        // empty map and no old entries.
        this->clear();
        if (!detail::ExpectMap(node, reader)) return;
        Lists lists;
        ReadValue(node, lists, reader);
        if (lists.keys.size() != lists.values.size()) {
            return reader.Error(node, fmt::format("there are {} keys and {} values after deserialization. Make sure "
                                                  "that both key and value types are serializable.",
                                                  lists.keys.size(), lists.values.size()));
        }
        // Entry i of one list belongs to entry i of the other. A repeated key stops the reading,
        // and the pairs before it stay.
        for (std::size_t i = 0; i < lists.keys.size(); ++i) {
            if (!this->emplace(lists.keys[i], lists.values[i]).second) return reader.Error(node, "a key occurs twice");
        }
    }

    Node Write() const {
        Lists lists;
        for (const auto& [key, value] : *this) {
            lists.keys.push_back(key);
            lists.values.push_back(value);
        }
        return WriteValue(lists);
    }

private:
    struct Lists {
        std::vector<Key> keys;
        std::vector<Value> values;

        void Describe(Fields& fields) { fields.Optional("keys", keys).Optional("values", values); }
    };
};

/// A list or set that is saved as `{"values":[...]}`.
template <class Collection>
struct SerializableValues : Collection {
    using Collection::Collection;

    // A save node that is not a map leaves the collection as it was, while one without `values`
    // empties it.
    void Read(const Node& node, Reader& reader) {
        if (reader.IsSave() && !detail::ExpectMap(node, reader)) return;
        List values;
        if (const Node* list = reader.IsSave() ? node.Find("values") : &node) ReadValue(*list, values, reader);
        *this = SerializableValues(values.begin(), values.end());
    }

    Node Write() const {
        Node node = Node::Map();
        node.Set("values", WriteValue(List(this->begin(), this->end())));
        return node;
    }

private:
    using List = std::vector<typename Collection::value_type>;
};

template <class Value>
using SerializableList = SerializableValues<std::vector<Value>>;

// Repeated values collapse into one without an error, and are written in ascending order.
template <class Value>
using SerializableHashSet = SerializableValues<std::set<Value>>;

}  // namespace sh
