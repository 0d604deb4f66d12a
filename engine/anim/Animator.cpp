/*
 * Advances the current state by the frame's time and switches states through enter(), which resets
 * the time and runs the exit callbacks of the state left behind. A switch comes from play(), from
 * a transition checked when an integer is set or a state finishes, or from the return to the
 * default state. currentState_ points into states_, so findCurrent() must follow a change to
 * current_ or to the map's entries.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace hf {

void Animator::addState(const std::string& name, float length, bool loop) {
    // Adding a name again replaces its entry, exit callbacks included.
    states_[name] = State{length, loop, {}};
    if (default_.empty()) setDefaultState(name);
    findCurrent();
}

void Animator::setDefaultState(const std::string& name) {
    default_ = name;
    if (current_.empty()) current_ = name;
    findCurrent();
}

void Animator::findCurrent() {
    auto it = states_.find(current_);
    currentState_ = it == states_.end() ? nullptr : &it->second;
}

void Animator::addTransition(const std::string& from, const std::string& to, const std::string& param, int value) {
    transitions_.push_back({from, to, param, value});
}

void Animator::onStateExit(const std::string& state, StateCallback callback) {
    auto it = states_.find(state);
    if (it == states_.end()) {
        Log::warn("Anim", "exit callback for unknown state " + state);
        return;
    }
    it->second.onExit.push_back(std::move(callback));
}

void Animator::setInteger(const std::string& name, int value) {
    ints_[name] = value;
    checkTransitions();
}
int Animator::getInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}
// Transitions compare integers alone, so setting a flag does not check them.
void Animator::setBool(const std::string& name, bool value) {
    bools_[name] = value;
}
bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::play(const std::string& state) {
    if (!states_.count(state)) {
        Log::warn("Anim", "play of unknown state " + state);
        return;
    }
    enter(state);
}

void Animator::enter(const std::string& state) {
    std::string left = current_;
    current_ = state;
    // The new state is in place before the callbacks run, so a callback sees it as current and may
    // itself call play().
    findCurrent();
    time_ = 0;
    if (auto it = states_.find(left); it != states_.end() && !left.empty()) {
        std::vector<StateCallback> callbacks = it->second.onExit;  // a callback may add more
        for (auto& cb : callbacks) cb(*this, left);
    }
}

void Animator::checkTransitions() {
    for (const Transition& t : transitions_) {
        if (!t.from.empty() && t.from != current_) continue;
        // Passing over the state already playing keeps a repeated setInteger() from restarting it.
        if (t.to == current_ || getInteger(t.param) != t.value) continue;
        enter(t.to);
        return;
    }
}

void Animator::update() {
    if (!currentState_) return;
    time_ += engine().time().deltaTime;
    const State& s = *currentState_;
    if (s.length <= 0 || time_ < s.length) return;
    if (s.loop) {
        time_ = 0;
        return;
    }
    if (current_ != default_) enter(default_);
    // An integer still at its value can start a state again at once: with a transition from the
    // default state on 2, the state replays while the integer stays 2.
    checkTransitions();
}

}  // namespace hf
