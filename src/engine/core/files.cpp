#include "engine/core/files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/fault.h"
#include "engine/core/log.h"

namespace sh {

namespace fs = std::filesystem;

std::optional<std::string> ReadFile(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    const std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return std::move(text).str();
}

bool WriteFileAtomically(const fs::path& path, std::string_view text) {
    const fs::path temporary = fs::path(path) += ".tmp";
    std::ofstream file(temporary, std::ios::binary);
    file << text;
    file.close();

    std::error_code error;
    if (file) {
        fs::rename(temporary, path, error);
        if (!error) return true;
    }
    Log::Error("Could not write {}: {}", path.string(), error ? error.message() : std::strerror(errno));
    if (fs::is_regular_file(temporary, error)) fs::remove(temporary, error);
    return false;
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = fs::temp_directory_path() / "second-helpings-XXXXXX";
    if (!mkdtemp(pattern.data())) throw Fault(fmt::format("cannot make a temporary folder: {}", std::strerror(errno)));
    path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

}  // namespace sh
