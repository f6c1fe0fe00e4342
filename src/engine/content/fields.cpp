/*
 * Moves values between `Node` trees and C++ members. `Fields` walks its list of entries, and each
 * entry calls functions for its own type, which lead through the codecs to the readers and writers
 * below. Those can call `ReadValue` and `WriteValue` again for nested parts. Bad input is reported
 * to the `Reader` and reading goes on, so a caller has to look at the problems afterwards. The
 * reader's format decides which spellings are accepted.
 */
#include "engine/content/fields.h"

#include <charconv>

#include "engine/scene/component.h"

#include "engine/content/palette_color.h"

namespace sh {
namespace {

constexpr std::array<const char*, 4> kAxes{"x", "y", "z", "w"};
constexpr std::array<const char*, 4> kChannels{"r", "g", "b", "a"};

template <class Number>
std::optional<Number> ParseNumber(const Node& node, const Reader& reader) {
    // A quoted "5" in a save is a text, so it does not pass as a number; in content it does.
    if (!node.IsScalar() || (node.quoted && reader.IsSave())) return std::nullopt;
    Number number{};
    const char* end = node.text.data() + node.text.size();
    const auto [stop, error] = std::from_chars(node.text.data(), end, number);
    // The whole text must be used up: "12px" stops at "p" and fails, as does "1.5" for an integer.
    // `from_chars` also accepts "inf" and "nan", which the last test turns away.
    if (error != std::errc() || stop != end || !std::isfinite(static_cast<double>(number))) return std::nullopt;
    return number;
}

// For key "speed" and text "fast" this gives "expected a number for 'speed', not 'fast'". List
// items have no key, and lists and maps have no text to quote, so those parts drop out.
void ReportExpected(const Node& node, std::string_view what, Reader& reader) {
    const std::string field = node.key.empty() ? "" : fmt::format(" for '{}'", node.key);
    const std::string found = node.IsScalar() ? fmt::format(", not '{}'", node.text) : "";
    reader.Error(node, fmt::format("expected {}{}{}", what, field, found));
}

/// Saves hold a vector as a map by axis. Content gives a list, or one number for all.
template <class Vector>
void ReadVector(const Node& node, Vector& value, Reader& reader, std::span<const char* const> names = kAxes) {
    const int size = Vector::length();
    if (node.IsMap() && reader.IsSave()) {
        for (int i = 0; i < size; ++i) {
            // An axis that the save lacks keeps the value it had.
            if (const Node* part = node.Find(names[i])) ReadValue(*part, value[i], reader);
        }
    } else if (node.IsList() && std::ssize(node.items) == size) {
        for (int i = 0; i < size; ++i) ReadValue(node.items[i], value[i], reader);
    } else if (const auto all = ParseNumber<float>(node, reader); all && !reader.IsSave()) {
        value = Vector(*all);
    } else {
        ReportExpected(node, fmt::format("a list of {} numbers", size), reader);
    }
}

template <class Vector>
Node WriteVector(const Vector& value, std::span<const char* const> names = kAxes) {
    Node node = Node::Map();
    for (int i = 0; i < Vector::length(); ++i) node.Set(names[i], WriteValue(value[i]));
    return node;
}

void ReadColor(const Node& node, Color& value, Reader& reader) {
    if (reader.IsSave()) {
        // A channel missing from a save becomes 1, whatever `value` held before.
        Vec4 channels(1);
        ReadVector(node, channels, reader, kChannels);
        value = {channels.x, channels.y, channels.z, channels.w};
    } else if (const auto color = Color::Parse(node.text)) {
        value = *color;
    } else if (const auto named = Assets::Find<PaletteColor>(node.text)) {
        value = named->color;
    } else {
        ReportExpected(node, "a colour like \"#RRGGBB\" or a name from the palette", reader);
    }
}

}  // namespace

void Fields::Read(const Node& node, Reader& reader) const {
    // Null is not bare: it acts as a map without entries, so content still hears about its missing
    // required fields.
    const bool isBare = !node.IsMap() && !node.IsNull();
    if (isBare && (reader.IsSave() || entries.empty())) return ReportExpected(node, "a map", reader);

    std::vector<bool> given(entries.size());
    // Viewing the bare node as a span of one lets the same loop serve both forms.
    for (const Node& item : isBare ? std::span(&node, 1) : std::span(node.items)) {
        // A prefab keeps a component's bare value under an empty key, so that it can be merged with others.
        const bool isFirst = isBare || (item.key.empty() && !reader.IsSave());
        const auto entry = isFirst ? entries.begin() : std::ranges::find(entries, item.key, &Entry::name);
        if (entry == entries.end()) {
            if (!reader.IsSave()) reader.Error(item, fmt::format("unknown field '{}'", item.key));
        } else if (!item.IsNull()) {
            entry->operations->read(item, entry->value, reader);
            // Set even when the read reported an error, so that a wrong value is not called
            // missing as well.
            given[entry - entries.begin()] = true;
        }
    }
    for (std::size_t i = 0; i < entries.size() && !reader.IsSave(); ++i) {
        if (entries[i].required && !given[i]) reader.Error(node, fmt::format("missing field '{}'", entries[i].name));
    }
}

// A type without a written form, such as `Ref`, yields a null node here. `Read` skips nulls, so
// such a field keeps its default on loading.
Node Fields::Write() const {
    Node node = Node::Map();
    for (const Entry& entry : entries) node.Set(entry.name, entry.operations->write(entry.value));
    return node;
}

// Entries are paired by position and cast without a check, so both lists must describe the same
// type in the same order. `at` throws if the original has fewer entries, but cannot notice a
// differing type. Copied references still point at the original's targets until `Remap` runs.
void Fields::CopyFrom(const Fields& original) const {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].operations->copy(entries[i].value, original.entries.at(i).value);
    }
}

// Has to follow `CopyFrom`, which would overwrite the new targets. References without a
// counterpart keep their target.
void Fields::Remap(const Counterparts& counterparts) const {
    for (const Entry& entry : entries) entry.operations->remap(entry.value, counterparts);
}

namespace detail {

std::optional<std::int64_t> ReadInteger(const Node& node, std::int64_t min, std::int64_t max, Reader& reader) {
    // Parsed at full width first, so that a narrow type is checked and does not wrap: 300 for a
    // `std::uint8_t` is reported as outside 0 to 255. Text such as "2.5", or a number too big for
    // 64 bits, gets the other message.
    const auto number = ParseNumber<std::int64_t>(node, reader);
    if (number && *number >= min && *number <= max) return number;
    ReportExpected(node, number ? fmt::format("a number from {} to {}", min, max) : "a whole number", reader);
    return std::nullopt;
}

// The index in `names` is the enumeration's number. With the names "", "Low" and "High", content
// "High" gives 2, and an unknown word reports "expected Low | High".
std::optional<int> ReadEnum(const Node& node, std::span<const std::string_view> names, Reader& reader) {
    if (reader.IsSave()) return ReadInteger(node, 0, std::ssize(names) - 1, reader);
    std::string known;
    for (int number = 0; number < std::ssize(names); ++number) {
        // An empty slot is a number without a member; skipping it also keeps an empty text from
        // matching.
        if (names[number].empty()) continue;
        if (names[number] == node.text) return number;
        known += fmt::format("{}{}", known.empty() ? "" : " | ", names[number]);
    }
    ReportExpected(node, known, reader);
    return std::nullopt;
}

bool ExpectList(const Node& node, Reader& reader) {
    if (!node.IsList()) ReportExpected(node, "a list", reader);
    return node.IsList();
}

bool ExpectMap(const Node& node, Reader& reader) {
    if (!node.IsMap()) ReportExpected(node, "a map", reader);
    return node.IsMap();
}

Tracked* ReadReference(const Node& node, bool (*matches)(Tracked&), const std::type_info& type, Reader& reader) {
    if (!node.IsScalar()) {
        ReportExpected(node, "the name of an object", reader);
        return nullptr;
    }
    Object* object = reader.FindObject(node);
    // `FindObject` has already reported a missing object, so null is passed on without a second
    // error.
    if (!object || matches(*object)) return object;
    for (const auto& component : object->Components()) {
        if (matches(*component)) return component.get();
    }
    reader.Error(node, fmt::format("'{}' has no {}", node.text, TypeName(type)));
    return nullptr;
}

void ReportWrongAsset(const Node& node, const std::type_info& type, Reader& reader) {
    reader.Error(node, fmt::format("'{}' is not a {}", node.text, TypeName(type)));
}

template <class T>
void PlainCodec<T>::Read(const Node& node, T& value, Reader& reader) {
    if constexpr (std::is_same_v<T, Node>) {
        value = node;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (node.text != "true" && node.text != "false") return ReportExpected(node, "true or false", reader);
        value = node.text == "true";
    } else if constexpr (std::is_floating_point_v<T>) {
        const auto number = ParseNumber<T>(node, reader);
        if (!number) return ReportExpected(node, "a number", reader);
        value = *number;
    } else if constexpr (std::is_same_v<T, std::string>) {
        // Content may write 5 for a text and gets "5"; a save must have it in quotes.
        if (!node.IsScalar() || (reader.IsSave() && !node.quoted)) return ReportExpected(node, "a text", reader);
        value = node.text;
    } else if constexpr (std::is_same_v<T, Color>) {
        ReadColor(node, value, reader);
    } else {
        ReadVector(node, value, reader);
    }
}

template <class T>
Node PlainCodec<T>::Write(const T& value) {
    if constexpr (std::is_same_v<T, Node>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return Node::Scalar(value ? "true" : "false");
    } else if constexpr (std::is_floating_point_v<T>) {
        // The shortest text that reads back as the same number. JSON has no word for one that is not finite.
        const std::string text = fmt::format("{}", std::isfinite(value) ? value : T{});
        // A whole number gets a fraction, so 3 is written as "3.0", while "1e+20" stays as it is.
        return Node::Scalar(text.find_first_of(".e") == std::string::npos ? text + ".0" : text);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Node::Scalar(value, true);
    } else if constexpr (std::is_same_v<T, Color>) {
        // Uses the channel names that `ReadColor` looks for in a save.
        return WriteVector(Vec4(value.r, value.g, value.b, value.a), kChannels);
    } else {
        return WriteVector(value);
    }
}

// The member bodies are visible only here, so each type that `Codec` hands to `PlainCodec` needs
// its line, or linking fails.
template struct PlainCodec<bool>;
template struct PlainCodec<float>;
template struct PlainCodec<double>;
template struct PlainCodec<std::string>;
template struct PlainCodec<Vec2>;
template struct PlainCodec<Vec3>;
template struct PlainCodec<Vec4>;
template struct PlainCodec<Color>;
template struct PlainCodec<Node>;

}  // namespace detail
}  // namespace sh
