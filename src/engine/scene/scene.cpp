/*
 * Answers questions about the running engine's open scene and records requests to change it. Load
 * stores just the wanted name, so the open scene is still in place when it returns, and IsLoading
 * holds for as long as that stored name is non-empty.
 */
#include "engine/scene/scene.h"

#include "engine/content/content_files.h"
#include "engine/scene/scene_tree.h"

namespace sh {

void SceneName::Read(const Node& node, Reader& reader) {
    ReadValue(node, name, reader);
    if (!Scene::Exists(name)) reader.Error(node, fmt::format("no scene \"{}\"", name));
}

}  // namespace sh

namespace sh::Scene {

const std::string& Name() {
    return Engine::Current().sceneName;
}

bool Exists(std::string_view name) {
    return Engine::Current().Setup().content->Names("scenes").contains(std::string(name));
}

void Load(std::string_view name) {
    // Throws before nextScene is touched, so an unknown name leaves an earlier request standing.
    if (!Exists(name)) throw Fault(fmt::format("there is no scene named '{}'", name));
    Engine::Current().nextScene = name;
}

bool IsLoading() {
    return !Engine::Current().nextScene.empty();
}

bool IsClosing() {
    return Engine::Current().Tree().IsClosing();
}

Object& Root() {
    return Engine::Current().Tree().Root();
}

Ref<Object> Find(std::string_view path) {
    return Root().Find(path);
}

}  // namespace sh::Scene
