/*
 * Answers movie requests without opening the movie: both calls log its address or path with one
 * shared reason and report that nothing played.
 */
#include "platform/engine/Video.h"

#include "platform/engine/Log.h"

namespace Brindle::Platform {

namespace {
constexpr const char* kNotAvailable = "not available";
}

void VideoPlayer::Play() {
    playing_ = false;
    error_ = kNotAvailable;
    Log::Info("movie " + url + ": " + kNotAvailable);
}

bool PlayFullScreenMovie(std::string_view path, bool) {
    Log::Info("movie " + std::string(path) + ": " + kNotAvailable);
    return false;
}

}  // namespace Brindle::Platform
