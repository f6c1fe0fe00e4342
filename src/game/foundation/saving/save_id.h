#pragma once

#include <string>

namespace sh {

class Component;
class Problems;

/// For a component's `Check`: reports a game-state key that is empty, cannot be part of a file name, or already belongs
/// to another component of any scene.
void ClaimSaveId(const std::string& id, const Component& claimant, Problems& problems);

}  // namespace sh
