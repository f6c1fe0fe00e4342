#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace sh {

/// The name of a scene that content leads to. Content that names a scene it does not hold is broken, and says so
/// when the scene that names it opens, rather than when a player is on the way there.
struct SceneName {
    std::string name;

    void Read(const Node& node, Reader& reader);
};

}  // namespace sh

/// The open scene.
namespace sh::Scene {

const std::string& Name();

bool Exists(std::string_view name);

/// Replaces the open scene at the start of the next frame. An unknown name is a fault.
void Load(std::string_view name);

/// Whether another scene has been asked for and is not open yet.
bool IsLoading();

/// Whether the disable and destruction steps now running are those of the whole scene.
bool IsClosing();

/// The parent of the scene's top objects.
Object& Root();

/// The first object of that name or path, active or not.
Ref<Object> Find(std::string_view path);

template <class T>
Ref<T> FindComponent(Inactive inactive = Inactive::Skip) {
    return Root().GetInChildren<T>(inactive);
}

template <class T>
std::vector<Ref<T>> FindAll(Inactive inactive = Inactive::Skip) {
    return Root().GetAllInChildren<T>(inactive);
}

}  // namespace sh::Scene
