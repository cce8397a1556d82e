#pragma once

#include "platform/engine/Audio.h"

#include <memory>

namespace Brindle {

using AudioClipRef = std::shared_ptr<const Platform::AudioClip>;
using AudioChannel = Platform::AudioSource;

} // namespace Brindle
