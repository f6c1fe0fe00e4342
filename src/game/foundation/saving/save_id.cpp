/*
 * Reports a save id that is no valid key; otherwise files it under its first claimant in a map, so
 * that a later claim on it is reported with both holders.
 */
#include "game/foundation/saving/save_id.h"

#include "engine/scene/scene.h"
#include "engine/scene/system.h"
#include "game/foundation/saving/game_saver.h"

namespace sh {
namespace {

struct ClaimedSaveIds : System {
    std::map<std::string, std::string> holders;
};

}  // namespace

void ClaimSaveId(const std::string& id, const Component& claimant, Problems& problems) {
    const std::string holder = fmt::format("{} in {}", claimant.Owner().Path(), Scene::Name());
    if (id.empty() || !GameSaver::IsValidKey(id)) {
        return problems.Add(claimant.Origin(), fmt::format("the save id '{}' of {} cannot name a file", id, holder));
    }
    // An id already held keeps its entry, so a third claimant is also reported against the first.
    const auto [entry, isNew] = Use<ClaimedSaveIds>().holders.emplace(id, holder);
    if (isNew) return;
    problems.Add(claimant.Origin(),
                 fmt::format("the save id '{}' of {} is also that of {}", id, holder, entry->second));
}

}  // namespace sh
