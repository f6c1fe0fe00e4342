/*
 * Collects error lines and resolves names through the running engine's scene tree and asset
 * library.
 */
#include "engine/content/reader.h"

#include "engine/content/asset_library.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_tree.h"

namespace sh {

void Problems::Add(const Location& where, std::string_view message) {
    // A prefab's mistake is met again at each placing.
    std::string line = fmt::format("{}: {}", where.ToString(), message);
    if (std::ranges::find(lines, line) == lines.end()) lines.push_back(std::move(line));
}

// This base version knows only prefabs: "prefab:door" looks up the template "door", and other
// names are errors. A derived reader can override it to find more.
Object* Reader::FindObject(const Node& name) {
    constexpr std::string_view kPrefix = "prefab:";
    if (name.text.starts_with(kPrefix)) {
        return Engine::Current().Tree().Template(name.text.substr(kPrefix.size()), name.location, problems);
    }
    Error(name, fmt::format("no object is named '{}'", name.text));
    return nullptr;
}

Asset* Reader::FindAsset(std::string_view folder, const Node& name) {
    if (!name.IsScalar()) {
        Error(name, fmt::format("expected a name from {}/", folder));
        return nullptr;
    }
    // The library gets the same problem list, so its own reports can stand beside the one added
    // here.
    Asset* asset = Engine::Current().Library().Find(folder, name.text, problems);
    if (!asset) Error(name, fmt::format("nothing in {}/ is named '{}'", folder, name.text));
    return asset;
}

}  // namespace sh
