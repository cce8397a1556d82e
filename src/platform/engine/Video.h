#pragma once
// Movies. The desktop client has no video decoder: a player keeps its settings and reports that
// playback is not available, and a full-screen movie returns at once, so callers go on as if it had
// ended.
//
//   auto* player = obj->AddComponent<VideoPlayer>();
//   player->url = Resources::Get().StreamingAssetsPath() + "/intro.mp4";
//   player->Play();            // player->isPlaying() stays false; player->error() says why
//   PlayFullScreenMovie(path, true);   // false: not shown
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"

namespace Brindle::Platform {

class VideoPlayer : public Component {
public:
    float playbackSpeed = 1;
    bool isLooping = false;
    std::string url;

    static bool IsAvailable() { return false; }
    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Why the last Play showed nothing; empty when it played.
    const std::string& error() const { return error_; }

private:
    bool playing_ = false;
    std::string error_;
};

// Plays a movie file full screen (a touch cancels it when skippable); true once it has been shown,
// false at once where movies are not available.
bool PlayFullScreenMovie(std::string_view path, bool skippable);

}  // namespace Brindle::Platform
