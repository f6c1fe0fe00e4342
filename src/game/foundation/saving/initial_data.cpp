/*
 * Describes the starting values as a data asset and checks them as a set: each named DataType
 * needs an item, and money must be a Long. Check adds each problem it finds and goes on, so one
 * pass reports them all.
 */
#include "game/foundation/saving/initial_data.h"

#include "game/foundation/saving/data_handler.h"

namespace sh {

SH_DATA_ASSET(InitialData);

void DataItem::Describe(Fields& fields) {
    fields.Required("type", type).Required("formatType", formatType);
    // All optional, since an item needs only the one that its formatType selects.
    fields.Optional("valueString", valueString).Optional("valueInt", valueInt).Optional("valueFloat", valueFloat);
    fields.Optional("valueBool", valueBool).Optional("valueLong", valueLong).Optional("valueVector3", valueVector3);
}

void InitialData::Check(Problems& problems) {
    for (const std::string_view name : EnumNames<DataType>()) {
        const auto hasName = [name](const DataItem& item) { return EnumName(item.type) == name; };
        // An empty name is passed over. Two items of one type raise no problem here, as one match
        // is enough.
        if (!name.empty() && std::ranges::none_of(items, hasName)) {
            problems.Add(Origin(), fmt::format("no initial value for {}", name));
        }
    }
    for (const DataItem& item : items) {
        // As an Int it would pass for an old save's money, and replace the player's at every load.
        if (std::ranges::count(kMoneyKeys, item.type) > 0 && item.formatType != DataFormatType::Long) {
            problems.Add(Origin(), fmt::format("{} must be a Long", EnumName(item.type)));
        }
    }
}

}  // namespace sh
