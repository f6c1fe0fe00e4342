#pragma once

#include "game/items/stacks/item_stack.h"

namespace sh {

class CarryAnimationController;
class Feedback;
class ItemSink;
class ItemSource;
class ParticleSystem;
class PlayerStackWobbler;
enum class BoostType;

/// The stack that a character carries. In the trigger of a source or a sink it moves items by itself, one at a time.
/// It belongs on the object that has the character's collider.
class Stacker : public Component {
public:
    Ref<Object> stackRoot;
    bool isBot = true;  ///< False only on the player, who alone gets upgrades, boosts, sound and mission progress.
    Ref<CarryAnimationController> carryAnimationController;  ///< The one on this object unless set.
    Ref<PlayerStackWobbler> playerStackWobbler;
    Ref<Object> landingSmokeRoot;  ///< Parent of the particle systems that take turns at landings.
    ItemStack itemStack;
    std::vector<ItemType> itemTypeWhiteListForAutoStacking;  ///< What it takes from sources; empty for everything.
    Ref<Feedback> stackingFeedBack;
    Ref<Feedback> stackFullFeedback;
    Ref<Object> maxStackSign;
    Ref<ParticleSystem> boostEffect;

    int maxStackSize = 4;  ///< Before boosts; below 1 there is no limit.
    int maxStackSizeInMinLevel = 4;
    int maxStackSizeInMaxLevel = 35;
    float sinkSpeedUp = 1.5f;    ///< How much faster drops are than pick-ups.
    float stackingSpeed = 0.5f;  ///< Seconds between pick-ups.
    float stackingSpeedInMinLevel = 0.5f;
    float stackingSpeedInMaxLevel = 0.1f;
    float maxPitch = 3;
    int maxPitchInSize = 10;  ///< The item count at which the stacking sound stops rising.

    void Describe(Fields& fields) override;

    /// Puts the item on top, whether or not there is room.
    void AddItemToStack(Ref<Item> item);
    Ref<Item> RemoveItemFromStack(int index);
    /// The highest landed item of that kind, if there is one.
    Ref<Item> RemoveItemFromStack(ItemType itemType);
    /// The items stay where they are; the caller disposes of them.
    std::vector<Ref<Item>> RemoveAllItemsFromStack();

    /// True stops all automatic transfers; false takes them up again, also at the stations it already stands at.
    void SetManualOnly(bool value);
    /// Stops the automatic transfers under way; the next station it enters starts a new one.
    void ClearSinkAndSourceHandlers();

    ItemStack& GetITemStack() { return itemStack; }
    /// The items that have landed.
    int GetItemCount() const { return itemStack.GetReadyItemCount(); }
    int GetAllItemCount() const { return itemStack.GetAllItemCount(); }
    bool IsFull() const;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    /// A station whose trigger the character stands in.
    struct Visit {
        Ref<Collider> trigger;
        Ref<ItemSource> source;
        Ref<ItemSink> sink;
        RoutineHandle transfer;
    };

    void OnCreate() override;
    void OnStart() override;

    void ResumeTransfers();
    void StartTransfer(Visit& visit);
    Routine HandleSource(Ref<ItemSource> source);
    Routine HandleSink(Ref<ItemSink> sink);
    bool WantsItemOf(const ItemSource& source) const;
    std::optional<int> NextItemFor(const ItemSink& sink) const;
    float TransferDelay() const { return stackingSpeed / stackingSpeedBoost; }

    void ApplyUpgrades();
    void OnBoostChanged(BoostType type);
    void OnStackChanged();
    void RefreshMaxSign();
    void PlayStackingFeedback();
    void PlayLandingSmoke(Ref<Item> item);

    bool manualOnly = false;
    std::vector<Visit> visits;
    float stackSizeBoost = 1;
    float stackingSpeedBoost = 1;
    float origPitch = 1;
    std::vector<Ref<ParticleSystem>> landingSmokeEffect;
    std::size_t landingSmokeEffectIndex = 0;
    RoutineHandle maxSignRoutine;
};

/// A worker's stack.
class StackerStaff : public Stacker {};

}  // namespace sh
