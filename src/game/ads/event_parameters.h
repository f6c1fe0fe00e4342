#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace sh {

/// What an analytics or progression event says, by name.
using EventParameters = std::map<std::string, std::variant<bool, int, std::int64_t, float, std::string>>;

}  // namespace sh
