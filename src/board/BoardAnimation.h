#pragma once
// Skeletal animation and animator state machines for board objects: names, lengths, tracks, triggers
// and state callbacks are exact; there are no pictures. A skeleton's data names its animations with
// their lengths; an animator holds named states that play a clip and reacts to triggers.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace Brindle {

struct SkeletonData {
    std::string name;
    std::map<std::string, float, std::less<>> animations;  // name -> length in seconds
    float AnimationLength(std::string_view animation) const;  // 0 for an unknown name
};

// One animation playing on one track.
class TrackEntry {
public:
    std::string animationName;
    bool loop = false;
    float timeScale = 1;
    float trackTime = 0;
    float animationEnd = 0;
    // Time within the animation at the last update (wrapped when looping, held at the end otherwise).
    float AnimationLast() const;
    bool IsComplete() const { return !loop && trackTime >= animationEnd; }
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    void Update(float delta);
    void ClearTracks() { tracks_.clear(); }

private:
    std::shared_ptr<const SkeletonData> data_;
    std::map<int, std::shared_ptr<TrackEntry>> tracks_;
};

// A skeleton in the scene. The UI flavour (SkeletonGraphic) also counts pose applications.
class SkeletonAnimation : public Platform::Behaviour {
public:
    std::shared_ptr<const SkeletonData> skeletonDataAsset;
    float timeScale = 1;
    std::string skin;
    std::unique_ptr<AnimationState> state;

    // Builds the animation state from the data; overwrite replaces an existing one.
    void Initialize(bool overwrite);
    AnimationState* animationState() { if (!state) Initialize(false); return state.get(); }
    void SetSkin(std::string_view name) { skin = std::string(name); }
    void Update() override;
    void UpdateBy(float delta);  // advances the tracks by delta x timeScale
};

class SkeletonGraphic : public SkeletonAnimation {
public:
    int poseApplications = 0;
    void LateUpdate() override { ++poseApplications; }
};

class Animator;

// A behaviour placed on an animator state.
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

// Named states, each playing one clip, and triggers that move to a state; the first state is the
// entry state. A trigger set during a frame is taken at the animator's next update.
class Animator : public Platform::Behaviour {
public:
    struct State {
        std::string name;
        std::string clip;  // empty: the state plays no clip
        std::string next;  // state entered once `length` seconds have passed in this one (empty: stay)
        float length = 0;
        std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
    };
    std::vector<State> states;
    std::map<std::string, std::string, std::less<>> triggerTargets;  // trigger -> state, from any state
    std::vector<std::string> triggerLog;  // every trigger set, in order (for inspection)

    State& AddState(std::string name, std::string clip = {}, std::string next = {}, float length = 0);
    void AddTrigger(std::string trigger, std::string state) { triggerTargets[std::move(trigger)] = std::move(state); }

    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    void Play(std::string_view state);
    const std::string& currentState() const { return current_; }
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;

    void OnEnable() override;
    void Update() override;

private:
    void Enter(std::string_view state);
    State* Find(std::string_view name);
    const State* Find(std::string_view name) const;
    std::string current_;
    float stateTime_ = 0;
    std::vector<std::string> pending_;
};

}  // namespace Brindle
