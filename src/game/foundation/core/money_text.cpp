/*
 * Converts between amounts of money and their short labels, with one table of suffixes serving
 * both directions. Reading takes the unit from the suffix and multiplies the bare number by it in
 * integers; writing picks the largest unit that fits and cuts to tenths. Because of that cut, a
 * label does not always give its amount back: 1,250 becomes "1.2K", which reads as 1,200.
 */
#include "game/foundation/core/money_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <ranges>

#include "engine/core/log.h"

namespace sh {
namespace {

struct Magnitude {
    char suffix;
    std::int64_t unit;
};

// Ascending order matters, since `MoneyToString` walks it backwards to meet the largest unit
// first. Each unit must divide by 10 for the tenths, and each suffix must also stand in
// `kDropped`.
constexpr std::array<Magnitude, 5> kMagnitudes{{
    {'K', 1'000},
    {'M', 1'000'000},
    {'B', 1'000'000'000},
    {'T', 1'000'000'000'000},
    {'A', 1'000'000'000'000'000},
}};

std::int64_t UnitOf(std::string_view text) {
    for (const auto [suffix, unit] : kMagnitudes) {
        if (text.find(suffix) != std::string_view::npos) return unit;
    }
    return 1;
}

/// The text without its currency sign, suffixes, group separators and surrounding blanks.
std::string NumberOf(std::string_view text) {
    constexpr std::string_view kDropped = "$KMBTA,";
    constexpr std::string_view kBlanks = " \t\r\n";
    std::string number(text);
    std::erase_if(number, [&](char letter) { return kDropped.find(letter) != std::string_view::npos; });
    number.erase(0, number.find_first_not_of(kBlanks));
    // In a blank text the search gives npos, and npos + 1 wraps to 0, so the result is empty and
    // `Scale` rejects it.
    number.erase(number.find_last_not_of(kBlanks) + 1);
    return number;
}

/// `number` times `unit`, worked out digit by digit so that nothing is rounded.
std::optional<std::int64_t> Scale(std::string_view number, std::int64_t unit) {
    const int sign = number.starts_with('-') ? -1 : 1;
    if (number.starts_with('-') || number.starts_with('+')) number.remove_prefix(1);
    if (number.empty() || number == ".") return std::nullopt;

    __int128 amount = 0;
    bool inFraction = false;
    for (const char letter : number) {
        if (letter == '.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (letter < '0' || letter > '9') return std::nullopt;
        if (inFraction) {
            // In "1.25K" the 1 adds 1000, the 2 adds 200 and the 5 adds 50. Once the unit has
            // shrunk to 0, further decimals add nothing.
            unit /= 10;
        } else {
            amount *= 10;
        }
        amount += static_cast<__int128>(sign * (letter - '0')) * unit;
        // Checked after each digit, so that a long text cannot overflow even the 128 bits.
        if (amount != static_cast<std::int64_t>(amount)) return std::nullopt;
    }
    return static_cast<std::int64_t>(amount);
}

}  // namespace

// NaN would pass through the clamp, and neither it nor a value out of range has a defined
// conversion to an integer.
std::int64_t ToMoney(double amount) {
    constexpr auto kLimit = static_cast<double>(kLargestAmount);
    return std::isnan(amount) ? 0 : static_cast<std::int64_t>(std::clamp(amount, -kLimit, kLimit));
}

std::string MoneyToString(std::int64_t amount) {
    for (const auto [suffix, unit] : kMagnitudes | std::views::reverse) {
        if (amount < unit) continue;
        const std::int64_t tenths = amount / (unit / 10);
        if (tenths % 10 == 0) return fmt::format("{}{}", tenths / 10, suffix);
        return fmt::format("{}.{}{}", tenths / 10, tenths % 10, suffix);
    }
    return std::to_string(amount);
}

std::int64_t MoneyStringToLong(std::string_view text) {
    if (const auto amount = Scale(NumberOf(text), UnitOf(text))) return *amount;
    Log::Error("MoneyStringToLong: Not an amount of money");
    Log::Error("{}", text);
    return 0;
}

}  // namespace sh
