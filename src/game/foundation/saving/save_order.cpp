#include "game/foundation/saving/save_order.h"

#include <map>

#include "engine/scene/system.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/saving/save_folder.h"

namespace sh::SaveOrder {
namespace {

/// A text that a file is to hold and that is not on the disk yet.
struct Waiting {
    std::string text;
    Place place = Place::BeforeWallet;
    Mark staged = 0;        ///< When it was last staged.
    bool heldBack = false;  ///< By a failed write, its own or one ahead of it.
    bool operator<(const Waiting& other) const { return std::tie(place, staged) < std::tie(other.place, other.staged); }
};

struct Order : System {
    std::map<std::string, Waiting, std::less<>> files;  ///< By file name.
    Mark now = 0;
    std::string why;        ///< Why the latest write failed, in the player's words.
    bool troubled = false;  ///< Since a write failed, and until all that it held back has been written.
    bool writing = false;   ///< A write is under way, and will take what is staged meanwhile in its turn.

    /// Ends the trouble once nothing is held back any more.
    void Recount() {
        troubled = troubled && std::ranges::any_of(files, [](const auto& file) { return file.second.heldBack; });
    }
};

Order& TheOrder() {
    return Use<Order>();
}

bool IsSavingOff() {
    return DataHandler::Settings().noSavingData;
}

/// The names of the waiting files in their order, up to and including `last`, if it is given.
std::vector<std::string> InOrder(const Waiting* last = nullptr) {
    std::vector<std::pair<Waiting, std::string>> waiting;
    for (const auto& [file, entry] : TheOrder().files) {
        if (!last || !(*last < entry)) waiting.emplace_back(entry, file);
    }
    std::ranges::sort(waiting, [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (auto& [entry, file] : waiting) names.push_back(std::move(file));
    return names;
}

/// After a failed write: every file that waits comes after the one that failed.
void HoldBackAll(const std::error_code& error) {
    Order& order = TheOrder();
    order.why = SaveFolder::InPlayersWords(error);
    order.troubled = true;
    for (auto& [name, entry] : order.files) entry.heldBack = true;
}

/// Writes one file's newest text. A failure holds back every file that waits, since all of them come after it.
bool Write(const std::string& file, Flush flush) {
    Order& order = TheOrder();
    const auto found = order.files.find(file);
    if (found == order.files.end()) return true;
    const FileWrite written = SaveFolder::Replace(file, found->second.text, flush);
    if (written) {
        order.files.erase(found);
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
/// of theirs anew, and all of it goes in at once, with the money on its way landed first.
void FillNewFolder(Flush flush) {
    if (!SaveFolder::HasEmptyFolderToTake()) return;
    SettleMoney();
    if (DataHandler::Instance) DataHandler::Instance->RequestSaveAllData();
    if (GameSaver::Instance) GameSaver::Instance->RequestSaveAll();
    Order& order = TheOrder();
    std::vector<std::pair<std::string, std::string>> whole;
    for (const std::string& file : InOrder()) whole.emplace_back(file, order.files.at(file).text);
    const SaveFolder::Taking taking = SaveFolder::TakeEmptyFolder(whole, flush);
    if (taking.taken == SaveFolder::Taken::WithFiles) {
        for (const auto& [file, text] : whole) order.files.erase(file);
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

/// Writes the order through the file, or all of it when none is named.
bool WriteUpTo(std::string_view file, Flush flush) {
    Order& order = TheOrder();
    if (IsSavingOff() || order.writing) return false;
    const Writing underWay(order);
    FillNewFolder(flush);
    const auto placeOf = [&]() -> const Waiting* {
        const auto found = order.files.find(file);
        return found == order.files.end() ? nullptr : &found->second;
    };
    bool written = true;
    if (file.empty() || (placeOf() && placeOf()->place != Place::BeforeWallet)) SettleMoney();
    if (const Waiting* last = placeOf(); file.empty() || last) {
        for (const std::string& name : InOrder(file.empty() ? nullptr : last)) {
            if (!(written = Write(name, flush))) break;
        }
    }
    return written;
}

}  // namespace

void Stage(std::string_view file, std::string text, Place place) {
    if (IsSavingOff()) return;
    Order& order = TheOrder();
    Waiting& entry = order.files[std::string(file)];
    entry.text = std::move(text);
    entry.place = std::max(entry.place, place);
    entry.staged = ++order.now;
    // What is staged while the trouble lasts is as far from the disk as what came before it.
    entry.heldBack = entry.heldBack || order.troubled;
}

const std::string* Staged(std::string_view file) {
    const auto found = TheOrder().files.find(file);
    return found == TheOrder().files.end() ? nullptr : &found->second.text;
}

bool HasStaged() {
    return !TheOrder().files.empty();
}

std::vector<std::string> StagedFiles() {
    std::vector<std::string> files;
    for (const auto& [file, entry] : TheOrder().files) files.push_back(file);
    return files;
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
    const std::vector<std::string> waiting = InOrder();
    if (waiting.empty()) return Next::NoneLeft;
    const Waiting& first = order.files.at(waiting.front());
    if (first.place != Place::BeforeWallet || first.staged > mark) return Next::NoneLeft;
    return Write(waiting.front(), flush) ? Next::Written : Next::Failed;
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
    order.Recount();
}

void ForgetAll() {
    TheOrder().files.clear();
    TheOrder().troubled = false;
}

const std::string& WhyUnwritten() {
    static const std::string kNothingWrong;
    return TheOrder().troubled ? TheOrder().why : kNothingWrong;
}

}  // namespace sh::SaveOrder
