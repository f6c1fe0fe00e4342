#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/node.h"

namespace sh {

class Asset;
class Object;

/// What is wrong with some content, each entry as "file:line: message".
class Problems {
public:
    void Add(const Location& where, std::string_view message);
    void Append(const Problems& more) { lines.insert(lines.end(), more.lines.begin(), more.lines.end()); }

    const std::vector<std::string>& All() const { return lines; }
    bool Empty() const { return lines.empty(); }

private:
    std::vector<std::string> lines;
};

/// What reading a `Node` into fields needs: the rules to read by, a place for errors, and a way to look up names.
class Reader {
public:
    enum class Format {
        Content,  ///< Enumerations by name; unknown and missing required fields are errors.
        Save,     ///< Enumerations by number; unknown fields are passed over and missing ones keep their defaults.
    };

    Reader(Format format, Problems& problems) : format(format), problems(problems) {}
    virtual ~Reader() = default;

    bool IsSave() const { return format == Format::Save; }
    void Error(const Node& node, std::string_view message) { problems.Add(node.location, message); }

    /// The object that `name` stands for. Reports the error and gives null when there is none.
    virtual Object* FindObject(const Node& name);

    /// Likewise for the asset of a content folder.
    Asset* FindAsset(std::string_view folder, const Node& name);

private:
    Format format;
    Problems& problems;
};

}  // namespace sh
