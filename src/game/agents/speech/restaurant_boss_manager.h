#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/agents/speech/restaurant_boss.h"
#include "game/foundation/core/serializable_collections.h"
#include "game/foundation/core/singleton.h"

namespace sh {

class GenericLock;

/// Owns what the boss has to say, and has him walk up to the player and say it, one narrative at a time.
/// After the last narrative of the list he leaves the restaurant.
class RestaurantBossManager : public SingletonMonoBehavior<RestaurantBossManager> {
public:
    struct TextData {
        std::string text;
        SpeakingEmotion emotion = SpeakingEmotion::Neutral;

        void Describe(Fields& fields) { fields.Required("text", text).Optional("emotion", emotion); }
    };

    struct NarrativeData {
        /// Without an id it plays on reaching this level. With one, it is passed over beyond this level.
        int levelToTrigger = 0;
        std::string narrativeId;  ///< The name by which the tutorial asks for it.
        float delay = 0;          ///< Seconds before the boss sets off.
        std::vector<TextData> textData;
        std::vector<Ref<GenericLock>> locksToOpen;  ///< Opened at its end, or at once when it is passed over.
        std::string tutorialToTrigger;              ///< The id of a triggered tutorial step to start at its end.

        void Describe(Fields& fields);
        bool IsForLevel() const { return narrativeId.empty(); }
    };

    std::vector<NarrativeData> narrativeData;  ///< In the order of play.
    Ref<RestaurantBoss> restaurantBoss;
    Ref<Object> deskSeat;
    Ref<Object> leaveLocation;

    void Describe(Fields& fields) override;

    /// Plays the narrative of that id if it is still due, and else opens its locks.
    void TriggerNarrative(const std::string& id, bool onStartUp);

    /// Where the boss stands to speak to the player.
    Vec3 GetPlayerPosition() const;

private:
    struct SavedData {
        int handledLevel = -1;  ///< The last level whose narrative was dealt with.
        int handledIndex = -1;  ///< Of the last narrative played.
        SerializableList<std::string> handledNarrativeIds;

        void Describe(Fields& fields);
    };

    void OnCreate() override;
    void OnStart() override;
    void OnLevelUpEnd();

    int LastIndex() const { return static_cast<int>(narrativeData.size()) - 1; }
    std::optional<int> FindLevelNarrative(int level) const;
    void PassOverLevelsUpTo(int level);
    void Enqueue(int index, float delay);
    void RecordProgress(int index);
    void Save() const;

    Routine PlayQueuedNarratives();
    Routine PlayNarrative(int index);
    Routine WaitForBossToArrive();
    Routine ShowBubbles(int index);
    Routine SpeakLine(TextData line);
    Routine WaitUnlessSkipped(float seconds);

    SavedData savedData;
    std::set<int> queued;  ///< The indexes of the narratives that are waiting or under way.
    double quietUntil = 0;
    bool speaking = false;
    bool skip = false;
};

}  // namespace sh
