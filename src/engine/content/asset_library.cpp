/*
 * Makes shared asset objects out of named content definitions, one per definition, when they are
 * first asked for. Register fills a process-wide table of factories by folder and type.
 * AssetLibrary::Find fetches the definition from the content files, picks the factory by its
 * `type`, and lets the new object read its fields. The functions in Assets go through the current
 * engine, and Assets::Find reports the problems it collected as faults.
 */
#include "engine/content/asset_library.h"

#include "engine/content/content_files.h"
#include "engine/scene/engine.h"

namespace sh {
namespace {

using FactoriesByType = std::map<std::string, Assets::Factory, std::less<>>;

// A local static, so that registrations run by static initialisers in other files find the map
// already constructed.
std::map<std::string, FactoriesByType, std::less<>>& FactoriesByFolder() {
    static std::map<std::string, FactoriesByType, std::less<>> factories;
    return factories;
}

}  // namespace

std::vector<std::string> AssetLibrary::Folders() {
    std::vector<std::string> names;
    for (const auto& [folder, factories] : FactoriesByFolder()) names.push_back(folder);
    return names;
}

Asset* AssetLibrary::Find(std::string_view folder, std::string_view name, Problems& problems) {
    const Node* definition = files.Find(folder, name);
    if (!definition) return nullptr;
    if (const auto known = byDefinition.find(definition); known != byDefinition.end()) return known->second;

    const FactoriesByType& factories = FactoriesByFolder()[std::string(folder)];
    Node fields = *definition;
    std::string type;
    // Where a class is registered under the empty type, `type` stays an ordinary field. Elsewhere
    // it picks the class and is taken out, so that Load does not meet it.
    if (const Node* named = definition->Find("type"); named && !factories.contains("")) {
        type = named->text;
        std::erase_if(fields.items, [](const Node& field) { return field.key == "type"; });
    }
    const auto factory = factories.find(type);
    if (factory == factories.end()) {
        problems.Add(definition->location, fmt::format("'{}' has the unknown type '{}'", name, type));
        return nullptr;
    }

    // Listed before it is read, so that assets may refer to one another.
    Asset* asset = assets.emplace_back(factory->second()).get();
    byDefinition[definition] = asset;
    asset->name = name;
    asset->origin = definition->location;
    Reader reader(Reader::Format::Content, problems);
    asset->Load(fields, reader);
    return asset;
}

// Assets that a visit reads are appended, and so are visited in the same pass.
void AssetLibrary::ForEach(const std::function<void(Asset&)>& visit) {
    // By index, because a visit may read further assets.
    for (std::size_t i = 0; i < assets.size(); ++i) {  // NOLINT(modernize-loop-convert)
        Guard(assets[i]->Name(), [&] { visit(*assets[i]); });
    }
}

Asset* Assets::Find(std::string_view folder, std::string_view name) {
    Problems problems;
    Asset* asset = Engine::Current().Library().Find(folder, name, problems);
    for (const std::string& problem : problems.All()) ReportFault("content", problem);
    return asset;
}

std::vector<std::string> Assets::Names(std::string_view folder) {
    const std::set<std::string> names = Engine::Current().Setup().content->Names(folder);
    return {names.begin(), names.end()};
}

// False when the folder already has that type; the first factory then stays.
bool Assets::Register(std::string_view folder, std::string_view type, Factory factory) {
    return FactoriesByFolder()[std::string(folder)].emplace(type, factory).second;
}

}  // namespace sh
