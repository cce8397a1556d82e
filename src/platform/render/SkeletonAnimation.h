#pragma once
// Skeletal-animation stand-in: tracks playing named animations whose durations come from a
// description file, with loop, time scale and start/complete/end events.
//
//   auto data = SkeletonData::Parse("C001_C1", Resources::Get().LoadText("Skeleton/C001_C1")->text);
//   auto* skel = obj->AddComponent<SkeletonAnimation>();
//   skel->skeletonDataAsset = data;
//   TrackEntry* e = skel->state.SetAnimation(0, "front_emotion_happy", false);
//   e->onComplete = [] { ... };             // or skel->state.onComplete for every track
//
// Description (JSON): {"animations": {"idle": 1.2, "front_emotion_happy": 2.0}, "skins": ["default"]}
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace Brindle::Platform {

struct SkeletonData {
    std::string name;
    std::map<std::string, float, std::less<>> animations;  // name -> duration in seconds
    std::vector<std::string> skins;
    std::optional<float> Duration(std::string_view animation) const;
    float AnimationLength(std::string_view animation) const { return Duration(animation).value_or(0.0f); }
    static std::shared_ptr<const SkeletonData> Parse(std::string name, std::string_view json);
    // The description at a resource path (Resources); null and a log line when missing or bad.
    static std::shared_ptr<const SkeletonData> Load(std::string_view resourcePath);
};

struct TrackEntry {
    int trackIndex = 0;
    std::string animation;
    float duration = 0;
    bool loop = false;
    float timeScale = 1;
    float delay = 0;       // seconds before a queued entry starts
    float trackTime = 0;   // seconds played
    bool started = false;
    bool completed = false;  // a non-looping entry reports completion once
    std::function<void()> onStart, onComplete, onEnd;
    bool isComplete() const { return trackTime >= duration; }
    // Time within the animation: wrapped when looping, held at the end otherwise.
    float AnimationLast() const;
};

class AnimationState {
public:
    std::function<void(TrackEntry&)> onStart, onComplete, onEnd;  // for every track
    float timeScale = 1;

    // Replaces what the track plays; null (and a log line) for an unknown animation.
    TrackEntry* SetAnimation(int track, std::string_view animation, bool loop);
    // Queued after the track's current entry (delay counts from its end; <= 0 starts right after).
    TrackEntry* AddAnimation(int track, std::string_view animation, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    TrackEntry* GetCurrent(int track);
    void Update(float delta);

private:
    friend class SkeletonAnimation;
    std::unique_ptr<TrackEntry> Make(int track, std::string_view animation, bool loop);
    void Finish(std::unique_ptr<TrackEntry>& entry);
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::vector<std::unique_ptr<TrackEntry>> queue;
    };
    const SkeletonData* data() const { return source_ ? source_->get() : nullptr; }
    const std::shared_ptr<const SkeletonData>* source_ = nullptr;
    std::map<int, Track> tracks_;
};

class SkeletonAnimation : public Behaviour {
public:
    std::shared_ptr<const SkeletonData> skeletonDataAsset;
    std::string skin = "default";
    float timeScale = 1;
    AnimationState state;
    bool unscaledTime = false;

    SkeletonAnimation() { state.source_ = &skeletonDataAsset; }
    // After a change of data: with overwrite the tracks are cleared, so the new skeleton starts clean.
    void Initialize(bool overwrite);
    void SetSkin(std::string_view name) { skin = std::string(name); }
    void Update() override;
    void UpdateBy(float delta);  // advances the tracks by delta x timeScale
};

// The UI flavour of a skeleton; counts its pose applications (one per late update).
class SkeletonGraphic : public SkeletonAnimation {
public:
    int poseApplications = 0;
    void LateUpdate() override { ++poseApplications; }
};

}  // namespace Brindle::Platform
