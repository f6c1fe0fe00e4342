#pragma once

#include <string>

namespace sh {

/// Hands an address to the desktop as one argument, with no shell to interpret it. False when that failed.
bool OpenInBrowser(const std::string& address);

}  // namespace sh
