#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sh {

/// The most money that anything holds. Two such amounts can be added without overflow.
inline constexpr std::int64_t kLargestAmount = 4'000'000'000'000'000'000;

/// Truncates towards zero, and stops at `kLargestAmount` either way.
std::int64_t ToMoney(double amount);

/// The short form of an amount, truncated to one decimal: "950", "1.2K", "35M".
std::string MoneyToString(std::int64_t amount);

/// The amount that a label shows. A text that cannot be read is logged and gives 0.
std::int64_t MoneyStringToLong(std::string_view text);

}  // namespace sh
