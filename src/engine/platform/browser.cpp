/*
 * Reports SDL's zero for success as true.
 */
#include "engine/platform/browser.h"

#include <SDL.h>

namespace sh {

bool OpenInBrowser(const std::string& address) {
    return SDL_OpenURL(address.c_str()) == 0;
}

}  // namespace sh
