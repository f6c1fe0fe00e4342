#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

namespace sh {

/// A programming or content error met while the game runs. Throw it; the nearest `Guard` reports it.
class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Logs and counts a fault, even while the logger is off.
void ReportFault(std::string_view where, std::string_view what);

/// The number of faults since the process started.
int FaultCount();

/// The name of a type as it is written in the source, without the namespace.
std::string TypeName(const std::type_info& type);

/// Runs `action`. A fault in it is reported and goes no further; the result tells whether it ran to its end.
template <class Action>
bool Guard(std::string_view where, Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        ReportFault(where, error.what());
        return false;
    }
}

}  // namespace sh
