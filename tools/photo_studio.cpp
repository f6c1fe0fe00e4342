/*
 * Starts a game on an empty scene defined in code, then builds each subject as a prefab of its
 * own.
 */
#include "photo_studio.h"

#include "app/game_setup.h"
#include "engine/content/content_files.h"

namespace sh {

PhotoStudio::PhotoStudio() : engine(CreateGame({.dataFolder = data.Path()})) {
    Node empty = Node::List();
    empty.key = "PhotoStudio";
    engine->Setup().content->Define("scenes", empty);
    engine->OpenScene(empty.key);
}

Object& PhotoStudio::Build(Node definition) {
    // A new key each time, Subject1 then Subject2, keeps definitions from replacing one another.
    definition.key = fmt::format("Subject{}", ++built);
    engine->Setup().content->Define("prefabs", definition);
    Object& holder = *Object::Create("Holder");
    holder.SetActive(false);
    Object::Instantiate(definition.key, holder);
    return holder;
}

}  // namespace sh
