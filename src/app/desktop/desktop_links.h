#pragma once

#include <functional>
#include <string>

#include "game/screens/menus/link_opener.h"

namespace sh {

/// Opens web addresses, and nothing else, in the player's browser.
class DesktopLinks : public LinkOpener {
public:
    /// Hands an address to the browser; false when that failed.
    using Browser = std::function<bool(const std::string&)>;

    explicit DesktopLinks(Browser browser) : browser(std::move(browser)) {}

    void Open(const std::string& address) override;

private:
    Browser browser;
};

}  // namespace sh
