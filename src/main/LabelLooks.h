#pragma once
// How the window draws the widget set's labels: outlines come from the text settings of the
// language widgets (TextMeshStyle) and from outline components (UIOutline). Light text without
// either gets a soft dark ring: without the art behind it, it would vanish on light panels.
#include "platform/render/sdl/SdlBackend.h"

namespace Brindle::Client {

Platform::Sdl::LabelOutlineResolver LabelOutlines();

}  // namespace Brindle::Client
