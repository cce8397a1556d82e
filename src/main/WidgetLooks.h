#pragma once
// How the window draws the widget set where it has no art of its own.
#include "platform/render/sdl/DrawList.h"
#include "platform/render/sdl/SdlBackend.h"

namespace Brindle::Client {

// Label outlines come from the text settings of the language widgets (TextMeshStyle) and from
// outline components (UIOutline). Light text without either gets a soft dark ring: without the art
// behind it, it would vanish on light panels.
Platform::Sdl::LabelOutlineResolver LabelOutlines();

// The in-game move icons as pips: bright while the move is there, dim once it is spent.
Platform::Sdl::LookResolver MoveIconLooks();

// The round flags: the round being played bright, rounds played dim, rounds to come faint.
Platform::Sdl::LookResolver RoundFlagLooks();

// Everything the client's window draws for the game: the label outlines, the block pictures, the
// display's icons, the move icons and the round flags.
void AddClientLooks(Platform::Sdl::SdlBackend& window);

}  // namespace Brindle::Client
