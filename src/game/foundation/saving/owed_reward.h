#pragma once

#include <cstdint>
#include <string_view>

namespace sh {

/// Money that was earned in this restaurant but has not been handed over yet. It is in the save meanwhile, so that
/// whoever owes it can pay at the next start.
struct OwedReward {
    std::string_view saveDataId;  ///< Follows the restaurant's name in the key.

    /// 0 when nothing is owed.
    std::int64_t Amount() const;
    void Owe(std::int64_t amount) const;
    void Settle() const { Owe(0); }
    /// Settles, and writes the record at once with all that goes before it, for money that another record has just
    /// been written to hold.
    void SettleNow() const;
};

}  // namespace sh
