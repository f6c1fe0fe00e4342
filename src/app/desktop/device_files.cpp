#include "app/desktop/device_files.h"

#include <fstream>

#include "engine/scene/engine.h"

namespace sh::DeviceFiles {

std::filesystem::path PathOf(std::string_view name) {
    return Engine::Current().DataFolder() / "device" / name;
}

void Write(std::string_view name, std::string_view text) {
    // A folder that cannot be made shows as a write that fails, which is logged.
    std::error_code ignored;
    std::filesystem::create_directory(PathOf(name).parent_path(), ignored);
    WriteFileAtomically(PathOf(name), text);
}

void AppendLine(std::string_view name, std::string_view line, std::size_t mostBytes) {
    std::error_code missing;
    const std::uintmax_t size = std::filesystem::file_size(PathOf(name), missing);
    if (!missing && size + line.size() < mostBytes) {
        std::ofstream(PathOf(name), std::ios::app) << line << '\n';
        return;
    }
    const std::string old = ReadFile(PathOf(name)).value_or("");
    const std::size_t cut = old.find('\n', old.size() - std::min(old.size(), mostBytes / 2));
    Write(name, fmt::format("{}{}\n", cut == std::string::npos ? "" : old.substr(cut + 1), line));
}

}  // namespace sh::DeviceFiles
