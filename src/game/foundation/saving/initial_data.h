#pragma once

#include "engine/content/asset.h"
#include "game/foundation/saving/data_type.h"

namespace sh {

/// One starting value. Only the field that matches `formatType` counts.
struct DataItem {
    DataType type = DataType::Money;
    DataFormatType formatType = DataFormatType::String;
    std::string valueString;
    int valueInt = 0;
    float valueFloat = 0;
    bool valueBool = false;
    std::int64_t valueLong = 0;
    Vec3 valueVector3;

    void Describe(Fields& fields);
};

/// The values that the typed store takes for keys that the save lacks.
class InitialData : public DataAsset {
public:
    std::vector<DataItem> items;

    void Describe(Fields& fields) override { fields.Required("items", items); }
    void Check(Problems& problems) override;
};

}  // namespace sh
