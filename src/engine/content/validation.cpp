#include "engine/content/validation.h"

#include "engine/content/asset_library.h"
#include "engine/content/content_files.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_tree.h"

namespace sh {
namespace {

bool NeedsArguments(const Node& prefab) {
    const Node* params = prefab.Find("params");
    return params && std::ranges::count(params->items, "required", &Node::text) > 0;
}

template <class Checked>
void RunCheck(Checked& checked, Problems& problems) {
    try {
        checked.Check(problems);
    } catch (const std::exception& error) {
        problems.Add(checked.Origin(), error.what());
    }
}

void ValidateScene(const Node& objects, Problems& problems) {
    // Built under the root, but never woken, so that checks can search the scene.
    SceneTree& tree = Engine::Current().Tree();
    const std::size_t known = problems.All().size();
    SceneBuilder(objects, tree.Root(), problems).ReadFields();
    if (problems.All().size() == known) {
        for (const auto& component : tree.Root().GetAllInChildren<Component>(Inactive::Include)) {
            RunCheck(*component, problems);
        }
    }
    tree.Close(true);
}

}  // namespace

Problems ValidateContent() {
    Engine& engine = Engine::Current();
    ContentFiles& files = *engine.Setup().content;
    Problems problems;

    for (const std::string& folder : AssetLibrary::Folders()) {
        for (const std::string& name : files.Names(folder)) engine.Library().Find(folder, name, problems);
    }
    engine.Library().ForEach([&](Asset& asset) { RunCheck(asset, problems); });

    for (const std::string& name : files.Names("scenes")) {
        engine.sceneName = name;
        ValidateScene(*files.Find("scenes", name), problems);
    }

    // On its own a prefab cannot see the objects of the scenes that place it.
    for (const std::string& name : files.Names("prefabs")) {
        const Node& prefab = *files.Find("prefabs", name);
        if (NeedsArguments(prefab)) continue;
        const auto shelf = SceneTree::NewShelf();
        const Node placing = SceneBuilder::Placing(name, prefab.location);
        SceneBuilder(placing, *shelf, problems, SceneBuilder::Strangers::Ignore).ReadFields();
    }

    // What could not be parsed comes first: the rest may only follow from it.
    Problems all = files.FileProblems();
    all.Append(problems);
    return all;
}

}  // namespace sh
