#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/json.h"
#include "engine/core/files.h"

// What a phone would keep for the game lies in a sub-folder of the data folder, where a data reset leaves it alone.
namespace sh::DeviceFiles {

/// The file's text; nothing when it is missing or cannot be read. A folder that cannot be read is waited for as the
/// saves are (`SaveFolder::ReadPatiently`), and the game gives up on the data folder when it stays so. A file that
/// could not be read is not written over for the rest of the run, and a link or other odd thing at its name is set
/// aside as damaged.
std::optional<std::string> Read(std::string_view name);

void Write(std::string_view name, std::string_view text);

/// Adds a line. When the file would pass `mostBytes`, its older half is dropped.
void AppendLine(std::string_view name, std::string_view line, std::size_t mostBytes);

/// A file that is missing or unreadable gives a fresh record.
template <class Record>
Record Load(std::string_view name) {
    return FromJson<Record>(Read(name).value_or("")).value_or(Record{});
}

}  // namespace sh::DeviceFiles
