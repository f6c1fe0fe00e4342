/*
 * Reads YAML files into node trees and hands out their definitions by folder and name. A folder is
 * read when Find, Names or Define first touches it: its files are parsed through std::async, each
 * with its own list of problems, and merged on the calling thread. Scenes are only listed by path
 * at that point, and Find parses one when it is asked for. An object with a base reads no folders
 * itself; it holds what Define adds and leaves the rest to the base.
 */
#include "engine/content/content_files.h"

#include <fmt/core.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/node/node.h>
#include <yaml-cpp/parser.h>

#include <algorithm>
#include <future>
#include <mutex>
#include <sstream>

#include "engine/core/files.h"

namespace sh {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kScenes = "scenes";

/// Locations point at their file's name for as long as the process lives.
const std::string* Intern(const std::string& fileName) {
    // Inserting into a set does not move its elements, so the addresses handed out stay valid. The
    // lock is needed because files parsed side by side meet here.
    static std::set<std::string> names;
    static std::mutex mutex;
    const std::scoped_lock lock(mutex);
    return &*names.insert(fileName).first;
}

/// Builds the tree straight from the parser's events, which is much quicker than through the library's own tree.
class TreeBuilder final : public YAML::EventHandler {
public:
    TreeBuilder(const std::string* file, Problems& problems) : file(file), problems(problems) {}

    Node result;

private:
    // A list or map whose end has not been reached. In a map, `key` holds the key of an entry
    // until its value arrives.
    struct Open {
        Node node;
        YAML::anchor_t anchor = YAML::NullAnchor;
        std::optional<std::string> key;
    };

    void OnDocumentStart(const YAML::Mark& /*mark*/) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override { Add(At(mark, {}), anchor); }
    // The alias gets a copy of the anchored node, whose location is still that of the anchor.
    void OnAlias(const YAML::Mark& /*mark*/, YAML::anchor_t anchor) override { Add(anchors[anchor], YAML::NullAnchor); }
    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                  const std::string& value) override {
        // The parser gives a quoted scalar without a tag of its own the tag `!`, which tells "5"
        // in quotes from a plain 5.
        Add(At(mark, Node::Scalar(value, tag == "!")), anchor);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string& /*tag*/, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value /*style*/) override {
        open.push_back({At(mark, Node::List()), anchor});
    }
    void OnMapStart(const YAML::Mark& mark, const std::string& /*tag*/, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value /*style*/) override {
        open.push_back({At(mark, Node::Map()), anchor});
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapEnd() override { Close(); }

    Node At(const YAML::Mark& mark, Node node) const {
        // The parser counts lines from 0.
        node.location = {file, mark.line + 1};
        return node;
    }

    // Taken off the stack before it is added, so that Add finds the parent on top. The anchor is
    // recorded only here, when the contents are complete.
    void Close() {
        Open closed = std::move(open.back());
        open.pop_back();
        Add(std::move(closed.node), closed.anchor);
    }

    // Within a map, nodes arrive as key and value in turn. For `a: 1`, the first call finds no key
    // waiting and keeps "a"; the second appends the node 1 under that key. In a list no key is
    // ever waiting, so items get an empty one. A repeated key is reported, and its value is
    // appended all the same.
    void Add(Node node, YAML::anchor_t anchor) {
        // Copied before the node gets its key, so that an alias takes the key of the place where
        // it is used.
        if (anchor != YAML::NullAnchor) anchors[anchor] = node;
        if (open.empty()) {
            result = std::move(node);
            return;
        }
        Open& parent = open.back();
        if (parent.node.IsMap() && !parent.key) {
            if (parent.node.Find(node.text)) problems.Add(node.location, fmt::format("'{}' is given twice", node.text));
            parent.key = std::move(node.text);
            return;
        }
        node.key = std::exchange(parent.key, std::nullopt).value_or("");
        parent.node.items.push_back(std::move(node));
    }

    const std::string* file;
    Problems& problems;
    std::vector<Open> open;
    std::map<YAML::anchor_t, Node> anchors;
};

/// Stops the parser where a second document would begin. The parser takes whatever follows the end of the first, such
/// as a line pasted below a list, for the start of another document, and reading only the first would drop it unseen.
class SecondDocument final : public YAML::EventHandler {
public:
    struct Found {
        int line = 0;
    };

private:
    void OnDocumentStart(const YAML::Mark& mark) override { throw Found{mark.line + 1}; }
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& /*mark*/, YAML::anchor_t /*anchor*/) override {}
    void OnAlias(const YAML::Mark& /*mark*/, YAML::anchor_t /*anchor*/) override {}
    void OnScalar(const YAML::Mark& /*mark*/, const std::string& /*tag*/, YAML::anchor_t /*anchor*/,
                  const std::string& /*value*/) override {}
    void OnSequenceStart(const YAML::Mark& /*mark*/, const std::string& /*tag*/, YAML::anchor_t /*anchor*/,
                         YAML::EmitterStyle::value /*style*/) override {}
    void OnMapStart(const YAML::Mark& /*mark*/, const std::string& /*tag*/, YAML::anchor_t /*anchor*/,
                    YAML::EmitterStyle::value /*style*/) override {}
    void OnSequenceEnd() override {}
    void OnMapEnd() override {}
};

// Sorted because directories are listed in no fixed order, and the order decides which of two
// definitions with one name is kept. A missing folder gives an empty list, as the error code keeps
// the iterator from throwing.
std::vector<fs::path> YamlFilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code missing;
    for (const auto& entry : fs::recursive_directory_iterator(folder, missing)) {
        if (entry.path().extension() == ".yaml") files.push_back(entry.path());
    }
    std::ranges::sort(files);
    return files;
}

// Each parse has its own problems, so that parallel parses do not write to a shared list.
struct ParsedFile {
    Node document;
    Problems problems;
};

ParsedFile ParseFile(const fs::path& file) {
    ParsedFile parsed;
    const std::optional<std::string> text = ReadFile(file);
    if (!text) parsed.problems.Add({Intern(file), 1}, "cannot be read");
    parsed.document = ParseYaml(text.value_or(""), file, parsed.problems);
    return parsed;
}

Node DocumentOf(ParsedFile parsed, Problems& problems) {
    problems.Append(parsed.problems);
    return std::move(parsed.document);
}

}  // namespace

Node ParseYaml(const std::string& text, const std::string& fileName, Problems& problems) {
    const std::string* file = Intern(fileName);
    TreeBuilder builder(file, problems);
    // An empty text brings no node events, so the null result needs a location from here.
    builder.result.location = {file, 1};
    try {
        std::istringstream stream(text);
        YAML::Parser parser(stream);
        parser.HandleNextDocument(builder);
        SecondDocument rest;
        // With nothing after the first document, this call raises no document start and so does
        // not throw. If it does throw, the first document is already in `result` and is still
        // returned. An error inside the first document leaves `result` null, since it is set only
        // when the outermost node is complete.
        parser.HandleNextDocument(rest);
    } catch (const YAML::Exception& error) {
        problems.Add({file, error.mark.line + 1}, error.msg);
    } catch (const SecondDocument::Found& found) {
        problems.Add({file, found.line}, "text after the end of the document: a file holds one list or map");
    }
    return std::move(builder.result);
}

const Node* ContentFiles::Find(std::string_view folder, std::string_view name) {
    Definitions& definitions = Folder(folder);
    const auto found = definitions.find(name);
    // A definition held here hides the one of the same name in the base.
    if (found == definitions.end()) return base ? base->Find(folder, name) : nullptr;
    // A scene is only listed, with its path as its text, until it is asked for.
    Node& definition = found->second;
    // A listed scene has no file in its location, whereas what ParseYaml returns has one even for
    // an empty or broken file. So a scene is parsed no more than once.
    if (folder == kScenes && !definition.location.file && definition.IsScalar()) {
        definition = DocumentOf(ParseFile(definition.text), problems);
    }
    // Further definitions do not move this one in the map, which matters because AssetLibrary uses
    // the address as its key.
    return &definition;
}

std::set<std::string> ContentFiles::Names(std::string_view folder) {
    std::set<std::string> names = base ? base->Names(folder) : std::set<std::string>();
    for (const auto& [name, definition] : Folder(folder)) names.insert(name);
    return names;
}

// Folder has the files read first, so the new definition replaces one from a file and is not met
// later as a duplicate.
void ContentFiles::Define(std::string_view folder, Node definition) {
    const std::string name = definition.key;
    Folder(folder)[name] = std::move(definition);
}

// The entry stays even when the folder is missing or empty, so the disk is searched once per
// folder.
ContentFiles::Definitions& ContentFiles::Folder(std::string_view folder) {
    if (const auto found = folders.find(folder); found != folders.end()) return found->second;
    Definitions& definitions = folders[std::string(folder)];
    if (!base) ReadFolder(folder, definitions);
    return definitions;
}

void ContentFiles::ReadFolder(std::string_view folder, Definitions& definitions) {
    // Parsing is a good part of starting up, so the files are parsed side by side.
    std::vector<std::future<ParsedFile>> parses;
    for (const fs::path& file : YamlFilesIn(root / folder)) {
        if (folder == kScenes) {
            // The name is the bare file name: `scenes/caves/entry.yaml` is listed as `entry`.
            definitions[file.stem()] = Node::Scalar(file);
        } else {
            parses.push_back(std::async(ParseFile, file));
        }
    }
    // Results are taken in the sorted order of the files, whichever parse ends first, so problems
    // and the choice between duplicates do not depend on timing.
    for (auto& parse : parses) {
        Node document = DocumentOf(parse.get(), problems);
        if (!document.IsMap()) {
            // An empty file is allowed, and a file that failed to parse has already been reported.
            if (!document.IsNull()) problems.Add(document.location, "expected a map from name to definition");
            continue;
        }
        for (Node& definition : document.items) {
            // The first definition of a name is kept; a later one is only reported, with the place
            // of the first.
            const auto [entry, isNew] = definitions.try_emplace(definition.key);
            if (isNew) {
                entry->second = std::move(definition);
            } else {
                problems.Add(definition.location, fmt::format("'{}' is already defined at {}", definition.key,
                                                              entry->second.location.ToString()));
            }
        }
    }
}

}  // namespace sh
