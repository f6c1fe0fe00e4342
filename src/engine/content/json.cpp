/*
 * Converts JSON text to a `Node` tree and back, keeping the order of keys. Malformed text gives an
 * empty result, not an exception.
 */
#include "engine/content/json.h"

#include <nlohmann/json.hpp>

namespace sh {
namespace {

using Json = nlohmann::ordered_json;

/// No record comes near this; it keeps a damaged file from exhausting the stack.
constexpr int kDeepest = 32;

// Invalid UTF-8 is replaced, where the default handler would throw.
std::string Dump(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Node ToNode(const Json& json) {
    if (json.is_null()) return {};
    // The quoted flag is what later tells the text "5" from the number 5.
    if (json.is_string()) return Node::Scalar(json.get<std::string>(), true);
    if (json.is_primitive()) return Node::Scalar(Dump(json));
    Node node = json.is_array() ? Node::List() : Node::Map();
    for (auto item = json.begin(); item != json.end(); ++item) {
        node.items.push_back(ToNode(*item));
        if (json.is_object()) node.items.back().key = item.key();
    }
    return node;
}

}  // namespace

std::optional<Node> ParseJson(std::string_view text) {
    bool tooDeep = false;
    // Returning false discards the value at hand, and once the limit is passed everything after it
    // too.
    const auto watchDepth = [&](int depth, Json::parse_event_t, Json&) {
        tooDeep = tooDeep || depth > kDeepest;
        return !tooDeep;
    };
    const Json json = Json::parse(text, watchDepth, false);
    // Discarding inner values can leave an outer tree that looks complete, so the flag is tested
    // as well.
    if (json.is_discarded() || tooDeep) return std::nullopt;
    return ToNode(json);
}

std::string PrintJson(const Node& node) {
    if (node.IsNull()) return "null";
    // Unquoted text is printed unchanged, so it must already be a valid JSON word or number.
    if (node.IsScalar()) return node.quoted ? Dump(node.text) : node.text;
    std::string text;
    for (const Node& item : node.items) {
        if (!text.empty()) text += ',';
        if (node.IsMap()) text += Dump(item.key) + ':';
        text += PrintJson(item);
    }
    return node.IsMap() ? '{' + text + '}' : '[' + text + ']';
}

}  // namespace sh
