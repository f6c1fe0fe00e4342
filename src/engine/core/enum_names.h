#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

// The names of an `enum class`'s members, taken from the compiler. Members must be numbered from 0 to 127.
namespace sh {
namespace detail {

inline constexpr std::size_t kEnumRange = 128;

/// Splits the "...<A::x, A::y, (A)2>]" that ends a signature into names, empty for a number that has none.
std::array<std::string_view, kEnumRange> SplitEnumNames(std::string_view signature);

template <auto... Values>
const char* SignatureOf() {
    return __PRETTY_FUNCTION__;
}

template <class E, std::size_t... Numbers>
const char* EnumSignature(std::index_sequence<Numbers...> /*numbers*/) {
    return SignatureOf<static_cast<E>(Numbers)...>();
}

}  // namespace detail

/// The members' names by number; a gap in the numbering is an empty name.
template <class E>
std::span<const std::string_view> EnumNames() {
    static const auto names =
        detail::SplitEnumNames(detail::EnumSignature<E>(std::make_index_sequence<detail::kEnumRange>()));
    return names;
}

template <class E>
std::string_view EnumName(E value) {
    const auto number = static_cast<std::size_t>(value);
    return number < detail::kEnumRange ? EnumNames<E>()[number] : std::string_view();
}

template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    const auto names = EnumNames<E>();
    for (std::size_t number = 0; number < names.size() && !name.empty(); ++number) {
        if (names[number] == name) return static_cast<E>(number);
    }
    return std::nullopt;
}

}  // namespace sh
