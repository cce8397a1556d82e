#pragma once
// Animator stand-in: named states with clip lengths from data, triggers and bools, transitions,
// and per-state callbacks. Pictures are placeholders; names, times and callbacks are exact.
//
//   auto controller = AnimatorController::Parse(Resources::Get().LoadText("Anim/Result")->text);
//   auto* anim = obj->AddComponent<Animator>();
//   anim->controller = controller;
//   anim->OnStateExit("Open", [this] { OpenDone(); });
//   anim->SetTrigger("Open");
//
// Controller description (JSON):
//   {"default": "Idle",
//    "states": [{"name": "Idle", "length": 1.0, "loop": true}, {"name": "Open", "length": 0.5}],
//    "transitions": [{"from": "Idle", "to": "Open", "trigger": "Open"},
//                    {"from": "Open", "to": "Idle", "exitTime": true},
//                    {"from": "*", "to": "Hide", "bool": "Hidden", "value": true}]}
// A state may name the clip it plays ("clip"); an any-state rule with "toSelf" may re-enter its state.
// Looks assembled in code build the controller with AddState / AddTrigger instead.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace Brindle::Platform {

class Animator;

// Code placed on an animator state, called as the state is entered, updated (once a frame) and left.
// Each animator holds its own instances (Animator::AddStateBehaviour), so they may keep state.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, int /*layer*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, int /*layer*/) {}
};

struct AnimatorClipInfo {
    std::string clipName;
};

struct AnimatorController {
    struct State {
        std::string name;
        float length = 1;  // seconds of the state's clip
        bool loop = false;
        std::string clip;  // empty: the state plays no clip
    };
    struct Transition {
        std::string from;  // "*": from any state
        std::string to;
        std::string trigger;
        std::string boolName;
        bool boolValue = true;
        bool exitTime = false;  // when the state's clip has played once
        bool toSelf = false;    // an any-state rule that may re-enter the state it leads to
    };
    std::string defaultState;
    std::vector<State> states;
    std::vector<Transition> transitions;

    const State* Find(std::string_view name) const;
    // The first state added is the default one. With `next`, the state moves on to it once `length`
    // seconds have played.
    State& AddState(std::string name, std::string clip = {}, std::string next = {}, float length = 0);
    // The trigger moves to the state from any state, the state itself included (replaying it).
    void AddTrigger(std::string trigger, std::string state);
    // Null (and a log line) when the text is not a valid description.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view json);
    // The description at a resource path (Resources); null and a log line when missing or bad.
    static std::shared_ptr<const AnimatorController> Load(std::string_view resourcePath);
};

class Animator : public Behaviour {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;

    // The last kTriggerLogSize triggers set, oldest first (for inspection).
    std::vector<std::string> triggerLog;
    static constexpr std::size_t kTriggerLogSize = 32;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name) { triggers_.erase(std::string(name)); }
    void SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
    bool GetBool(std::string_view name) const;
    // Jumps to a state (normalized time 0..1 of its clip); unknown names log and change nothing.
    void Play(std::string_view state, float normalizedTime = 0);

    const std::string& currentState() const { return state_; }
    bool IsInState(std::string_view name) const { return state_ == name; }
    float stateTime() const { return time_; }
    float normalizedTime() const;
    // The clip of the current state (layer 0 only); empty when it plays none.
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;

    void OnStateEnter(std::string state, std::function<void()> callback);
    void OnStateExit(std::string state, std::function<void()> callback);
    void AddStateBehaviour(std::string state, std::shared_ptr<StateMachineBehaviour> behaviour);

    void OnEnable() override;
    void Update() override;

private:
    void Enter(const std::string& state, float time);
    bool TryTransitions();
    std::string state_;
    float time_ = 0;
    std::set<std::string, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    std::vector<std::pair<std::string, std::function<void()>>> enter_, exit_;
    std::vector<std::pair<std::string, std::shared_ptr<StateMachineBehaviour>>> behaviours_;
};

}  // namespace Brindle::Platform
