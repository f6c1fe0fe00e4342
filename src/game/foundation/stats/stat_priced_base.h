#pragma once

#include <cstdint>
#include <vector>

#include "game/foundation/stats/price.h"
#include "game/foundation/stats/stat_base.h"

namespace sh {

/// The saved progress of an upgradeable machine.
struct PricedUpgradeSavedData {
    int currentUpgradeLevel = 0;
    std::int64_t currentPrice = 0;  ///< The full price of the next upgrade.

    void Describe(Fields& fields) {
        fields.Optional("currentUpgradeLevel", currentUpgradeLevel).Optional("currentPrice", currentPrice);
    }

    /// What an older version saved for a machine under its bare save id.
    static std::optional<PricedUpgradeSavedData> LoadLegacy(const std::string& saveDataId);
};

/// A ladder of upgrade levels and their prices, whatever else the machine's table holds. Level 0 is never charged.
class IPricedStats {
public:
    static constexpr std::string_view kFolder = DataAsset::kFolder;

    virtual ~IPricedStats() = default;

    /// Loads the record and resolves the prices with the current restaurant's modifier.
    void Initialize();
    /// The same from outside the machine's restaurant, with that restaurant's price modifier.
    virtual void Initialize(double priceModifier) = 0;

    virtual const std::string& GetSaveDataId() const = 0;
    virtual int GetCurrentUpgradeLevel() const = 0;
    virtual int GetMaxUpgradeLevel() const = 0;
    bool IsMaxed() const { return GetCurrentUpgradeLevel() >= GetMaxUpgradeLevel(); }

    /// The price of the next level as it was saved.
    virtual std::int64_t GetCurrentPrice() const = 0;
    /// Does not save.
    virtual void SetCurrentPrice(std::int64_t price) = 0;
    /// The price of the next level as the table has it; 0 at the last.
    virtual std::int64_t GetCurrentOriginalPrice() const = 0;

    /// Goes up one level and saves.
    virtual void Upgrade() = 0;
};

/// The stats of an upgradeable machine. `Row` describes one level and has a `price2`, the price of reaching it;
/// `Record` is, or derives from, `PricedUpgradeSavedData`.
template <class Row, class Record = PricedUpgradeSavedData>
class StatPricedBase : public StatBase<Record>, public IPricedStats {
public:
    using IPricedStats::Initialize;
    using IPricedStats::kFolder;

    std::vector<Row> upgradeData;

    void Describe(Fields& fields) override {
        StatAsset::Describe(fields);
        fields.Required("upgradeData", upgradeData);
    }

    void Check(Problems& problems) override {
        StatAsset::Check(problems);
        if (upgradeData.empty()) problems.Add(this->Origin(), "upgradeData needs at least one row");
    }

    void Initialize(double priceModifier) override {
        this->LoadData();
        const int level = std::clamp(savedData.currentUpgradeLevel, 0, std::max(GetMaxUpgradeLevel(), 0));
        // The saved price of a level outside the table means nothing.
        if (std::exchange(savedData.currentUpgradeLevel, level) != level) savedData.currentPrice = 0;
        InitializePrices(priceModifier);
    }

    const std::string& GetSaveDataId() const override { return StatAsset::GetSaveDataId(); }
    int GetCurrentUpgradeLevel() const override { return savedData.currentUpgradeLevel; }
    int GetMaxUpgradeLevel() const override { return static_cast<int>(upgradeData.size()) - 1; }
    std::int64_t GetCurrentPrice() const override { return savedData.currentPrice; }
    void SetCurrentPrice(std::int64_t price) override { savedData.currentPrice = price; }

    std::int64_t GetCurrentOriginalPrice() const override {
        return IsMaxed() ? 0 : upgradeData[GetCurrentUpgradeLevel() + 1].price2.resolvedValue;
    }

    void Upgrade() override {
        if (IsMaxed()) return Log::Error("Trying to upgrade maxed stat");
        ++savedData.currentUpgradeLevel;
        savedData.currentPrice = GetCurrentOriginalPrice();
        this->SaveData();
    }

    const Row& CurrentRow() const { return upgradeData.at(GetCurrentUpgradeLevel()); }

protected:
    using StatBase<Record>::savedData;

    void InitializePrices(double priceModifier) {
        for (Row& row : upgradeData) row.price2.Init(priceModifier);
        if (savedData.currentPrice <= 0) savedData.currentPrice = GetCurrentOriginalPrice();
    }

    std::optional<Record> LoadLegacy() const override {
        const auto legacy = PricedUpgradeSavedData::LoadLegacy(GetSaveDataId());
        if (!legacy) return std::nullopt;
        Record record;
        static_cast<PricedUpgradeSavedData&>(record) = *legacy;
        return record;
    }
};

}  // namespace sh
