/*
 * Sends each line either to the tap or to stderr, as three process-wide settings decide.
 */
#include "engine/core/log.h"

#include <cstdio>

#include "engine/core/enum_names.h"

namespace sh::Log {
namespace {

bool isEnabled = true;
bool isVerbose = false;
Tap currentTap;

}  // namespace

void SetEnabled(bool enabled) {
    isEnabled = enabled;
}

void SetVerbose(bool verbose) {
    isVerbose = verbose;
}

void SetTap(Tap tap) {
    currentTap = std::move(tap);
}

void Write(Level level, std::string_view line) {
    if (currentTap) {
        currentTap(level, line);
    } else if (isEnabled || isVerbose || level == Level::Fault) {
        // `EnumName` supplies the tag, so a warning prints as `[Warning] text`.
        std::fputs(fmt::format("[{}] {}\n", EnumName(level), line).c_str(), stderr);
    }
}

}  // namespace sh::Log
