/*
 * Pairs plates with food and carries the dishes round a closed path, from which customers take
 * them at their seats. A dish is kept by slot number in itemsOnPath; currentPosition moves all
 * slots together, and the path points turn a slot's fraction of the loop into a place in the
 * world. Each unlocked section pushes the ending piece further out, and the fractions are worked
 * out again while it moves. The stats give the speed and the sink capacities, so they are
 * initialized before anything reads them.
 */
#include "game/restaurants/sushi/sushi_conveyor.h"

#include "engine/navigation/nav_obstacle.h"
#include "engine/tween/tween.h"
#include "game/agents/round_robin.h"
#include "game/items/locks/generic_lock.h"
#include "game/items/machines/conveyor_belt.h"
#include "game/items/machines/level_card.h"
#include "game/items/stacks/add_initial_items.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/zones/bot_location.h"
#include "game/restaurants/sushi/sushi_conveyor_stats.h"
#include "game/screens/missions/mission_manager.h"

namespace sh {

SH_COMPONENT(SushiConveyor);
SH_COMPONENT(SushiConveyorPiece);

namespace {

constexpr std::size_t kLeastPathPoints = 4;
/// How near a dish must be to a seat to be taken, as a fraction of the loop.
constexpr float kToleranceInPosition = 0.02f;

constexpr float kLoaderPoll = 0.2f;
constexpr float kCombineSeconds = 0.3f;
constexpr float kSlotPoll = 0.05f;
/// How far the belt moves while a dish slides onto it.
constexpr float kSlideOnDistance = 0.5f;

constexpr float kExtendDelay = 0.7f;
constexpr float kExtendSeconds = 0.7f;
constexpr float kObstacleDelay = 0.1f;

constexpr int kIncomingFoodWeight = 3;
/// More than this on its way means that the count has gone wrong.
constexpr int kMostIncomingFood = 30;
constexpr int kIncomingFoodCut = 3;
constexpr int kDishesWorthOneFood = 2;
constexpr int kDishesWorthOnePlate = 3;

}  // namespace

void SushiConveyor::Describe(Fields& fields) {
    fields.Required("plateSink", plateSink)
        .Required("foodSink", foodSink)
        .Optional("locks", locks)
        .Required("endingPiece", endingPiece)
        .Required("beginningPiece", beginningPiece)
        .Required("combineLocation", combineLocation)
        .Optional("conveyors", conveyors)
        .Required("path", path)
        .Optional("itemSize", itemSize)
        .Optional("activateDelay", activateDelay)
        .Optional("conveyorMoveDistanceRelative", conveyorMoveDistanceRelative)
        .Optional("conveyorPieceLength", conveyorPieceLength)
        .Optional("stats", stats)
        .Optional("addInitialItemsPlates", addInitialItemsPlates)
        .Optional("extraPlateMultiplier", extraPlateMultiplier)
        .Optional("pemvarEventId", pemvarEventId);
}

void SushiConveyor::Check(Problems& problems) {
    // GetRelativePosition measures a seat along z alone and picks points 0 and 1 or 2 and 3 by its
    // side, which works only on a path of this shape. A drift in x of less than half a dish is
    // allowed.
    const auto runsAlongZ = [this](std::size_t first, float side) {
        const Vec3 from = path[first]->Position() - Position();
        const Vec3 to = path[first + 1]->Position() - Position();
        return from.x * side > 0 && std::abs(to.x - from.x) < itemSize / 2;
    };
    if (path.size() >= kLeastPathPoints && runsAlongZ(0, -1) && runsAlongZ(2, 1)) return;
    problems.Add(Origin(), fmt::format("the path of {} must run along z from point 0 to 1 on the side of lower x, and "
                                       "from 2 to 3 on the other",
                                       Owner().Path()));
}

void SushiConveyor::OnStart() {
    if (stats) stats->Initialize();
    SetSinks();
    HandleNewPlates();
    RefreshRelativePositions();
    BindLocks();
    // Needs the count of open sections, so the locks are bound first.
    SetEndingPiecePosition();
}

void SushiConveyor::OnUpdate() {
    SetItemPositions();
    SetConveyors();
}

// Sections

void SushiConveyor::OnUnlock() {
    // The manager may be absent, and the section then opens without a mission event.
    if (MissionManager::Instance) {
        MissionManager::Instance->AddEvent(MissionType::Unlock, MissionTargetType::SushiConveyorPiece);
    }
}

void SushiConveyor::BindLocks() {
    for (const Ref<GenericLock>& lock : locks) {
        // A belt that was hidden gets here late, and a lock removes itself soon after it opens.
        if (!lock || lock->IsUnlocked()) {
            // An empty lock counts as an open section too.
            unlocked.push_back(lock);
            ++unlockedCount;
        }
        if (lock) lock->OnUnlock.Add(this, &SushiConveyor::OnSectionUnlocked);
    }
}

void SushiConveyor::OnSectionUnlocked(Ref<GenericLock> lock) {
    // Counting a section twice would make the belt one piece too long. Locks found open at the
    // start are in the list already, so a late event from one of them ends here.
    if (Contains(unlocked, lock)) return Log::Error("Lock already unlocked");
    unlocked.push_back(lock);
    ++unlockedCount;
    SetEndingPiecePosition();
}

void SushiConveyor::SetEndingPiecePosition() {
    const float length = conveyorPieceLength * static_cast<float>(unlockedCount);
    // With pieces of 2 and three open sections, the ending piece moves to 6 from the beginning
    // piece, against kRight. The fractions are refreshed at each step so that the dishes stay on
    // the path as it changes.
    LocalMoveTo(endingPiece, beginningPiece->LocalPosition() - kRight * length, kExtendSeconds)
        .After(kExtendDelay)
        .OnUpdate(this, [this] { RefreshRelativePositions(); });
}

void SushiConveyor::ConveyorPieceEnabled(const SushiConveyorPiece& piece) {
    // A piece can be enabled more than once, but its surface must be listed once.
    if (!Contains(conveyors, piece.conveyorBelt)) conveyors.push_back(piece.conveyorBelt);
    for (const Ref<NavObstacle>& obstacle : piece.Owner().GetAllInChildren<NavObstacle>()) {
        obstacle->SetEnabled(false);
        obstacle->After(kObstacleDelay, [obstacle] { obstacle->SetEnabled(true); });
    }
}

void SushiConveyor::RefreshRelativePositions() {
    pathLength = 0;
    // Gets one entry more than there are points, since the last stretch leads back to point 0.
    // Stretches of 3, 1, 3 and 1 make a length of 8 and the fractions 0, 0.375, 0.5, 0.875 and 1.
    pathPointRelativePositions = {0};
    for (std::size_t i = 0; i < path.size(); ++i) {
        pathLength += Distance(path[i]->Position(), path[(i + 1) % path.size()]->Position());
        pathPointRelativePositions.push_back(pathLength);
    }
    // It has no size at all when a lock begins to grow it.
    pathLength = std::max(pathLength, itemSize);
    for (float& position : pathPointRelativePositions) position /= pathLength;
    // Rounding down to whole slots closes the loop evenly and leaves each dish at least its own
    // size: 8 / 0.6 gives 13 slots of about 0.615. The lower bound on the length keeps the count
    // from being 0.
    itemPositionOffset = 1 / std::floor(pathLength / itemSize);
}

// Upgrades

void SushiConveyor::Upgrade(bool skipStatUpgrade) {
    if (stats && !skipStatUpgrade && !stats->IsMaxed()) stats->Upgrade();
    // Reads the capacity after the upgrade, so the new level takes effect at once. With
    // skipStatUpgrade the present level is applied again.
    SetSinks();
    HandleNewPlates();
}

void SushiConveyor::SetSinks() {
    if (!stats) return;
    foodSink->SetCapacity(stats->GetSinkCapacity());
    plateSink->SetCapacity(stats->GetSinkCapacity());
}

void SushiConveyor::HandleNewPlates() {
    if (!stats || !addInitialItemsPlates) return;
    // The fraction is dropped: a multiplier of 1.5 and a capacity of 5 ask for 7 plates.
    addInitialItemsPlates->TopUpTo(
        static_cast<int>(extraPlateMultiplier * static_cast<float>(stats->GetSinkCapacity())));
}

float SushiConveyor::Speed() const {
    // A belt without stats stands still and is never loaded.
    return stats ? stats->GetBeltSpeed() : 0;
}

std::int64_t SushiConveyor::GetCurrentPrice() const {
    return stats ? stats->GetCurrentPrice() : 0;
}

std::int64_t SushiConveyor::GetCurrentOriginalPrice() const {
    return stats ? stats->GetCurrentOriginalPrice() : 0;
}

int SushiConveyor::GetCurrentLevel() const {
    return stats ? stats->GetCurrentUpgradeLevel() : 0;
}

TileInfoUpgradeData SushiConveyor::GetTileInfo() const {
    if (!stats) return {};
    TileInfoUpgradeData card = SpeedCard(*stats, &SushiConveyorUpgradeData::beltSpeed);
    card.speedUnit = "m/s";
    return card;
}

std::string SushiConveyor::GetSaveDataId() const {
    return stats ? stats->GetSaveDataId() : std::string();
}

// Loading

Routine SushiConveyor::HandleItems() {
    co_await NextFrame();
    co_await Seconds(activateDelay);
    while (true) {
        if (CheckIfCanStart()) {
            const Ref<Item> plate = plateSink->GetItem(ItemStack::kBottom);
            // Waits until the dish is on the belt, so this loop prepares one at a time.
            co_await PutToConveyor(plate, foodSink->GetItem(ItemStack::kBottom));
        }
        co_await Seconds(kLoaderPoll);
    }
}

bool SushiConveyor::CheckIfCanStart() const {
    // AddToBelt divides by the speed, so a belt that stands still must not be loaded.
    return Speed() > 0 && plateSink->GetReadyItemCount() > 0 && foodSink->GetReadyItemCount() > 0;
}

Routine SushiConveyor::PutToConveyor(Ref<Item> plate, Ref<Item> food) {
    // A common parent lets the belt move plate and food as one.
    const Ref<Object> dish = Object::Create("Dish", Owner());
    dish->SetPosition(combineLocation->Position());
    plate->Owner().SetParent(dish);
    LocalMoveTo(plate->Owner(), {}, kCombineSeconds);
    food->Owner().SetParent(dish);
    // Rests the food on top of the plate, at the plate's height.
    LocalMoveTo(food->Owner(), kUp * plate->size.y, kCombineSeconds);
    co_await Seconds(kCombineSeconds);
    while (itemsOnPath.contains(GetCurrentBeltIndex())) co_await Seconds(kSlotPoll);
    // There is no wait between the last check and this line, so the slot is still the one just
    // found free.
    AddToBelt(GetCurrentBeltIndex(), dish);
}

void SushiConveyor::AddToBelt(int slot, Ref<Object> dish) {
    // The slot being loaded is near the start of the path. Adding this offset keeps the dish where
    // it was combined, and the tween shrinks it to nothing.
    const Vec3 offset = dish->Position() - path.front()->Position();
    itemsOnPath[slot] = {dish, offset};
    // At a speed of 0.25 the slide takes 0.5 / 0.25 = 2 seconds.
    TweenValue(this, offset, Vec3(), kSlideOnDistance / Speed(), [this, slot, dish](Vec3 remaining) {
        // A customer may take it before it has settled.
        const auto entry = itemsOnPath.find(slot);
        // The slot may hold another dish by now, so the dish is compared as well as the number.
        if (entry != itemsOnPath.end() && entry->second.transform == dish) entry->second.offsetPosition = remaining;
    });
}

Ref<Object> SushiConveyor::RemoveFromBelt(int slot) {
    // The slot must be occupied, since there is nothing to unwrap from a free one.
    return itemsOnPath.extract(slot).mapped().transform;
}

// Going round

void SushiConveyor::SetItemPositions() {
    // Dividing by the length turns distance into a fraction of the loop, and fract wraps it at the
    // end. At speed 0.5 on a loop of 10, a tenth of a second adds 0.005.
    currentPosition = glm::fract(currentPosition + Time::Delta() * Speed() / pathLength);
    for (const auto& [slot, dish] : itemsOnPath) {
        dish.transform->SetPosition(GetWorldPositionInBelt(FractionOfSlot(slot)) + dish.offsetPosition);
    }
}

void SushiConveyor::SetConveyors() {
    conveyorPosition = glm::fract(conveyorPosition + conveyorMoveDistanceRelative * Speed() * Time::Delta());
    for (const Ref<ConveyorBelt>& surface : conveyors) surface->SetPosition(conveyorPosition);
}

float SushiConveyor::FractionOfSlot(int slot) const {
    // Higher slots trail behind: with ten slots and currentPosition at 0.05, slot 1 is at 0.05 -
    // 0.1, which wraps to 0.95.
    return glm::fract(currentPosition - static_cast<float>(slot) * itemPositionOffset);
}

Vec3 SushiConveyor::GetWorldPositionInBelt(float fraction) const {
    if (path.empty()) {
        Log::Error("Could not find world position in belt");
        return {};
    }
    // Steps back from the last stretch to the one that begins before the fraction. With 0, 0.375,
    // 0.5, 0.875 and 1, a fraction of 0.6 stops at i = 2, about 0.27 of the way to point 3.
    std::size_t i = path.size() - 1;
    while (i > 0 && fraction <= pathPointRelativePositions[i]) --i;
    const float along = InverseLerp(pathPointRelativePositions[i], pathPointRelativePositions[i + 1], fraction);
    return Lerp(path[i]->Position(), path[(i + 1) % path.size()]->Position(), along);
}

// Seats

float SushiConveyor::GetRelativePosition(const BotLocation& seat) const {
    // A seat on the side of lower x is served by the stretch from point 0 to 1, any other by the
    // one from 2 to 3.
    const std::size_t first = seat.Position().x < Position().x ? 0 : 2;
    const Vec3 start = path.at(first)->Position();
    const float length = Distance(start, path.at(first + 1)->Position());
    // The absolute distance makes this work whichever way the stretch runs along z.
    const float along = InverseLerp(0, length, std::abs(seat.Position().z - start.z));
    return Lerp(pathPointRelativePositions.at(first), pathPointRelativePositions.at(first + 1), along);
}

std::optional<int> SushiConveyor::GetItemInPosition(float relativePosition) const {
    for (const auto& [slot, dish] : itemsOnPath) {
        // On a loop of 10, the tolerance of 0.02 reaches 0.2 to either side of the seat.
        if (std::abs(FractionOfSlot(slot) - relativePosition) < kToleranceInPosition) return slot;
    }
    return std::nullopt;
}

Ref<Object> SushiConveyor::GetItemFromBelt(const BotLocation& seat) {
    const std::optional<int> slot = GetItemInPosition(GetRelativePosition(seat));
    // Gives null when no dish is within reach at this moment, so the caller has to ask again as
    // the belt moves.
    return slot ? RemoveFromBelt(*slot) : nullptr;
}

// Needs

void SushiConveyor::ChangeIncomingFood(int change) {
    incomingFood += change;
    if (incomingFood < 0) {
        Log::Error("Incoming food is negative");
        incomingFood = 0;
    } else if (incomingFood > kMostIncomingFood) {
        Log::Warning("Incoming food value is too high");
        // Cuts the count to a third instead of clearing it: 31 becomes 10.
        incomingFood /= kIncomingFoodCut;
    }
}

float SushiConveyor::GetFoodValue() const {
    // With 2 on the way, 4 in the sink and 5 on the belt, the supply is 3 * 2 + 4 + 5 / 2 = 12, as
    // the division drops the half. Two open sections make that a value of 6.
    const int supply =
        kIncomingFoodWeight * incomingFood + foodSink->GetReadyItemCount() + GetFoodInConveyor() / kDishesWorthOneFood;
    return static_cast<float>(supply) / static_cast<float>(unlockedCount);
}

float SushiConveyor::GetPlateValue() const {
    const int supply = plateSink->GetReadyItemCount() + GetFoodInConveyor() / kDishesWorthOnePlate;
    // Waiting food lowers the value, since it needs plates, and the 1 keeps the divisor above 0.
    // Six plates, 7 dishes and 3 foods give (6 + 2) / 4 = 2.
    return static_cast<float>(supply) / static_cast<float>(foodSink->GetReadyItemCount() + 1);
}

void SushiConveyorPiece::Describe(Fields& fields) {
    fields.Required("conveyorBelt", conveyorBelt);
}

void SushiConveyorPiece::Check(Problems& problems) {
    if (!Owner().GetInParents<SushiConveyor>()) problems.Add(Origin(), Owner().Path() + " is not part of a belt");
}

}  // namespace sh
