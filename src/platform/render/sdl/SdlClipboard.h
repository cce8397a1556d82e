#pragma once
// The system clipboard through SDL (needs the video subsystem, which the window starts).
#include "platform/services/Clipboard.h"

namespace Brindle::Platform::Sdl {

class SdlClipboard final : public Clipboard {
public:
    void SetText(std::string_view text) override;
    std::string GetText() const override;
};

}  // namespace Brindle::Platform::Sdl
