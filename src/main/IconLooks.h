#pragma once
// The in-game display's icons for the desktop window, drawn from shapes as the blocks are: each skill
// its own icon (the hammer, the shuffle, ...), each booster its own mark, a face on the emoticon
// button, a gear on the option button, a flag for each round, and the players' character faces. The display's images without art
// carry placeholders named by the paths their art would have (see UIGameLooks::Placeholder); the
// window's painter names these pictures by the last part of such a path.
//
//   Client::AddIconLooks(*window);
//   std::optional<IconArt> a = IconArtForImageId("UIResources/UISkill/SK001_dis");  // {Skill, 1, spent}
//   Pixels p = RasterizeIconArt({IconKind::Booster, 3}, 96);
#include <compare>
#include <optional>
#include <string_view>

#include "platform/render/sdl/SdlBackend.h"
#include "platform/render/sdl/ShapeArt.h"

namespace Brindle::Client {

enum class IconKind {
    Skill,      // by skill number: 1 hammer, 2 a cleared row, 3 energy, 4 rain, 5 a blast, 6 shuffle
    Booster,    // by booster number: a badge of its own colour and emblem
    Emoticon,   // a face
    Option,     // a gear
    RoundFlag,  // a flag (tinted by the round's state)
    PlayerFace, // a character's face by character number, in the costume's colour (`variant`)
    Gold,       // a coin
    Energy,     // a lightning bolt
    Emblem,     // a league's shield, by metal: 1 bronze, 2 silver, 3 gold, 4 platinum, 5 legend, 0 other
    Disc,       // a plain round face (the bonus wheel), tinted by its image
};

struct IconArt {
    IconKind kind = IconKind::Skill;
    int number = 0;      // the skill's or booster's number ("SK006": 6); 0 for the others
    bool spent = false;  // a used skill's grey look ("SK001_dis")
    int variant = 0;     // a face's costume ("Icon_C001_C3": 3)
    auto operator<=>(const IconArt&) const = default;
};

// The icon an image id asks for by its last path segment: "SK<n>" (with "_2", the opponent's
// variant, and "_dis", the used look), "BST_<n>", "icon_emoticon", "icon_option", "UIRoundFlag",
// "Icon_C<n>_C<k>" (a player's face: character n in costume k), the reward icons "Icon_Gold...",
// "Icon_Energy..." and the league emblems "Emblem_<metal>"; "Roulette_Wheel" is a plain disc.
std::optional<IconArt> IconArtForImageId(std::string_view id);

Platform::Sdl::Pixels RasterizeIconArt(IconArt art, int size);

Platform::Sdl::Painter IconPainter();
void AddIconLooks(Platform::Sdl::SdlBackend& window);

}  // namespace Brindle::Client
