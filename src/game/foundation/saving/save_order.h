#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/files.h"

/// The one order in which the save files reach the disk. Every write of a save file goes through it, so that a game
/// killed between two writes, or a file that cannot be written, never costs the player money:
///
/// - a file is staged with the text it is to hold, and waits in the order until it is written;
/// - what money was paid into (a pad, a lock, a hire) goes before the wallet, and what handed money to the wallet
///   (a pile, a jar, a collected reward) after it, so that for a moment the money may be in both, never in neither;
///   the tickets, which pay for records on both sides, go last;
/// - within each part, files go in the order they were last staged;
/// - a write stops at the first file that fails, and holds back everything after it until that file is written.
///
/// What waits outlives the scene: the scenes to come read it in place of the older file, and write it in its turn.
namespace sh::SaveOrder {

/// Where a file waits beside the wallet.
enum class Place {
    BeforeWallet,  ///< What money was paid into, and all that neither pays nor is paid.
    Wallet,        ///< The money itself.
    AfterWallet,   ///< What handed money to the wallet.
    Last,          ///< What is spent on records on either side, as the tickets are.
};

/// The file is to hold `text`. It goes to the end of its part of the order, or moves there with its new text. A file
/// that waits after the wallet stays there until it is written, whatever changes it meanwhile. Does nothing while
/// saving is switched off.
void Stage(std::string_view file, std::string text, Place place = Place::BeforeWallet);

/// The text that the file is to hold and that the disk lacks; null when the disk has its newest text.
const std::string* Staged(std::string_view file);
/// Whether any file waits.
bool HasStaged();
/// The files that wait, by name.
std::vector<std::string> StagedFiles();

/// Writes the order from its start through `file`, and the money still on its way first when that reaches the
/// wallet. True when the disk then has the file's newest text.
bool WriteThrough(std::string_view file, Flush flush);
/// Writes the whole order, the money on its way first. True when nothing waits any more.
bool WriteAll(Flush flush);

/// A point in the order's history, for a pass that spreads its writes over frames.
using Mark = unsigned long long;
Mark Now();
/// What writing the next file came to.
enum class Next { Written, Failed, NoneLeft };
/// Writes the first file of the order, when it goes before the wallet and was staged before `mark`.
Next WriteNextBefore(Mark mark, Flush flush);

/// Where an empty folder has been made in place of the game's deleted one, gives it the whole save of both stores, in
/// one step where it can (`SaveFolder::TakeEmptyFolder`). Nothing while a write is under way: its next pass does it.
void TakeNewFolder(Flush flush);

/// The file is gone from the disk, or set aside: what waited for it is dropped.
void Forget(std::string_view file);
/// Drops all that waits, for a save that is deleted.
void ForgetAll();

/// Why the latest write failed, in words for the player ("the disk is full"), for as long as a file's newest text is
/// held back from the disk by that failure or another: empty once everything held back has been written.
const std::string& WhyUnwritten();

}  // namespace sh::SaveOrder
