#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sh {

/// One capacity of a machine.
struct TileInfoUpgradeRow {
    int from = 0;
    int to = 0;  ///< At the next level; 0 when there is none.
};

/// What an info card says about a machine. Levels count from 0, and most speeds are the seconds that one item takes.
struct TileInfoUpgradeData {
    int currenLevel = 0;
    int maxLevel = 0;
    float speedFrom = 0;
    float speedTo = 0;  ///< At the next level; 0 when there is none.
    float speedOriginal = 0;
    std::vector<TileInfoUpgradeRow> rows;  ///< At most three.
    std::string speedUnit = "s";
};

/// A machine that an upgrade pad can raise.
class IUpgradeable {
public:
    virtual ~IUpgradeable() = default;

    /// Goes up one level. With `skipStatUpgrade` it only takes over the level that its shared stats already have.
    virtual void Upgrade(bool skipStatUpgrade) = 0;
    virtual std::int64_t GetCurrentPrice() const = 0;
    /// The full price of the next level; 0 when there is none.
    virtual std::int64_t GetCurrentOriginalPrice() const = 0;
    virtual int GetCurrentLevel() const = 0;
    virtual TileInfoUpgradeData GetTileInfo() const = 0;
    /// Its name in analytics.
    virtual std::string GetType() const = 0;
    virtual std::string GetSaveDataId() const = 0;
};

}  // namespace sh
