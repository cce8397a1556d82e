/*
 * Runs a state machine over named states: a controller holds the states and transitions, and each
 * Animator keeps its own current state, time, triggers and bools. Controllers are either parsed
 * from JSON, which checks state names up front, or assembled with AddState and AddTrigger. Once a
 * frame Update advances the time, lets TryTransitions move on, wraps looping states and then calls
 * the update behaviours. State changes go through Enter, which runs the exit callbacks before the
 * enter callbacks.
 */
#include "platform/render/Animator.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Brindle::Platform {

// With duplicate names the first state wins. The pointer goes into the states vector, so adding a
// state can invalidate it.
const AnimatorController::State* AnimatorController::Find(std::string_view name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// The returned reference holds only until the next AddState, which may reallocate the vector.
// `next` may name a state that is added later, since TryTransitions looks it up when it runs.
AnimatorController::State& AnimatorController::AddState(std::string name, std::string clip, std::string next,
                                                         float length) {
    if (defaultState.empty()) defaultState = name;
    // The name is copied here because the line after moves it away. With the default length of 0
    // this exit-time rule is due at the first check.
    if (!next.empty()) transitions.push_back(Transition{name, std::move(next), {}, {}, true, true, false});
    states.push_back(State{std::move(name), length, false, std::move(clip)});
    return states.back();
}

void AnimatorController::AddTrigger(std::string trigger, std::string state) {
    transitions.push_back(Transition{"*", std::move(state), std::move(trigger), {}, true, false, true});
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view json) {
    // The last argument makes a syntax error yield a discarded value instead of an exception.
    auto j = nlohmann::json::parse(json, nullptr, false);
    auto fail = [](const char* why) {
        Log::Error(std::string("animator description: ") + why);
        return std::shared_ptr<const AnimatorController>();
    };
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    auto c = std::make_shared<AnimatorController>();
    auto states = j.find("states");
    if (states == j.end() || !states->is_array()) return fail("no states");
    for (const auto& s : *states) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) return fail("a state without a name");
        State st;
        st.name = s["name"].get<std::string>();
        if (auto l = s.find("length"); l != s.end()) {
            if (!l->is_number() || l->get<double>() < 0) return fail("a bad state length");
            st.length = l->get<float>();
        }
        if (auto l = s.find("loop"); l != s.end() && l->is_boolean()) st.loop = l->get<bool>();
        if (auto l = s.find("clip"); l != s.end() && l->is_string()) st.clip = l->get<std::string>();
        c->states.push_back(st);
    }
    if (c->states.empty()) return fail("no states");
    // Without a "default" entry the first listed state is used.
    c->defaultState = j.value("default", c->states.front().name);
    if (!c->Find(c->defaultState)) return fail("unknown default state");
    if (auto ts = j.find("transitions"); ts != j.end()) {
        if (!ts->is_array()) return fail("transitions is not a list");
        for (const auto& t : *ts) {
            if (!t.is_object()) return fail("a bad transition");
            Transition tr;
            tr.from = t.value("from", "*");
            tr.to = t.value("to", "");
            tr.trigger = t.value("trigger", "");
            tr.boolName = t.value("bool", "");
            tr.boolValue = t.value("value", true);
            tr.exitTime = t.value("exitTime", false);
            tr.toSelf = t.value("toSelf", false);
            // States are read before transitions, so a rule may refer to any state whatever its
            // place in the list.
            if (!c->Find(tr.to) || (tr.from != "*" && !c->Find(tr.from))) return fail("a transition to an unknown state");
            c->transitions.push_back(tr);
        }
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view resourcePath) {
    auto text = Resources::Get().LoadText(resourcePath);
    if (!text) return nullptr;
    return Parse(text->text);
}

void Animator::SetTrigger(std::string_view name) {
    // Triggers form a set: setting one twice before it is used fires one transition. An unused
    // trigger stays pending over frames until a transition takes it or ResetTrigger removes it.
    triggers_.insert(std::string(name));
    triggerLog.emplace_back(name);
    if (triggerLog.size() > kTriggerLogSize) triggerLog.erase(triggerLog.begin());
}

// A bool that was never set reads as false, so a transition waiting for false can fire on it.
bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::normalizedTime() const {
    const auto* s = controller ? controller->Find(state_) : nullptr;
    // A state that does not loop keeps counting, so the result can pass 1: 1.5 seconds into a 0.5
    // second clip gives 3. Zero length gives 0 rather than a division by zero.
    return s && s->length > 0 ? time_ / s->length : 0;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    const auto* s = controller && layer == 0 ? controller->Find(state_) : nullptr;
    if (!s || s->clip.empty()) return {};
    return {AnimatorClipInfo{s->clip}};
}

void Animator::OnStateEnter(std::string state, std::function<void()> cb) { enter_.emplace_back(std::move(state), std::move(cb)); }
void Animator::OnStateExit(std::string state, std::function<void()> cb) { exit_.emplace_back(std::move(state), std::move(cb)); }
void Animator::AddStateBehaviour(std::string state, std::shared_ptr<StateMachineBehaviour> behaviour) {
    if (behaviour) behaviours_.emplace_back(std::move(state), std::move(behaviour));
}

void Animator::Enter(const std::string& state, float time) {
    // Copies: a callback may add callbacks or behaviours, or move the animator on.
    if (!state_.empty()) {
        // A callback that calls Play changes state_ in the middle of the loop; the copy keeps the
        // remaining callbacks matched to the state being left.
        const std::string left = state_;
        auto callbacks = exit_;
        for (auto& [name, cb] : callbacks)
            if (name == left && cb) cb();
        auto behaviours = behaviours_;
        for (auto& [name, b] : behaviours)
            if (name == left) b->OnStateExit(*this, 0);
    }
    // The state and time are set before the enter callbacks, so these already see the new state,
    // while the exit callbacks above still saw the old one.
    state_ = state;
    time_ = time;
    const std::string entered = state_;
    auto callbacks = enter_;
    for (auto& [name, cb] : callbacks)
        if (name == entered && cb) cb();
    auto behaviours = behaviours_;
    for (auto& [name, b] : behaviours)
        if (name == entered) b->OnStateEnter(*this, 0);
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const auto* s = controller ? controller->Find(state) : nullptr;
    if (!s) {
        Log::Warning("animator: no state " + std::string(state));
        return;
    }
    // The fraction becomes seconds: 0.5 of a 0.4 second state starts at 0.2. Playing the current
    // state again also runs its exit and enter callbacks.
    Enter(s->name, normalizedTime * s->length);
}

void Animator::OnEnable() {
    // Enabling again keeps the current state. If the controller is assigned only after this call,
    // Update enters the default state.
    if (state_.empty() && controller) Enter(controller->defaultState, 0);
}

// Takes at most one transition, the first in list order whose condition holds, so the order of the
// list is the priority. The caller must have checked that controller is set.
bool Animator::TryTransitions() {
    const auto* s = controller->Find(state_);
    for (const auto& t : controller->transitions) {
        if (t.from != "*" && t.from != state_) continue;
        // Without this an any-state rule on a bool would re-enter its own state at every check for
        // as long as the bool holds.
        if (t.from == "*" && t.to == state_ && !t.toSelf) continue;
        if (!controller->Find(t.to)) continue;  // a controller built in code may name a state it lacks
        bool fire = false;
        // One condition counts per transition: a trigger name goes before a bool name, and a bool
        // name before the exit time.
        if (!t.trigger.empty()) {
            auto it = triggers_.find(t.trigger);
            if (it != triggers_.end()) {
                triggers_.erase(it);  // a trigger is used up by the transition it fires
                fire = true;
            }
        } else if (!t.boolName.empty()) {
            fire = GetBool(t.boolName) == t.boolValue;
        } else if (t.exitTime) {
            fire = s && time_ >= s->length;
        }
        if (fire) {
            // An exit-time transition passes on the overshoot so that chained clips do not drift:
            // 0.53 seconds into a 0.5 second state starts the next at 0.03.
            float carry = t.exitTime && s ? time_ - s->length : 0;
            Enter(t.to, carry);
            return true;
        }
    }
    return false;
}

void Animator::Update() {
    if (!controller) return;
    if (state_.empty()) Enter(controller->defaultState, 0);
    time_ += clock().deltaTime() * speed;
    // A few hops per frame at most: a chain of zero-length states must not spin.
    for (int hops = 0; hops < 8 && TryTransitions(); ++hops) {
    }
    // Wrapping comes after the transitions; done earlier, it would keep the time below the length
    // and an exit-time rule on a looping state could not fire.
    if (const auto* s = controller->Find(state_); s && s->loop && s->length > 0)
        while (time_ >= s->length) time_ -= s->length;
    // Only the state the frame ends in gets an update, not those passed through by the hops.
    const std::string current = state_;
    auto behaviours = behaviours_;
    for (auto& [name, b] : behaviours)
        if (name == current) b->OnStateUpdate(*this, 0);
}

}  // namespace Brindle::Platform
