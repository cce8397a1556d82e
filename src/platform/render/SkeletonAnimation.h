#pragma once
// Skeletal-animation stand-in: tracks playing named animations whose durations come from a
// description file, with loop, time scale and start/complete/end events.
//
//   auto data = SkeletonData::Parse("C001_C1", Resources::Get().LoadText("Skeleton/C001_C1")->text);
//   auto* skel = obj->AddComponent<SkeletonAnimation>();
//   skel->skeletonData = data;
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
    std::shared_ptr<const SkeletonData> skeletonData;
    std::string initialSkin = "default";
    float timeScale = 1;
    AnimationState state;
    bool unscaledTime = false;

    SkeletonAnimation() { state.source_ = &skeletonData; }
    void Update() override;
};

}  // namespace Brindle::Platform
