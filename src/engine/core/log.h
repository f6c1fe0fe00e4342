#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

namespace sh::Log {

enum class Level { Info, Warning, Error, Fault };

/// Hears every line, also while the logger is off.
using Tap = std::function<void(Level, std::string_view)>;

/// Switches printing on or off. Faults are always printed, and so is everything while `SetVerbose` is on.
void SetEnabled(bool enabled);
void SetVerbose(bool verbose);

/// Sets the one tap; an empty one removes it. Lines are not printed while a tap is set.
void SetTap(Tap tap);

void Write(Level level, std::string_view line);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace sh::Log
