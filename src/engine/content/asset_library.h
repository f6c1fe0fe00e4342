#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset.h"

namespace sh {

class ContentFiles;

/// The assets that one run has read so far.
class AssetLibrary {
public:
    explicit AssetLibrary(ContentFiles& files) : files(files) {}

    /// The folders that have an asset class.
    static std::vector<std::string> Folders();

    /// The asset, read now if need be, or null when the folder does not define it.
    Asset* Find(std::string_view folder, std::string_view name, Problems& problems);

    /// Visits them in the order in which they were read.
    void ForEach(const std::function<void(Asset&)>& visit);

private:
    ContentFiles& files;
    std::vector<std::unique_ptr<Asset>> assets;
    std::map<const Node*, Asset*> byDefinition;
};

}  // namespace sh
