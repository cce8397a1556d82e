/*
 * Plays named animations on numbered tracks by counting time against durations read from a JSON
 * description; no pose is computed here. SetAnimation and AddAnimation build entries through Make,
 * which looks up the duration in the component's current skeleton data. Each Update then moves a
 * track's current entry through delay, start, completion and hand-over to the queue, calling the
 * entry's own callback before the state-wide one. Entries belong to their track, so a returned
 * pointer is good only while its entry is current or queued.
 */
#include "platform/render/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Brindle::Platform {

std::optional<float> SkeletonData::Duration(std::string_view animation) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    auto it = animations.find(animation);
    if (it == animations.end()) return std::nullopt;
    return it->second;
}

float TrackEntry::AnimationLast() const {
    // A zero duration would make fmod return NaN.
    if (duration <= 0) return 0;
    // With a duration of 2 and a trackTime of 5, a looping entry gives 1 and a non-looping one
    // gives 2.
    return loop ? std::fmod(trackTime, duration) : std::min(trackTime, duration);
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string name, std::string_view json) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the check
    // below turns into a null result.
    auto j = nlohmann::json::parse(json, nullptr, false);
    auto anims = j.is_object() ? j.find("animations") : j.end();
    if (j.is_discarded() || !j.is_object() || anims == j.end() || !anims->is_object()) {
        Log::Error("skeleton description " + name + " is not valid");
        return nullptr;
    }
    auto d = std::make_shared<SkeletonData>();
    d->name = std::move(name);
    for (auto it = anims->begin(); it != anims->end(); ++it) {
        // One bad duration rejects the whole description, so callers get either a complete table
        // or null. Zero is accepted.
        if (!it.value().is_number() || it.value().get<double>() < 0) {
            Log::Error("skeleton description " + d->name + ": bad duration of " + it.key());
            return nullptr;
        }
        d->animations[it.key()] = it.value().get<float>();
    }
    // Skins are optional: a missing or non-array value leaves the list empty, and elements that
    // are not strings are skipped.
    if (auto skins = j.find("skins"); skins != j.end() && skins->is_array())
        for (const auto& s : *skins)
            if (s.is_string()) d->skins.push_back(s.get<std::string>());
    return d;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view resourcePath) {
    auto text = Resources::Get().LoadText(resourcePath);
    if (!text) return nullptr;
    return Parse(text->name, text->text);
}

std::unique_ptr<TrackEntry> AnimationState::Make(int track, std::string_view animation, bool loop) {
    // Read anew on each call through the pointer to the component's skeletonDataAsset, so a
    // changed asset counts from the next entry on.
    const SkeletonData* d = data();
    auto duration = d ? d->Duration(animation) : std::nullopt;
    if (!duration) {
        // A skeleton without data is one whose art is not in the build (the window draws a stand-in):
        // a developer line. A loaded skeleton that lacks the animation is a fault of its data.
        const std::string line = "skeleton " + (d ? d->name : std::string("(none)")) + ": no animation " + std::string(animation);
        if (d) Log::Warning(line);
        else Log::Info(line);
        return nullptr;
    }
    auto e = std::make_unique<TrackEntry>();
    e->trackIndex = track;
    e->animation = std::string(animation);
    // The duration is copied, so entries already made keep their old length when the skeleton data
    // changes.
    e->duration = *duration;
    e->loop = loop;
    return e;
}

void AnimationState::Finish(std::unique_ptr<TrackEntry>& entry) {
    if (!entry) return;
    // The entry leaves its slot before the callbacks run, so during onEnd the track has no current
    // entry. It is destroyed when this method returns.
    auto done = std::move(entry);
    if (done->onEnd) done->onEnd();
    if (onEnd) onEnd(*done);
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view animation, bool loop) {
    // Made before the track is touched: an unknown animation leaves the current entry and the
    // queue as they were.
    auto e = Make(track, animation, loop);
    if (!e) return nullptr;
    Track& t = tracks_[track];
    Finish(t.current);
    // Queued entries that never became current are dropped without an onEnd.
    t.queue.clear();
    t.current = std::move(e);
    return t.current.get();
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view animation, bool loop, float delay) {
    auto e = Make(track, animation, loop);
    if (!e) return nullptr;
    e->delay = delay > 0 ? delay : 0;
    Track& t = tracks_[track];
    // On an idle track the entry becomes current at once but keeps its delay, which Update counts
    // down before starting it.
    if (!t.current) {
        t.current = std::move(e);
        return t.current.get();
    }
    t.queue.push_back(std::move(e));
    return t.queue.back().get();
}

void AnimationState::ClearTrack(int track) {
    auto it = tracks_.find(track);
    if (it == tracks_.end()) return;
    // The queue goes first, so whatever an onEnd callback adds to this track is not swept away
    // with it.
    it->second.queue.clear();
    Finish(it->second.current);
}

void AnimationState::ClearTracks() {
    for (auto& [i, t] : tracks_) {
        t.queue.clear();
        Finish(t.current);
    }
}

TrackEntry* AnimationState::GetCurrent(int track) {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : it->second.current.get();
}

void AnimationState::Update(float delta) {
    // Inserting into a std::map leaves its iterators valid, so a callback may start a track with a
    // new index during this loop.
    for (auto& [index, t] : tracks_) {
        TrackEntry* e = t.current.get();
        if (!e) continue;
        if (!e->started) {
            if (e->delay > 0) {
                // The delay runs on the state's time scale only; the entry's own timeScale applies
                // once it plays.
                e->delay -= delta * timeScale;
                if (e->delay > 0) continue;
            }
            e->started = true;
            if (e->onStart) e->onStart();
            if (onStart) onStart(*e);
            // A start callback may have replaced or cleared the entry; its successor is first
            // advanced by the next Update.
            if (t.current.get() != e) continue;
        }
        float before = e->trackTime;
        e->trackTime += delta * timeScale * e->timeScale;
        // Also keeps a zero duration out of the divisions below.
        if (e->duration <= 0 || e->trackTime < e->duration) continue;
        // One completion per finished loop (at most one per frame is enough for event timing).
        bool loopEnded = e->loop && static_cast<int>(e->trackTime / e->duration) > static_cast<int>(before / e->duration);
        if ((!e->loop && !e->completed) || loopEnded) {
            e->completed = true;
            if (e->onComplete) e->onComplete();
            if (onComplete) onComplete(*e);
        }
        if (t.current.get() != e) continue;  // a callback replaced the entry
        if (!e->loop || !t.queue.empty()) {
            if (!t.queue.empty()) {
                // The successor is moved in unstarted, so its delay and onStart are dealt with
                // from the next Update, and time played beyond the old entry's end is not carried
                // over.
                Finish(t.current);
                t.current = std::move(t.queue.front());
                t.queue.erase(t.queue.begin());
            } else if (!e->loop) {
                // A finished entry stays on its last pose until replaced, like the runtime's hold.
                e->trackTime = e->duration;
            }
        }
    }
}

void SkeletonAnimation::Initialize(bool overwrite) {
    // Without overwrite, running entries simply continue with the durations they were made with.
    if (overwrite) state.ClearTracks();
}

void SkeletonAnimation::Update() { UpdateBy(unscaledTime ? clock().unscaledDeltaTime() : clock().deltaTime()); }

// Scales multiply: a delta of 0.1 with 0.5 here, 2 on the state and 1 on the entry advances
// trackTime by 0.1.
void SkeletonAnimation::UpdateBy(float delta) { state.Update(delta * timeScale); }

}  // namespace Brindle::Platform
