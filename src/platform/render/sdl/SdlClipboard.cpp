/*
 * Passes text to and from the system clipboard through SDL, logging a failed write and carrying
 * on.
 */
#include "platform/render/sdl/SdlClipboard.h"

#include <SDL.h>

#include "platform/engine/Log.h"

namespace Brindle::Platform::Sdl {

void SdlClipboard::SetText(std::string_view text) {
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0)
        Log::Warning(std::string("clipboard not written: ") + SDL_GetError());
}

std::string SdlClipboard::GetText() const {
    char* text = SDL_GetClipboardText();  // "" (never null) when empty or unreadable
    std::string out = text ? text : "";
    // The string belongs to the caller, so it is freed once copied.
    SDL_free(text);
    return out;
}

}  // namespace Brindle::Platform::Sdl
