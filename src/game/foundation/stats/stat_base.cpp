/*
 * Checks that a stats asset's save key can name a file and that no asset listed earlier shares its
 * saveDataId.
 */
#include "game/foundation/stats/stat_base.h"

namespace sh {

void StatAsset::Check(Problems& problems) {
    if (!GameSaver::IsValidKey(Key())) problems.Add(Origin(), "saveDataId cannot be part of a file name");
    for (const std::string& name : Assets::Names(kFolder)) {
        // Stopping here reports a shared id on the later asset only.
        if (name == Name()) break;
        const Ref<StatAsset> other = Assets::Find<StatAsset>(name);
        if (other && other->saveDataId == saveDataId) {
            problems.Add(Origin(), fmt::format("saveDataId '{}' is also that of {}", saveDataId, name));
        }
    }
}

}  // namespace sh
