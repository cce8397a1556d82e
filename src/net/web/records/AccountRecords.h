/*
 * Defines the data that the account and profile commands send and receive. Each record derives
 * from a common request or reply base, carries its own name as a constant, and has a Fields
 * function that shows every field with its text name to a visitor. The visitor gets references it
 * can change, so one listing can serve both reading and writing. A new field therefore needs its
 * member and its line in Fields.
 */
#pragma once
// Request and reply records of the account and profile commands: platform links, platform log-out,
// another player's statistics, the profile (nickname, picture, push choices) and account deletion.
#include "net/web/records/WebRecords.h"

namespace Brindle {

struct ToS_LINK_PLATFORM : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_LINK_PLATFORM";
    std::vector<P_LinkPlatform> linkPlatforms;
    // The defaulted comparison covers the base part as well as the members declared here.
    bool operator==(const ToS_LINK_PLATFORM&) const = default;
};
void Fields(auto& v, ToS_LINK_PLATFORM& r) {
    // The cast selects the overload for the base. Without it the call would choose this same
    // function again and never end.
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("linkPlatforms", r.linkPlatforms);
}

struct ToC_LINK_PLATFORM : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_LINK_PLATFORM";
    std::string userId;  // not read
    // Optional, so a missing list can be told from an empty one.
    std::optional<std::vector<P_LinkPlatformStatus>> linkStates;
    bool operator==(const ToC_LINK_PLATFORM&) const = default;
};
void Fields(auto& v, ToC_LINK_PLATFORM& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    // Still listed although its value is not used, so a visitor meets it like the other fields.
    v("userId", r.userId);
    v("linkStates", r.linkStates);
}

struct ToS_LOGOUT_PLATFORM : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_LOGOUT_PLATFORM";
    // Holds the enum value as a plain eight-bit number, so the sender has to cast.
    std::int8_t platformType = 0;  // ePlatformType
    bool operator==(const ToS_LOGOUT_PLATFORM&) const = default;
};
void Fields(auto& v, ToS_LOGOUT_PLATFORM& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("platformType", r.platformType);
}

BRINDLE_WEB_BASE_ONLY_RECORD(ToC_LOGOUT_PLATFORM, ToC_PACKETBASE)

struct ToS_USERINFO_DETAIL : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_USERINFO_DETAIL";
    std::int64_t reqUserId = 0;
    bool operator==(const ToS_USERINFO_DETAIL&) const = default;
};
void Fields(auto& v, ToS_USERINFO_DETAIL& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("reqUserId", r.reqUserId);
}

struct ToC_USERINFO_DETAIL : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_USERINFO_DETAIL";
    // Empty when no statistics are given, so test it before use.
    std::optional<P_PlayerStatsData> userInfo;
    bool operator==(const ToC_USERINFO_DETAIL&) const = default;
};
void Fields(auto& v, ToC_USERINFO_DETAIL& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("userInfo", r.userInfo);
}

struct ToS_CHANGE_PROFILE : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_CHANGE_PROFILE";
    std::string nickname;
    std::string userpic;  // a costume id or a picture address
    std::int8_t pushOnOff = 0;
    std::int8_t nightPushOnOff = 0;
    std::string deviceToken;
    bool operator==(const ToS_CHANGE_PROFILE&) const = default;
};
void Fields(auto& v, ToS_CHANGE_PROFILE& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("nickname", r.nickname);
    v("userpic", r.userpic);
    // The text name is separate from the member name: renaming the member changes nothing for a
    // visitor, changing the text does.
    v("pushOnOff", r.pushOnOff);
    v("nightPushOnOff", r.nightPushOnOff);
    v("deviceToken", r.deviceToken);
}

struct ToC_CHANGE_PROFILE : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_CHANGE_PROFILE";
    std::string nickname;
    std::string userpic;
    std::int8_t pushOnOff = 0;       // 1 = on; any other value is off
    std::int8_t nightPushOnOff = 0;  // likewise
    bool operator==(const ToC_CHANGE_PROFILE&) const = default;
};
void Fields(auto& v, ToC_CHANGE_PROFILE& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("nickname", r.nickname);
    v("userpic", r.userpic);
    v("pushOnOff", r.pushOnOff);
    v("nightPushOnOff", r.nightPushOnOff);
}

// Neither the request nor the reply adds fields to its base.
BRINDLE_WEB_BASE_ONLY_RECORD(ToS_DELETE_ACCOUNT, ToS_PACKETBASE)

BRINDLE_WEB_BASE_ONLY_RECORD(ToC_DELETE_ACCOUNT, ToC_PACKETBASE)

} // namespace Brindle
