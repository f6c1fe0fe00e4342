#include "app/desktop/desktop_links.h"

#include "engine/core/log.h"

namespace sh {

void DesktopLinks::Open(const std::string& address) {
    if (!address.starts_with("https://") && !address.starts_with("http://")) {
        return Log::Warning("DesktopLinks: \"{}\" is not a web address", address);
    }
    if (!browser || !browser(address)) Log::Warning("DesktopLinks: no browser opened {}", address);
}

}  // namespace sh
