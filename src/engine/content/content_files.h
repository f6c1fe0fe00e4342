#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/node.h"
#include "engine/content/reader.h"

namespace sh {

/// The text as a tree. Errors go to `problems` and give a null node.
Node ParseYaml(const std::string& text, const std::string& fileName, Problems& problems);

/// The parsed files of a content folder. Each is read once, when it is first needed, and may serve several runs.
class ContentFiles {
public:
    explicit ContentFiles(std::filesystem::path root) : root(std::move(root)) {}
    /// The content of `base`, to which more can be added without changing it.
    explicit ContentFiles(std::shared_ptr<ContentFiles> base) : root(base->root), base(std::move(base)) {}

    const std::filesystem::path& Root() const { return root; }

    /// The definition of that name in a folder, or null. In "scenes" each file is one definition.
    const Node* Find(std::string_view folder, std::string_view name);
    std::set<std::string> Names(std::string_view folder);

    /// Adds a definition, in place of any other of its name.
    void Define(std::string_view folder, Node definition);

    /// What was wrong with the files read so far.
    const Problems& FileProblems() const { return base ? base->FileProblems() : problems; }

private:
    using Definitions = std::map<std::string, Node, std::less<>>;

    Definitions& Folder(std::string_view folder);
    void ReadFolder(std::string_view folder, Definitions& definitions);

    std::filesystem::path root;
    std::shared_ptr<ContentFiles> base;
    std::map<std::string, Definitions, std::less<>> folders;
    Problems problems;
};

}  // namespace sh
