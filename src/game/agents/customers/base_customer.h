#pragma once

#include <cstdint>
#include <functional>

#include "game/agents/person.h"
#include "game/agents/speech/speech_moments.h"
#include "game/foundation/core/state_machine.h"

namespace sh {

class CustomerLook;
class CustomerSpawner;
class CustomerSpeechBubbleTrigger;
class LineManager;
class MoneyEmitter;

enum class BaseCustomerState {
    None,  ///< The restaurant's own route is in charge.
    Begin,
    GoToLobbyLineManager,
    WaitInLobbyLine,
    Leave,
    End,
};

/// A customer from the street to the door and from the door away: it queues in the lobby while its patience lasts,
/// hands over to the restaurant's route when it is admitted, and walks off when that is done.
class BaseCustomer : public Person {
public:
    // Found on or below its own object.
    Ref<CustomerLook> look;
    Ref<MoneyEmitter> moneyEmitter;
    Ref<CustomerSpeechBubbleTrigger> customerSpeechBubbleTrigger;

    // Given by the spawner.
    Ref<CustomerSpawner> spawner;
    Vec3 leavePosition;
    Ref<LineManager> lobbyLineManager;
    std::function<bool()> CanEnterRestaurant = [] { return true; };

    Ref<LineManager> currentLinemanager;  ///< The line it is heading for or standing in.
    std::int64_t orderValue = 0;          ///< What it owes.
    std::int64_t tipValue = 5;
    bool hasEntered = false;
    bool hasFirstItem = false;      ///< It has what every customer takes first: a plate, or a coffee.
    bool hasReservedTable = false;  ///< Never cleared.
    bool hasPaid = false;

    void StartFromBeginning() { baseStateMachine.SetState(BaseCustomerState::Begin); }
    BaseCustomerState GetBaseState() const { return baseStateMachine.GetState(); }

    // For customers who are placed inside when a scene opens.
    void TeleportTo(Vec3 position) { Owner().SetPosition(position); }
    void EnterLine(Ref<LineManager> line);

protected:
    void OnCreate() override;
    void OnUpdate() override;

    virtual void EnterRestaurant() = 0;

    /// Runs the restaurant's route in place of any that is under way.
    void FollowRoute(Routine newRoute);
    /// Ends the route, at its next wait if it is the caller, and walks out. A second call does nothing.
    void Leave();

    Routine GoTo(Vec3 position) { return WalkTo(position); }
    /// Makes the line current, reserves a place, and walks to its end, following that as it moves.
    Routine GoToLine(Ref<LineManager> line);
    /// Takes the last place in the current line.
    void JoinLine();
    /// Whether the line has called it to its head. While it has not, the customer shows that it waits.
    bool IsCalled();
    /// Gives up its place in the current line, if it has one.
    void LeaveLine();

    void Say(CustomerSpeechMomentType moment, float delay = 0);

private:
    void OnBaseState(BaseCustomerState state);
    Routine GoToLobby();
    Routine WaitInLobbyLine();
    Task<bool> WaitForAdmission(double deadline);
    Routine WalkAway();

    StateMachine<BaseCustomerState> baseStateMachine{BaseCustomerState::Begin};
    bool called = false;
    Vec3 lastPosition;
};

}  // namespace sh
