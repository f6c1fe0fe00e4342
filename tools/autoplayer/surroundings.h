#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/component.h"

namespace sh {

class EnterZone;
class ItemSink;
class ItemSource;
class LockedRoom;
class Money;
class MoneyPileBase;
class Person;
class Stacker;
class Upgrader;
class WorkerConveyor;

/// Something that money can buy now.
struct Offer {
    enum class Kind { Unlock, MachineUpgrade, FirstWorker, StationUpgrade };

    Kind kind = Kind::Unlock;
    std::int64_t price = 0;
    Ref<Object> place;  ///< The pad to stand on.

    bool IsInMenu() const { return kind == Kind::FirstWorker || kind == Kind::StationUpgrade; }
};

/// What there is in the open scene, hidden things included, as of the last `Look`.
struct Surroundings {
    void Look();

    std::vector<Offer> Offers() const;
    int LocksLeft() const;
    /// Whether the restaurant is at its last level with nothing left to unlock.
    bool IsFinished() const;
    /// Whether every open hiring station has hired somebody.
    bool IsStaffed() const;

    /// The open pad from which the station on that object is entered, if any.
    Ref<Object> PadOf(const Object& station) const;
    Ref<Object> PortalPad() const;

    Ref<Stacker> player;
    std::vector<Ref<ItemSource>> sources;  ///< Those that the player may take from.
    std::vector<Ref<ItemSink>> sinks;
    std::vector<Ref<ItemSink>> bins;
    std::vector<Ref<WorkerConveyor>> cookers;
    std::vector<Ref<LockedRoom>> locks;
    std::vector<Ref<Upgrader>> upgraders;
    std::vector<Ref<EnterZone>> zones;
    std::vector<Ref<Money>> pieces;
    std::vector<Ref<Component>> hoards;  ///< Piles and tip jars.
    std::vector<Ref<Person>> people;
};

/// The trigger on that object, if it is switched on.
Ref<Collider> OpenTrigger(const Object& object);

/// The money in a pile or a tip jar.
std::int64_t ValueOf(Component& hoard);

/// Whether the game is running, and nothing has taken the player's attention.
bool CanSteer();

std::int64_t MoneyInHand();

}  // namespace sh
