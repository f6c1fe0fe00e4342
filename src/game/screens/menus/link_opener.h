#pragma once

#include <string>

#include "engine/scene/system.h"

namespace sh {

/// Opens web pages outside the game. The app provides it.
class LinkOpener : public System {
public:
    virtual void Open(const std::string& address) = 0;
};

}  // namespace sh
