#pragma once

#include <vector>

namespace sh {

/// Draws an avoidance priority that is not among `inUse`, and adds it there. Once nearly all are taken, it gives one
/// that may repeat.
int DrawAgentPriority(std::vector<int>& inUse);

}  // namespace sh
