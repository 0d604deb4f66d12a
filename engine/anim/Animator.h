#pragma once
// Animator: a small state machine for object animations. Integer and flag parameters, named
// states with a length in seconds, transitions from the idle state taken when an integer
// parameter reaches a value, play(state) to start a state at once, and state-exit callbacks
// (a finished state returns to the default state). Advanced in update() with scaled time.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace hf {

class Animator : public Component {
public:
    using StateCallback = std::function<void(Animator&, const std::string& state)>;

    // A state of `length` seconds (0: it lasts until another state plays; loop: it repeats).
    void addState(const std::string& name, float length, bool loop = false);
    // The state the animator rests in and returns to; the first added state unless set.
    void setDefaultState(const std::string& name);
    // From `from` ("" = any state) to `to` when integer `param` equals `value`.
    void addTransition(const std::string& from, const std::string& to, const std::string& param, int value);
    // Called when `state` ends (finished, or left for another state).
    void onStateExit(const std::string& state, StateCallback callback);

    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const;
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;

    // Starts a state from its beginning (the current one exits first, even if it is the same).
    void play(const std::string& state);
    const std::string& currentState() const { return current_; }
    float stateTime() const { return time_; }
    bool hasState(const std::string& name) const { return states_.count(name) != 0; }

protected:
    void update() override;

private:
    struct State {
        float length = 0;
        bool loop = false;
        std::vector<StateCallback> onExit;
    };
    struct Transition {
        std::string from, to, param;
        int value = 0;
    };
    void enter(const std::string& state);
    void checkTransitions();
    // The current state's entry, found again whenever the current state or the states change.
    void findCurrent();

    std::map<std::string, State> states_;
    std::vector<Transition> transitions_;
    std::map<std::string, int> ints_;
    std::map<std::string, bool> bools_;
    std::string default_;
    std::string current_;
    const State* currentState_ = nullptr;
    float time_ = 0;
};

}  // namespace hf
