#include "main/WidgetLooks.h"

#include <algorithm>
#include <cmath>

#include "main/BlockLooks.h"
#include "main/IconLooks.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/ui/Widgets.h"
#include "ui/TextMeshInfo.h"
#include "ui/UIOutline.h"

namespace Brindle::Client {

namespace {
// An outline width of the text settings is a share of the glyphs' size; 0 asks for the usual one.
constexpr float kDefaultOutlineShare = 0.2f;
constexpr float kOutlinePerShareAndSize = 0.25f;
constexpr float kLightText = 0.6f;  // luma from which text counts as light
// Dark and wide enough that light text reads on the light panels drawn in place of art.
const Platform::Sdl::LabelOutline kReadingRing{{0, 0, 0, 0.9f}, 3};

constexpr const char* kMoveIcon = "UIGameMoveIcon";
constexpr const char* kRoundFlag = "UIRoundFlag";
constexpr Platform::Vector2 kFlagSize{36, 36};
constexpr Platform::Color kRoundNow{1, 0.82f, 0.25f, 1}, kRoundDone{0.35f, 0.36f, 0.42f, 0.9f}, kRoundAhead{1, 1, 1, 0.35f};
constexpr Platform::Vector2 kPipSize{34, 34};
constexpr Platform::Color kMoveLeft{1, 0.82f, 0.25f, 1}, kMoveSpent{0.25f, 0.25f, 0.3f, 0.6f};
}  // namespace

Platform::Sdl::LabelOutlineResolver LabelOutlines() {
    return [](const Platform::Label& label) -> std::optional<Platform::Sdl::LabelOutline> {
        const Platform::GameObject& object = label.gameObject();
        if (const auto* style = object.GetComponent<TextMeshStyle>(); style && style->hasOutline) {
            const auto& c = style->outlineColor;
            const float share = style->outlineWidth > 0 ? style->outlineWidth : kDefaultOutlineShare;
            return Platform::Sdl::LabelOutline{{c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f},
                                               share * static_cast<float>(label.fontSize) * kOutlinePerShareAndSize};
        }
        const Platform::Color c = label.color;
        const bool light = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b >= kLightText;
        if (const auto* outline = object.GetComponent<UIOutline>()) {
            float width = std::max(std::fabs(outline->effectDistance.x), std::fabs(outline->effectDistance.y));
            Platform::Color colour = outline->effectColor;
            if (light && width > 0) {
                // Light letters on the light panels drawn in place of art read only with a firm edge:
                // the outline's own colour, at least as wide and solid as the reading ring.
                width = std::max(width, kReadingRing.width);
                colour.a = std::max(colour.a, kReadingRing.color.a);
            }
            if (width > 0) return Platform::Sdl::LabelOutline{colour, width};
        }
        if (light) return kReadingRing;
        return std::nullopt;
    };
}

namespace {
const Platform::TrackEntry* CurrentTrack(const Platform::SkeletonGraphic& icon) {
    return const_cast<Platform::AnimationState&>(icon.state).GetCurrent(0);  // a lookup only
}
}  // namespace

Platform::Sdl::LookResolver MoveIconLooks() {
    return [](const Platform::Component& c) -> std::optional<Platform::Sdl::GeneratedLook> {
        const auto* icon = dynamic_cast<const Platform::SkeletonGraphic*>(&c);
        if (!icon || !icon->skeletonDataAsset || icon->skeletonDataAsset->name != kMoveIcon) return std::nullopt;
        // "stop" is the icon at rest (the move is there); "open" spends it, "close" shows it spent.
        const auto* track = CurrentTrack(*icon);
        const bool spent = track && (track->animation == "open" || track->animation == "close");
        Platform::Sdl::GeneratedLook look;
        look.imageId = kMoveIcon;
        look.size = kPipSize;
        look.color = spent ? kMoveSpent : kMoveLeft;
        return look;
    };
}

Platform::Sdl::LookResolver RoundFlagLooks() {
    return [](const Platform::Component& c) -> std::optional<Platform::Sdl::GeneratedLook> {
        const auto* flag = dynamic_cast<const Platform::SkeletonGraphic*>(&c);
        if (!flag || !flag->skeletonDataAsset || flag->skeletonDataAsset->name != kRoundFlag) return std::nullopt;
        // "open" is the round being played, "stop" a round played, "close" one still to come.
        const auto* track = CurrentTrack(*flag);
        const std::string_view state = track ? std::string_view(track->animation) : std::string_view("close");
        Platform::Sdl::GeneratedLook look;
        look.imageId = kRoundFlag;
        look.size = kFlagSize;
        look.color = state == "open" ? kRoundNow : state == "stop" ? kRoundDone : kRoundAhead;
        return look;
    };
}

void AddClientLooks(Platform::Sdl::SdlBackend& window) {
    window.SetLabelOutlines(LabelOutlines());
    AddBlockLooks(window);
    AddIconLooks(window);
    window.AddLookResolver(MoveIconLooks());
    window.AddLookResolver(RoundFlagLooks());
}

}  // namespace Brindle::Client
