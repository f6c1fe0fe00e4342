/*
 * Cuts enumerator names out of a function signature's text, one slot per listed value.
 */
#include "engine/core/enum_names.h"

#include <algorithm>

namespace sh::detail {

std::array<std::string_view, kEnumRange> SplitEnumNames(std::string_view signature) {
    constexpr std::string_view kOpening = "Values = <";
    signature.remove_prefix(signature.find(kOpening) + kOpening.size());
    signature = signature.substr(0, signature.rfind('>'));

    std::array<std::string_view, kEnumRange> names;
    for (std::string_view& name : names) {
        const std::string_view value = signature.substr(0, signature.find(", "));
        // The last value has no ", " after it, so the cut is limited to what remains. Once nothing
        // is left, the other names stay empty.
        signature.remove_prefix(std::min(signature.size(), value.size() + 2));
        // A number without a member is printed as a cast, "(Type)7".
        const std::string_view last = value.substr(value.find_last_of(":)") + 1);
        // "(Mode)0, Mode::Low" gives an empty name, then "Low".
        if (!last.empty() && (last.front() < '0' || last.front() > '9')) name = last;
    }
    return names;
}

}  // namespace sh::detail
