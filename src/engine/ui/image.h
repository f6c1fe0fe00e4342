#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sh {

class Reader;
struct Node;

/// Names a picture for an element to show. Content writes `cash` for an icon and `model:pizza` for a model's portrait.
struct Image {
    enum class Source { Icon, Model };

    static Image Icon(std::string name) { return {std::move(name), Source::Icon}; }
    static Image OfModel(std::string name) { return {std::move(name), Source::Model}; }

    explicit operator bool() const { return !name.empty(); }
    bool operator==(const Image&) const = default;

    /// The SVG file of an icon.
    std::filesystem::path File() const;

    void Read(const Node& node, Reader& reader);

    std::string name;
    Source source = Source::Icon;
};

}  // namespace sh
