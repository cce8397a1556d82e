#pragma once
// Free gold for a rewarded video, from the side menu's entry and from the free-gold popup, and the
// daily advert mission's claim: what is asked of the video service and the web server, in order, and
// when a reward is shown. The screens pass what they redraw once the reward is in.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "ui/AnimationCurve.h"

namespace Brindle {

struct FreeGoldFlows {
    using Action = std::function<void()>;

    // Side menu badges: the menu's on free gold available today (the mark is the player's: `userId`)
    // or new mail; the mail entry's on new mail.
    static bool MenuBadge(std::string_view userId);
    static bool MailBadge();

    // The menu's entry: only once the free-gold wait has passed. After the watched video and the
    // server's reply, `onGranted` runs and the gold gained is shown; a reply that adds no gold shows
    // no reward. Returns whether a video was asked for.
    static bool FromMenu(Action onGranted);

    // The popup's button: always the video, the server decides. After the reply and the count
    // request, `onGranted` runs and the last advert reward is shown (and then forgotten).
    static void FromPopup(Action onGranted);

    // The mission marks: none when the count is below the target (the box hides and the marks keep
    // their state); else whether the reward was taken (claimed) or can be (claimable).
    static std::optional<bool> MissionTaken();
    // The mission claim, without a video; nothing below the target or once taken.
    static bool ClaimMission(Action onGranted);
    // The same claim without the tests (the server refuses what is not due).
    static bool SendMissionClaim(Action onGranted);
};

// The side menu's drop-down at `t` seconds: the menu's transparency, and each animated entry at entry
// 0's x and z with its remembered y scaled by the curve.
struct MenuDropDown {
    float alpha = 0;
    std::vector<Platform::Vector3> places;
};
MenuDropDown MenuDropDownAt(float t, float maxTime, const AnimationCurve& curve,
                            const std::vector<Platform::Vector3>& remembered);

}  // namespace Brindle
