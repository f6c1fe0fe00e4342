/*
 * Hands out turns, places and lines to the characters that may speak. At creation it merges and
 * shuffles the lines, and at start it loads the saved position in each list, so that a new session
 * goes on where the last save stood. Each frame one registered trigger gets its turn; that trigger
 * asks CanShow, takes a place with Show, fetches its line with GetText and later returns the place
 * with Hide. Every Show needs exactly one Hide, or the count of visible bubbles drifts and blocks
 * or floods the speech.
 */
#include "game/agents/speech/speech_bubble_manager.h"

#include "game/agents/speech/speech_bubble_trigger.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/util.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/session/game_handler.h"

namespace sh {

SH_COMPONENT(SpeechBubbleManager);

namespace {

/// The lines to come, which neither pay nor are paid.
constexpr RecordKind kBubblesRecord{"<Restaurant>-SpeechBubbleManager", SaveOrder::Place::BeforeWallet};

/// The saved indexes count into the shuffled lists, which must therefore come out the same in every run.
constexpr std::uint64_t kShuffleSeed = 12345;
constexpr int kLongestSkip = 3;

std::string SaveKey() {
    return fmt::format("{}-SpeechBubbleManager", GameHandler::RestaurantName());
}

template <class Moment>
std::span<const std::string> LinesOf(const SpeechBubbleManager::SpeechData<Moment>& data, Moment moment) {
    // The span points into the map's own vector, so it must not outlive a change to that list.
    const auto found = data.find(moment);
    if (found == data.end()) return {};
    return found->second;
}

/// The line at `index`, which then skips ahead at random so that the order does not become familiar.
template <class Moment>
std::string NextLine(const SpeechBubbleManager::SpeechData<Moment>& data, Moment moment, int& index) {
    const auto lines = LinesOf(data, moment);
    if (lines.empty()) {
        Log::Error("Speech data not found for {}", EnumName(moment));
        return {};
    }
    return lines[std::exchange(index, index + Random::Range(1, kLongestSkip + 1)) % lines.size()];
}

}  // namespace

void SpeechBubbleManager::SavedData::Describe(Fields& fields) {
    fields.Optional("customerTextIndexes", customerTextIndexes).Optional("staffTextIndexes", staffTextIndexes);
}

// A negative index would read before the start of a list, and one near the limit of int would
// overflow as it advances. The bound leaves over a billion steps of room.
bool SpeechBubbleManager::SavedData::IsSound() const {
    constexpr int kBeyondReach = 1'000'000'000;
    const auto isIndex = [](const auto& entry) { return entry.second >= 0 && entry.second < kBeyondReach; };
    return std::ranges::all_of(customerTextIndexes, isIndex) && std::ranges::all_of(staffTextIndexes, isIndex);
}

void SpeechBubbleManager::Describe(Fields& fields) {
    fields.Optional("speechInitialDelay", speechInitialDelay).Optional("speechCooldown", speechCooldown);
    fields.Optional("speechDelayAfterFocus", speechDelayAfterFocus).Optional("maxVisibleBubbles", maxVisibleBubbles);
    fields.Optional("commonCustomerSpeechData", commonCustomerSpeechData);
    fields.Optional("customCustomerSpeechData", customCustomerSpeechData);
    fields.Optional("commonStaffSpeechData", commonStaffSpeechData);
    fields.Optional("customStaffSpeechData", customStaffSpeechData);
}

void SpeechBubbleManager::OnCreate() {
    Instance = this;
    levelLoadTime = Time::Now();
    MergeLines();
}

void SpeechBubbleManager::MergeLines() {
    RandomSource random(kShuffleSeed);
    customerSpeechData = commonCustomerSpeechData;
    for (auto& [moment, lines] : customerSpeechData) {
        std::ranges::copy(LinesOf(customCustomerSpeechData, moment), std::back_inserter(lines));
        // Starting from the seed again for each moment keeps one list's order independent of the
        // lists before it. The staff lists below share one running generator instead.
        random = RandomSource(kShuffleSeed);
        Util::SuffleInPlace(lines, random);
    }
    staffSpeechData = commonStaffSpeechData;
    for (auto& [moment, lines] : staffSpeechData) {
        // Custom lines replace the common ones here, whereas a customer's are added to them. In
        // both loops a moment gets a merged list only if the common data has it.
        if (customStaffSpeechData.contains(moment)) lines = customStaffSpeechData[moment];
        Util::SuffleInPlace(lines, random);
    }
}

void SpeechBubbleManager::OnStart() {
    savedData = GameSaver::Load<SavedData>(SaveKey()).value_or(SavedData{});
    // Loaded indexes stay as they are; moments that the save does not know start at 0.
    for (const auto& entry : customerSpeechData) savedData.customerTextIndexes.try_emplace(entry.first, 0);
    for (const auto& entry : staffSpeechData) savedData.staffTextIndexes.try_emplace(entry.first, 0);
    Hub::on<HubEvent::SaveData>(this, [this] { GameSaver::Store(kBubblesRecord, SaveKey(), savedData); });
    FocusHandler::Instance->OnDefaultFocusStart.Add(this, [this] { lastFocusExit = Time::Now(); });
}

void SpeechBubbleManager::OnUpdate() {
    // The counter grows freely and the modulo is taken against the present size, so triggers may
    // come and go between frames. With three of them the turns run 1, 2, 0, 1.
    if (!handlers.empty() && visibleBubbles < maxVisibleBubbles) handlers[++handleIndex % handlers.size()]->Handle();
}

bool SpeechBubbleManager::CanShow() const {
    // The latest of three times decides. With the default delays, a bubble that ended at 19, a
    // focus regained at 20 and a scene opened at 0 give 24, 23 and 10, so silence lasts until 24.
    const double quietUntil = std::max(
        {lastShownTime + speechCooldown, levelLoadTime + speechInitialDelay, lastFocusExit + speechDelayAfterFocus});
    return visibleBubbles < maxVisibleBubbles && Time::Now() > quietUntil && FocusHandler::Instance->IsDefaultFocus();
}

void SpeechBubbleManager::Hide() {
    --visibleBubbles;
    // The cooldown runs from the moment the place is returned, not from when the bubble appeared.
    lastShownTime = Time::Now();
}

std::string SpeechBubbleManager::GetText(CustomerSpeechMomentType moment) {
    int& index = savedData.customerTextIndexes[moment];
    // Own lines come in their written order, one step at a time. With two of them, indexes 0 and 1
    // pick these, and from 2 on the same index counts into the merged list.
    if (const auto own = LinesOf(customCustomerSpeechData, moment); index < std::ssize(own)) return own[index++];
    return NextLine(customerSpeechData, moment, index);
}

std::string SpeechBubbleManager::GetText(StaffSpeechMomentType moment) {
    return NextLine(staffSpeechData, moment, savedData.staffTextIndexes[moment]);
}

}  // namespace sh
