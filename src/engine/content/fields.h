#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/node.h"
#include "engine/content/reader.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace sh {

/// While cloning: maps each original object and component to its copy.
class Counterparts;

/// How a type is read, written and cloned. Ready for bool, numbers, text, enumerations, vectors, `Color`, `Ref`, `Node`
/// (kept as written), `std::vector`, `std::array`, `std::optional`, `std::map` (content only) and every type with a
/// `Describe(Fields&)`. A type with a form of its own has the members `void Read(const Node&, Reader&)` and, if it is
/// saved, `Node Write() const`.
template <class T>
struct Codec;

template <class T>
void ReadValue(const Node& node, T& value, Reader& reader) {
    Codec<T>::Read(node, value, reader);
}

/// The value in the form that saves use.
template <class T>
Node WriteValue(const T& value) {
    if constexpr (requires { Codec<T>::Write(value); }) {
        return Codec<T>::Write(value);
    } else {
        return {};
    }
}

/// Points the references in a copied value at the copies of their targets.
template <class T>
void RemapValue(T& value, const Counterparts& counterparts) {
    if constexpr (requires { Codec<T>::Remap(value, counterparts); }) Codec<T>::Remap(value, counterparts);
}

/// The authored or saved fields of one thing. Loading, checking, cloning and saving all work from this one list:
///
///     void Describe(Fields& fields) override { fields.Required("output", output).Optional("interval", interval); }
///
/// Name members, always the same ones in the same order, after calling the base class's `Describe`. Where content gives
/// a bare value in place of a map, it goes to the first field. The target type of a described `Ref` must be complete.
class Fields {
public:
    template <class T>
    Fields& Required(const char* name, T& value) {
        entries.push_back({name, &value, &kOperations<T>, true});
        return *this;
    }

    template <class T>
    Fields& Optional(const char* name, T& value) {
        entries.push_back({name, &value, &kOperations<T>, false});
        return *this;
    }

    template <class T>
    static Fields Of(T& described) {
        Fields fields;
        described.Describe(fields);
        return fields;
    }

    void Read(const Node& node, Reader& reader) const;
    Node Write() const;
    void CopyFrom(const Fields& original) const;
    void Remap(const Counterparts& counterparts) const;

private:
    struct Operations {
        void (*read)(const Node&, void*, Reader&);
        Node (*write)(const void*);
        void (*copy)(void*, const void*);
        void (*remap)(void*, const Counterparts&);
    };

    struct Entry {
        const char* name;
        void* value;
        const Operations* operations;
        bool required;
    };

    template <class T>
    static constexpr Operations kOperations{
        [](const Node& node, void* value, Reader& reader) { ReadValue(node, *static_cast<T*>(value), reader); },
        [](const void* value) { return WriteValue(*static_cast<const T*>(value)); },
        [](void* value, const void* original) { *static_cast<T*>(value) = *static_cast<const T*>(original); },
        [](void* value, const Counterparts& counterparts) { RemapValue(*static_cast<T*>(value), counterparts); },
    };

    std::vector<Entry> entries;
};

namespace detail {

std::optional<std::int64_t> ReadInteger(const Node& node, std::int64_t min, std::int64_t max, Reader& reader);
std::optional<int> ReadEnum(const Node& node, std::span<const std::string_view> names, Reader& reader);
bool ExpectList(const Node& node, Reader& reader);
bool ExpectMap(const Node& node, Reader& reader);

/// The named object itself when `matches` accepts it, else the first of its components that it accepts.
Tracked* ReadReference(const Node& node, bool (*matches)(Tracked&), const std::type_info& type, Reader& reader);
void ReportWrongAsset(const Node& node, const std::type_info& type, Reader& reader);
Tracked* CounterpartOf(LifeId original, const Counterparts& counterparts);

template <class T>
struct PlainCodec {
    static void Read(const Node& node, T& value, Reader& reader);
    static Node Write(const T& value);
};

}  // namespace detail

template <class T>
struct Codec {
    static void Read(const Node& node, T& value, Reader& reader) {
        if constexpr (requires { value.Read(node, reader); }) {
            value.Read(node, reader);
        } else {
            Fields::Of(value).Read(node, reader);
        }
    }

    static Node Write(const T& value) {
        if constexpr (requires { value.Write(); }) {
            return value.Write();
        } else if constexpr (kDescribed) {
            return Fields::Of(const_cast<T&>(value)).Write();
        } else {
            return {};
        }
    }

    static void Remap(T& value, const Counterparts& counterparts) {
        if constexpr (kDescribed) Fields::Of(value).Remap(counterparts);
    }

    static constexpr bool kDescribed = requires(T& value, Fields& fields) { value.Describe(fields); };
};

template <class T, class... Candidates>
concept OneOf = (std::is_same_v<T, Candidates> || ...);

template <OneOf<bool, float, double, std::string, Vec2, Vec3, Vec4, Color, Node> T>
struct Codec<T> : detail::PlainCodec<T> {};

template <OneOf<int, unsigned, std::int64_t, long long, std::int16_t, std::uint16_t, std::uint8_t> T>
struct Codec<T> {
    static void Read(const Node& node, T& value, Reader& reader) {
        using Limits = std::numeric_limits<T>;
        value = static_cast<T>(detail::ReadInteger(node, Limits::min(), Limits::max(), reader).value_or(value));
    }
    static Node Write(T value) { return Node::Scalar(std::to_string(value)); }
};

template <class T>
    requires std::is_enum_v<T>
struct Codec<T> {
    static void Read(const Node& node, T& value, Reader& reader) {
        if (const auto number = detail::ReadEnum(node, EnumNames<T>(), reader)) value = static_cast<T>(*number);
    }
    static Node Write(T value) { return WriteValue(static_cast<int>(value)); }
};

template <class T>
struct Codec<Ref<T>> {
    static void Read(const Node& node, Ref<T>& value, Reader& reader) {
        if (node.IsNull()) return;
        if constexpr (requires { T::kFolder; }) {
            auto* asset = reader.FindAsset(T::kFolder, node);
            value = dynamic_cast<T*>(asset);
            if (asset && !value) detail::ReportWrongAsset(node, typeid(T), reader);
        } else {
            const auto matches = [](Tracked& candidate) { return dynamic_cast<T*>(&candidate) != nullptr; };
            value = dynamic_cast<T*>(detail::ReadReference(node, matches, typeid(T), reader));
        }
    }
    static void Remap(Ref<T>& value, const Counterparts& counterparts) {
        if (Tracked* copy = detail::CounterpartOf(value.Life(), counterparts)) value = dynamic_cast<T*>(copy);
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(const Node& node, std::vector<T>& values, Reader& reader) {
        if (!detail::ExpectList(node, reader)) return;
        values.clear();
        for (const Node& item : node.items) {
            T value{};
            ReadValue(item, value, reader);
            values.push_back(std::move(value));
        }
    }
    static Node Write(const std::vector<T>& values) {
        Node node = Node::List();
        for (const T& value : values) node.items.push_back(WriteValue(value));
        return node;
    }
    static void Remap(std::vector<T>& values, const Counterparts& counterparts) {
        if constexpr (!std::is_arithmetic_v<T>) {
            for (T& value : values) RemapValue(value, counterparts);
        }
    }
};

template <class T, std::size_t Size>
struct Codec<std::array<T, Size>> {
    static void Read(const Node& node, std::array<T, Size>& values, Reader& reader) {
        if (!node.IsList() || node.items.size() != Size) {
            reader.Error(node, "expected a list of " + std::to_string(Size));
            return;
        }
        for (std::size_t i = 0; i < Size; ++i) ReadValue(node.items[i], values[i], reader);
    }
    static Node Write(const std::array<T, Size>& values) {
        return WriteValue(std::vector<T>(values.begin(), values.end()));
    }
    static void Remap(std::array<T, Size>& values, const Counterparts& counterparts) {
        for (T& value : values) RemapValue(value, counterparts);
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(const Node& node, std::optional<T>& value, Reader& reader) {
        if (node.IsNull()) return;
        if (!value) value = T{};
        ReadValue(node, *value, reader);
    }
    static Node Write(const std::optional<T>& value) { return value ? WriteValue(*value) : Node(); }
    static void Remap(std::optional<T>& value, const Counterparts& counterparts) {
        if (value) RemapValue(*value, counterparts);
    }
};

template <class Key, class T, class Compare>
struct Codec<std::map<Key, T, Compare>> {
    static void Read(const Node& node, std::map<Key, T, Compare>& values, Reader& reader) {
        if (!detail::ExpectMap(node, reader)) return;
        values.clear();
        for (const Node& item : node.items) {
            Node name = Node::Scalar(item.key);
            name.location = item.location;
            Key key{};
            ReadValue(name, key, reader);
            ReadValue(item, values[key], reader);
        }
    }
    static void Remap(std::map<Key, T, Compare>& values, const Counterparts& counterparts) {
        for (auto& entry : values) RemapValue(entry.second, counterparts);
    }
};

}  // namespace sh
