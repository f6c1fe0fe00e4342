#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/files.h"

/// The one order in which the save files reach the disk. Every write of a save file goes through it, so that a game
/// killed between two writes, or a file that cannot be written, never costs the player money:
///
/// - a file is staged with the text it is to hold, and waits in the order until it is written;
/// - where it waits is declared once with the record that it holds (see `Place`), never chosen by the write: what
///   money was paid into goes before the wallet, and what handed money to the wallet after it, so that for a moment
///   the money may be in both, never in neither;
/// - within a place, files go in the order in which they began to wait. A file that is staged again while it waits
///   keeps its turn and takes the newer text;
/// - a write stops at the first file that fails, and holds back everything after it until that file is written.
///
/// What waits outlives the scene: the scenes to come read it in place of the older file, and write it in its turn.
namespace sh::SaveOrder {

/// Where a file waits beside the wallet, in the order of writes. A record's place is declared once, with the record.
enum class Place {
    First,         ///< What the records below count on: the global level, and the restaurants it counted.
    BeforeWallet,  ///< What money was paid into, and all that neither pays nor is paid.
    Wallet,        ///< The money itself.
    AfterWallet,   ///< What handed money, or something that cost money, to the player.
    OnTheFloor,    ///< Money that lies about, which the wallet and the piles take from.
    Owed,          ///< Rewards still owed, which hand money to the wallet, or to the floor as a rain does.
    Last,          ///< What was spent on the records before it: the tickets, a free can's cooldown, a box opened.
};

/// Makes the text that a file written in parts holds at one place, from the text that the disk has then (empty when
/// the file is missing): the values whose place has been reached are the newest, the others the disk's own.
using Part = std::function<std::string(std::string_view onDisk)>;

/// The file is to hold `text`, written at its place. A file that waits there already keeps its turn. Does nothing
/// while saving is switched off.
void Stage(std::string_view file, Place place, std::string text);
/// The same for a file whose values have places of their own: it is written once at each of `places`, each time as
/// `part` makes it, and holds `text` once the last of them has been written.
void StageInParts(std::string_view file, std::vector<Place> places, std::string text,
                  const std::function<Part(Place)>& part);

/// The text that the file is to hold and that the disk lacks; null when the disk has its newest text.
const std::string* Staged(std::string_view file);
/// Whether any file waits.
bool HasStaged();
/// The files that wait, by name.
std::vector<std::string> StagedFiles();
/// The places that the file has been staged at in this run, for a check that every file has one.
std::vector<Place> PlacesOf(std::string_view file);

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
/// Writes the first file of the order, when it goes before the wallet and began to wait before `mark`.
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
