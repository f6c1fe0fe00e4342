#include "game/foundation/saving/save_order.h"

#include <map>
#include <optional>
#include <set>

#include "engine/scene/engine.h"
#include "engine/scene/system.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/saving/save_folder.h"

namespace sh::SaveOrder {
namespace {

/// A text that a file is to hold at one place and that is not on the disk yet.
struct Waiting {
    std::string text;       ///< What the file holds once all of its parts are written.
    Part part;              ///< Makes what is written at this place, for a file written in parts.
    Mark since = 0;         ///< When it began to wait: its turn within its place.
    bool heldBack = false;  ///< By a failed write, its own or one ahead of it.
};

/// A file's place in the order, and its turn there.
struct Turn {
    Place place;
    Mark since;
    std::string file;
    auto operator<=>(const Turn&) const = default;
};

struct Order : System {
    std::map<std::string, std::map<Place, Waiting>, std::less<>> files;  ///< By file name, then place.
    std::map<std::string, std::set<Place>, std::less<>> places;          ///< Every place that a file was staged at.
    std::map<std::string, std::string, std::less<>> written;  ///< The text that this run last wrote to each file.
    Mark now = 0;
    std::string why;        ///< Why the latest write failed, in the player's words.
    bool troubled = false;  ///< Since a write failed, and until all that it held back has been written.
    bool writing = false;   ///< A write is under way, and will take what is staged meanwhile in its turn.

    /// Ends the trouble once nothing is held back any more.
    void Recount() {
        troubled = troubled && std::ranges::any_of(files, [](const auto& file) {
                       return std::ranges::any_of(file.second, [](const auto& part) { return part.second.heldBack; });
                   });
    }
};

Order& TheOrder() {
    return Use<Order>();
}

bool IsSavingOff() {
    return DataHandler::Settings().noSavingData;
}

/// The file's last part: the one whose write leaves the disk with the file's newest text.
std::optional<Turn> LastTurnOf(std::string_view file) {
    const auto found = TheOrder().files.find(file);
    if (found == TheOrder().files.end() || found->second.empty()) return std::nullopt;
    const auto& [place, entry] = *found->second.rbegin();
    return Turn{place, entry.since, found->first};
}

/// The waiting parts in their order, up to and including `last`, if it is given.
std::vector<Turn> InOrder(const Turn* last = nullptr) {
    std::vector<Turn> turns;
    for (const auto& [file, parts] : TheOrder().files) {
        for (const auto& [place, entry] : parts) {
            Turn turn{place, entry.since, file};
            if (!last || turn <= *last) turns.push_back(std::move(turn));
        }
    }
    std::ranges::sort(turns);
    return turns;
}

/// What the disk holds of the file: what this run last wrote there, or else what it found.
std::string OnDisk(const std::string& file) {
    if (const auto found = TheOrder().written.find(file); found != TheOrder().written.end()) return found->second;
    FileRead read = ReadFileIn(Engine::Current().DataFolder(), file, SaveFolder::kLargestFile);
    return read.outcome == FileRead::Outcome::Read ? std::move(read.text) : std::string();
}

/// After a failed write: every file that waits comes after the one that failed.
void HoldBackAll(const std::error_code& error) {
    Order& order = TheOrder();
    order.why = SaveFolder::InPlayersWords(error);
    order.troubled = true;
    for (auto& [name, parts] : order.files) {
        for (auto& [place, waiting] : parts) waiting.heldBack = true;
    }
}

/// Writes one part of a file. A failure holds back every file that waits, since all of them come after it.
bool Write(const Turn& turn, Flush flush) {
    Order& order = TheOrder();
    const auto file = order.files.find(turn.file);
    if (file == order.files.end()) return true;
    const auto entry = file->second.find(turn.place);
    if (entry == file->second.end()) return true;
    std::string text = entry->second.text;
    bool unchanged = false;
    if (entry->second.part) {
        // A part whose values the disk has already, as is usual for all but one of them, is left out.
        const std::string onDisk = OnDisk(turn.file);
        text = entry->second.part(onDisk);
        unchanged = text == onDisk;
    }
    const FileWrite written = unchanged ? FileWrite{} : SaveFolder::Replace(turn.file, text, flush);
    if (written) {
        order.written.insert_or_assign(turn.file, std::move(text));
        file->second.erase(entry);
        if (file->second.empty()) order.files.erase(file);
        order.Recount();
        return true;
    }
    HoldBackAll(written.error);
    return false;
}

/// Money on its way to or from the wallet lands, and then what it completed is stored, so that no file is written
/// that still lacks the money which the wallet no longer has.
void SettleMoney() {
    Hub::emit<HubEvent::SettleMoney>();
    Hub::emit<HubEvent::MoneySettled>();
}

/// An empty folder made in place of the game's deleted one holds none of the save, so both stores stage every file
/// of theirs anew, and all of it goes in at once, with the money on its way landed first: each file with its newest
/// text, as the places matter only among files of which the disk has some and not others.
void FillNewFolder(Flush flush) {
    if (!SaveFolder::HasEmptyFolderToTake()) return;
    SettleMoney();
    TheOrder().written.clear();
    if (DataHandler::Instance) DataHandler::Instance->RequestSaveAllData();
    if (GameSaver::Instance) GameSaver::Instance->RequestSaveAll();
    Order& order = TheOrder();
    // All of it appears at once, so the order among the files does not matter here.
    std::vector<std::pair<std::string, std::string>> whole;
    for (const auto& [file, parts] : order.files) {
        if (!parts.empty()) whole.emplace_back(file, parts.rbegin()->second.text);
    }
    const SaveFolder::Taking taking = SaveFolder::TakeEmptyFolder(whole, flush);
    if (taking.taken == SaveFolder::Taken::WithFiles) {
        for (auto& [file, text] : whole) {
            order.files.erase(file);
            order.written.insert_or_assign(std::move(file), std::move(text));
        }
        order.Recount();
    } else if (taking.error) {
        HoldBackAll(taking.error);
    }
}

/// Marks a write as under way for as long as it lives, also when a listener of the settling fails.
class Writing {
public:
    explicit Writing(Order& order) : order(order) { order.writing = true; }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;
    ~Writing() { order.writing = false; }

private:
    Order& order;
};

/// Writes the order through the file's last part, or all of it when none is named.
bool WriteUpTo(std::string_view file, Flush flush) {
    Order& order = TheOrder();
    if (IsSavingOff() || order.writing) return false;
    const Writing underWay(order);
    FillNewFolder(flush);
    if (const std::optional<Turn> turn = LastTurnOf(file); file.empty() || (turn && turn->place >= Place::Wallet)) {
        SettleMoney();
    }
    // The settling may have staged the file anew, or written it.
    const std::optional<Turn> last = LastTurnOf(file);
    if (!file.empty() && !last) return true;
    for (const Turn& next : InOrder(last ? &*last : nullptr)) {
        if (!Write(next, flush)) return false;
    }
    return true;
}

void StageAt(std::string_view file, Place place, std::string text, Part part) {
    if (IsSavingOff()) return;
    Order& order = TheOrder();
    auto& parts = order.files[std::string(file)];
    const auto [entry, isNew] = parts.try_emplace(place);
    entry->second.text = std::move(text);
    entry->second.part = std::move(part);
    if (isNew) entry->second.since = ++order.now;
    // What is staged while the trouble lasts is as far from the disk as what came before it.
    entry->second.heldBack = entry->second.heldBack || order.troubled;
    order.places[std::string(file)].insert(place);
}

}  // namespace

void Stage(std::string_view file, Place place, std::string text) {
    StageAt(file, place, std::move(text), {});
}

void StageInParts(std::string_view file, std::vector<Place> places, std::string text,
                  const std::function<Part(Place)>& part) {
    std::ranges::sort(places);
    for (const Place place : places) {
        // The last part holds the newest of every value, which is the text itself.
        StageAt(file, place, text, place == places.back() ? Part() : part(place));
    }
}

const std::string* Staged(std::string_view file) {
    const auto found = TheOrder().files.find(file);
    if (found == TheOrder().files.end() || found->second.empty()) return nullptr;
    return &found->second.rbegin()->second.text;
}

bool HasStaged() {
    return !TheOrder().files.empty();
}

std::vector<std::string> StagedFiles() {
    std::vector<std::string> files;
    for (const auto& [file, parts] : TheOrder().files) files.push_back(file);
    return files;
}

std::vector<Place> PlacesOf(std::string_view file) {
    const auto found = TheOrder().places.find(file);
    if (found == TheOrder().places.end()) return {};
    return {found->second.begin(), found->second.end()};
}

bool WriteThrough(std::string_view file, Flush flush) {
    return !file.empty() && WriteUpTo(file, flush) && !Staged(file);
}

bool WriteAll(Flush flush) {
    return WriteUpTo({}, flush) && !HasStaged();
}

Mark Now() {
    return TheOrder().now;
}

Next WriteNextBefore(Mark mark, Flush flush) {
    Order& order = TheOrder();
    if (IsSavingOff() || order.writing) return Next::NoneLeft;
    TakeNewFolder(flush);
    const Writing underWay(order);
    const std::vector<Turn> waiting = InOrder();
    if (waiting.empty()) return Next::NoneLeft;
    const Turn& first = waiting.front();
    if (first.place >= Place::Wallet || first.since > mark) return Next::NoneLeft;
    return Write(first, flush) ? Next::Written : Next::Failed;
}

void TakeNewFolder(Flush flush) {
    Order& order = TheOrder();
    if (IsSavingOff() || order.writing) return;
    const Writing underWay(order);
    FillNewFolder(flush);
}

void Forget(std::string_view file) {
    Order& order = TheOrder();
    if (const auto found = order.files.find(file); found != order.files.end()) order.files.erase(found);
    if (const auto found = order.written.find(file); found != order.written.end()) order.written.erase(found);
    order.Recount();
}

void ForgetAll() {
    TheOrder().files.clear();
    TheOrder().written.clear();
    TheOrder().troubled = false;
}

const std::string& WhyUnwritten() {
    static const std::string kNothingWrong;
    return TheOrder().troubled ? TheOrder().why : kNothingWrong;
}

}  // namespace sh::SaveOrder
