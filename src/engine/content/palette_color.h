#pragma once

#include "engine/content/asset.h"

namespace sh {

/// A colour that content can ask for by name.
class PaletteColor : public Asset {
public:
    static constexpr std::string_view kFolder = "palette";

    Color color;

    void Load(const Node& definition, Reader& reader) override;
};

}  // namespace sh
