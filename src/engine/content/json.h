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

/// The record that the text holds, or nothing when it is not a JSON object or a field has the wrong type or is out of
/// range. Fields that the text lacks keep their defaults.
template <class Record>
std::optional<Record> FromJson(std::string_view text) {
    const std::optional<Node> node = ParseJson(text);
    if (!node || !node->IsMap()) return std::nullopt;
    Problems problems;
    Reader reader(Reader::Format::Save, problems);
    Record record{};
    ReadValue(*node, record, reader);
    if (!problems.Empty()) return std::nullopt;
    return record;
}

}  // namespace sh
