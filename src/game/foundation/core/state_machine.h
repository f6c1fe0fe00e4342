#pragma once

#include <functional>

namespace sh {

/// The current one of an enumeration of states.
template <class State>
class StateMachine {
public:
    explicit StateMachine(State initialState = {}) : currentState(initialState) {}

    /// Called by every `SetState`, also when the state stays the same. It may itself set another state.
    std::function<void(State)> OnChange;

    State GetState() const { return currentState; }

    void SetState(State state) {
        currentState = state;
        if (OnChange) OnChange(state);
    }

private:
    State currentState;
};

}  // namespace sh
