#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/ref.h"

namespace sh {

/// A named definition from a content folder: one shared object per run, read when it is first asked for.
///
/// Every YAML file of the folder is a map from name to definition. A subclass names its folder in
/// `static constexpr std::string_view kFolder`, is registered with `SH_ASSET`, and is referred to as a `Ref`.
class Asset : public Tracked {
public:
    const std::string& Name() const { return name; }
    const Location& Origin() const { return origin; }

    virtual void Describe(Fields& /*fields*/) {}

    /// Reads the definition. Override it for a format that is not a plain list of fields.
    virtual void Load(const Node& definition, Reader& reader) { Fields::Of(*this).Read(definition, reader); }

    /// Reports what is wrong beyond single fields. Only validation calls it.
    virtual void Check(Problems& /*problems*/) {}

    virtual void OnPause(bool /*paused*/) {}

    /// The run is ending; the last scene is still there.
    virtual void OnUnload() {}

private:
    friend class AssetLibrary;
    std::string name;
    Location origin;
};

/// A table or a set of settings in `content/data/`, whose definition names its class under `type`.
/// A subclass is registered with `SH_DATA_ASSET`.
class DataAsset : public Asset {
public:
    static constexpr std::string_view kFolder = "data";
};

namespace Assets {

/// The asset of that name, or null. Errors in its definition are faults.
Asset* Find(std::string_view folder, std::string_view name);

/// The names that a folder defines, sorted.
std::vector<std::string> Names(std::string_view folder);

template <class T>
Ref<T> Find(std::string_view name) {
    return dynamic_cast<T*>(Find(T::kFolder, name));
}

using Factory = std::unique_ptr<Asset> (*)();

/// `type` is empty for the one class of a folder.
bool Register(std::string_view folder, std::string_view type, Factory factory);

template <class T>
bool Register(std::string_view type) {
    return Register(T::kFolder, type, []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); });
}

}  // namespace Assets
}  // namespace sh

/// Written once, in the class's .cpp file.
#define SH_ASSET(Type) [[maybe_unused]] static const bool kRegistered##Type = ::sh::Assets::Register<Type>("")
#define SH_DATA_ASSET(Type) [[maybe_unused]] static const bool kRegistered##Type = ::sh::Assets::Register<Type>(#Type)
