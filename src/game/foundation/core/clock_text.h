#pragma once

#include <fmt/format.h>

#include <string>

namespace sh {

/// A short countdown, as "4:05".
inline std::string MinutesText(int seconds) {
    constexpr int kSecondsPerMinute = 60;
    return fmt::format("{}:{:02}", seconds / kSecondsPerMinute, seconds % kSecondsPerMinute);
}

}  // namespace sh
