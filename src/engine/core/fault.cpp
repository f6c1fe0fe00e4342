/*
 * Counts faults in one process-wide counter and logs each, and shortens type names for people to
 * read.
 */
#include "engine/core/fault.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/log.h"

namespace sh {
namespace {
int faultCount = 0;
}

void ReportFault(std::string_view where, std::string_view what) {
    ++faultCount;
    Log::Write(Log::Level::Fault, fmt::format("{}: {}", where, what));
}

int FaultCount() {
    return faultCount;
}

std::string TypeName(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                          std::free);
    std::string name = readable ? readable.get() : type.name();
    // Searching back from the first '<' spares template arguments: `sh::Box<sh::Item>` gives
    // `Box<sh::Item>`. Without one, `find` gives npos and the whole name is searched.
    const std::size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace sh
