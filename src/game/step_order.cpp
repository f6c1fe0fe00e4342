#include "game/step_order.h"

namespace sh {
namespace {

/// Groups of classes in the order of their steps. All classes that are not named come at the empty group.
using Ranking = std::initializer_list<std::initializer_list<const char*>>;

const Ranking kCreation{
    // Each of these four reads the one before it.
    {"Hub"},
    {"DataHandler"},
    {"GameSaver"},
    {"GameHandler", "FoodMallManager"},
    // The singletons that other creation steps look for. Enable steps come after all creation steps anyway.
    {"AppSessionHandler", "PemvarHandler", "AudioHandler", "TouchHandler", "FocusHandler", "CameraHandler", "Ui",
     "ViewHandler", "FloatingUI", "TransitionUI"},
    {"ItemDataManager", "TileInfoManager", "ExperienceManager", "PlayerUpgradeManager", "BoostManager",
     "CommonStaffManager", "MissionManager", "TutorialEventManager", "SpeechBubbleManager", "RestaurantBossManager",
     "IdleEarningsUI", "MoneySpawnerUI", "NotificationUI"},
    {},
};

const Ranking kFirstFrame{
    // It keeps the typed store in step, and so must hear of money before those who read it from there.
    {"AppSessionHandler", "GameHandler"},
    {"ObjectPooler", "Ui", "ViewHandler", "TransitionUI", "CameraHandler"},
    // An upgrade pad reads its machines' levels.
    {"ConveyorSource", "GrowSource", "ConveyorTransformer", "Cooker", "DishWasher", "DrinkFiller", "WorkerConveyor",
     "SushiConveyor"},
    {"Upgrader"},
    {},
    // A level-up that the last game ended before granting waits for the ceremony that was then on the screen, which
    // the level-up screen asks to hold again in its own first frame.
    {"ExperienceManager"},
    // These two tell their listeners how things stand.
    {"BoostManager", "PemvarHandler"},
    // These must be listening before the locks and the tutorial replay what the player has already done.
    {"TutorialEventEmitter", "TutorialCheater"},
    {"GenericLock", "LockedRoom", "ExperienceLock"},
    {"RestaurantBossManager", "TutorialEventManager", "TutorialTrigger", "DeliveryManager"},
    // Its first announcement must reach every listener.
    {"FocusHandler"},
};

const Ranking kNotices{
    // Others ask it whether a new session has begun.
    {"AppSessionHandler"},
    {},
    // They save what the others have just stored.
    {"GameHandler", "FoodMallManager"},
};

void Apply(Ranking ranking, int StepOrder::* step, StepOrderTable& table) {
    const auto rest = std::ranges::find_if(ranking, [](const auto& group) { return std::empty(group); });
    for (const auto* group = ranking.begin(); group != ranking.end(); ++group) {
        for (const char* name : *group) table[name].*step = static_cast<int>(group - rest);
    }
}

}  // namespace

StepOrderTable GameStepOrder() {
    StepOrderTable table;
    Apply(kCreation, &StepOrder::create, table);
    Apply(kFirstFrame, &StepOrder::start, table);
    Apply(kNotices, &StepOrder::notice, table);
    return table;
}

}  // namespace sh
