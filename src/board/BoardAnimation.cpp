/*
 * Advances skeleton clips and runs animator state machines on the frame's time. A skeleton builds
 * its track state from its data, and each update adds scaled time to the track entries, which work
 * out their clip position only when asked. An animator gathers triggers between updates; its next
 * update enters their target states, then follows a timed transition if one is due, then updates
 * the behaviours of the state it ended in.
 */
#include "board/BoardAnimation.h"

#include "platform/engine/Clock.h"

#include <algorithm>
#include <cmath>

namespace Brindle {

float SkeletonData::AnimationLength(std::string_view animation) const {
    auto it = animations.find(animation);
    return it == animations.end() ? 0.0f : it->second;
}

float TrackEntry::AnimationLast() const {
    // A zero length would make fmod return NaN. With a length of 1.0 and a track time of 2.5, a
    // looping clip stands at 0.5 and any other at 1.0.
    if (animationEnd <= 0) return 0;
    if (loop) return std::fmod(trackTime, animationEnd);
    return std::min(trackTime, animationEnd);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    auto entry = std::make_shared<TrackEntry>();
    entry->animationName = std::string(name);
    entry->loop = loop;
    entry->animationEnd = data_ ? data_->AnimationLength(name) : 0.0f;
    // Replaces the entry on this track. A holder of the old one can tell by comparing it with
    // GetCurrent.
    tracks_[track] = entry;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : it->second;
}

void AnimationState::Update(float delta) {
    for (auto& [track, entry] : tracks_)
        if (entry) entry->trackTime += delta * entry->timeScale;
}

void SkeletonAnimation::Initialize(bool overwrite) {
    if (state && !overwrite) return;
    // Overwriting destroys the old state with its tracks, so pointers got from animationState()
    // before this are no longer valid.
    state = std::make_unique<AnimationState>(skeletonDataAsset);
}

void SkeletonAnimation::Update() { UpdateBy(clock().deltaTime()); }

void SkeletonAnimation::UpdateBy(float delta) {
    if (state) state->Update(delta * timeScale);
}

Animator::State& Animator::AddState(std::string name, std::string clip, std::string next, float length) {
    states.push_back(State{std::move(name), std::move(clip), std::move(next), length, {}});
    // The reference points into the vector and may dangle after the next AddState.
    return states.back();
}

Animator::State* Animator::Find(std::string_view name) {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const Animator::State* Animator::Find(std::string_view name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::SetTrigger(std::string_view trigger) {
    triggerLog.emplace_back(trigger);
    // A trigger set twice before an update is pending once, though the log keeps both.
    if (std::find(pending_.begin(), pending_.end(), trigger) == pending_.end()) pending_.emplace_back(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) {
    pending_.erase(std::remove(pending_.begin(), pending_.end(), trigger), pending_.end());
}

void Animator::Play(std::string_view state) { Enter(state); }

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    if (layer != 0) return {};
    const State* s = Find(current_);
    if (!s || s->clip.empty()) return {};
    return {AnimatorClipInfo{s->clip}};
}

void Animator::OnEnable() {
    if (current_.empty() && !states.empty()) Enter(states.front().name);
}

void Animator::Update() {
    // Taken out first, so a trigger set by a callback during this loop waits for the next update.
    auto pending = std::move(pending_);
    pending_.clear();
    for (const auto& trigger : pending) {
        auto it = triggerTargets.find(trigger);
        if (it != triggerTargets.end()) Enter(it->second);
    }
    stateTime_ += clock().deltaTime();
    // At most one timed step is made per update, and time beyond the length is dropped, as Enter
    // restarts the clock. The name is copied so that it outlives changes callbacks may make to the
    // states.
    if (State* s = Find(current_); s && !s->next.empty() && stateTime_ >= s->length) Enter(std::string(s->next));
    if (State* s = Find(current_))
        for (auto& b : s->behaviours) b->OnStateUpdate(*this, 0);
}

// Entering the current state again runs its exit and enter callbacks and restarts its time. An
// unknown name still becomes current, but has no callbacks and no clip.
void Animator::Enter(std::string_view name) {
    if (State* old = Find(current_))
        for (auto& b : old->behaviours) b->OnStateExit(*this, 0);
    current_ = std::string(name);
    stateTime_ = 0;
    if (State* s = Find(current_))
        for (auto& b : s->behaviours) b->OnStateEnter(*this, 0);
}

}  // namespace Brindle
