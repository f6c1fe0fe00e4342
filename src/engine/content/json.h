#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/content/fields.h"

namespace sh {

/// The text as a tree, or nothing when it is not JSON.
std::optional<Node> ParseJson(std::string_view text);

/// The tree as one compact line.
std::string PrintJson(const Node& node);

/// A described record as JSON: fields in the order described, enumerations as numbers.
template <class Record>
std::string ToJson(const Record& record) {
    return PrintJson(WriteValue(record));
}

/// The value that a tree of saved JSON holds, or nothing when a field has the wrong type or is out of range.
/// Fields that the tree lacks keep their defaults.
template <class Record>
std::optional<Record> ReadSaved(const Node& node) {
    Problems problems;
    Reader reader(Reader::Format::Save, problems);
    Record record{};
    ReadValue(node, record, reader);
    if (!problems.Empty()) return std::nullopt;
    return record;
}

/// The same for a text, which must be a JSON object.
template <class Record>
std::optional<Record> FromJson(std::string_view text) {
    const std::optional<Node> node = ParseJson(text);
    if (!node || !node->IsMap()) return std::nullopt;
    return ReadSaved<Record>(*node);
}

}  // namespace sh
