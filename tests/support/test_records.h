#pragma once

#include "game/foundation/saving/game_saver.h"

namespace sh {

/// Records that tests store under keys of their own, before and after the wallet.
inline constexpr RecordKind kTestRecord{"<a test's key>", SaveOrder::Place::BeforeWallet};
inline constexpr RecordKind kPaidOutTestRecord{"<a test's paid-out key>", SaveOrder::Place::AfterWallet};

}  // namespace sh
