/*
 * Turns each economy command into a pair of plain value structs, a ToS_ request and a ToC_ reply,
 * and lists their members to a visitor through the Fields overloads. A visitor v gets the base's
 * fields first and then one call per own member, with a name and a mutable reference, so the same
 * list can serve for writing a record out and for filling it in. The records keep no shared state.
 * A member added to a struct also needs a line in its Fields, or visitors pass it by while
 * operator== still compares it.
 */
#pragma once
// Request and reply records of the economy commands: characters, boosters, store purchases, today's
// boosters, energy, the daily and super bonus roulettes, advertisements and the random-booster
// re-roll. The server decides every price, reward and count; the replies say what came of it.
#include "net/web/records/WebRecords.h"

namespace Brindle {

// Can name a character only, despite the general name; another kind of object would need a field
// of its own.
struct ToS_UNLOCK_OBJECT : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_UNLOCK_OBJECT";
    std::string characterId;
    bool operator==(const ToS_UNLOCK_OBJECT&) const = default;
};
void Fields(auto& v, ToS_UNLOCK_OBJECT& r) {
    // The cast selects the base overload. Passing r itself would pick this same function again and
    // recurse without end.
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("characterId", r.characterId);
}

struct ToC_UNLOCK_OBJECT : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_UNLOCK_OBJECT";
    int useGold = 0;  // not read
    // Starts at 0, so a reply that says 0 and a record nobody has filled look the same here. The
    // optional fields of other replies can tell the two apart.
    std::int64_t gold = 0;
    bool operator==(const ToC_UNLOCK_OBJECT&) const = default;
};
void Fields(auto& v, ToC_UNLOCK_OBJECT& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("useGold", r.useGold);
    v("gold", r.gold);
}

struct ToS_PURCHASE_BOOSTER : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_PURCHASE_BOOSTER";
    // One request covers both ways of getting a booster. The default is the countdown case, so a
    // gold purchase must set 1 explicitly.
    std::int8_t purType = 0;  // 1 bought with gold, 0 a booster card whose countdown ended
    std::string boosterId;
    int count = 0;
    bool operator==(const ToS_PURCHASE_BOOSTER&) const = default;
};
void Fields(auto& v, ToS_PURCHASE_BOOSTER& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("purType", r.purType);
    v("boosterId", r.boosterId);
    v("count", r.count);
}

struct ToC_PURCHASE_BOOSTER : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_PURCHASE_BOOSTER";
    // Though unread, it is still listed in Fields and compared by operator==, so two replies that
    // differ only here are unequal.
    int useGold = 0;  // not read
    std::int64_t gold = 0;
    bool operator==(const ToC_PURCHASE_BOOSTER&) const = default;
};
void Fields(auto& v, ToC_PURCHASE_BOOSTER& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("useGold", r.useGold);
    v("gold", r.gold);
}

struct ToS_PAYMENT : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_PAYMENT";
    // An ordered map: a visitor that iterates it meets the entries in key order, not in the order
    // they were added, and assigning a key twice keeps the later value.
    std::map<std::string, std::string> datas;  // the store receipt's values
    bool operator==(const ToS_PAYMENT&) const = default;
};
void Fields(auto& v, ToS_PAYMENT& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("datas", r.datas);
}

struct ToC_PAYMENT : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_PAYMENT";
    // The verdict sits under a key, so a reader has two cases to handle first: no map at all, and
    // a map without "RESULT". Looking the key up with operator[] would insert an empty entry,
    // while find leaves the map as it was.
    std::optional<std::map<std::string, std::string>> datas;  // "RESULT": the server's verdict
    std::int64_t gold = 0;
    int superBonusTicket = 0;  // not read
    int todayPurSuperBonusTicket = 0;
    bool operator==(const ToC_PAYMENT&) const = default;
};
// The visitor must accept an optional map of strings as well as plain integers, because each v
// call is compiled for the member's own type.
void Fields(auto& v, ToC_PAYMENT& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("datas", r.datas);
    v("gold", r.gold);
    v("superBonusTicket", r.superBonusTicket);
    v("todayPurSuperBonusTicket", r.todayPurSuperBonusTicket);
}

struct ToS_PURCHASE_TODAYBOOSTER : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_PURCHASE_TODAYBOOSTER";
    std::string purTBId;
    int discountRate = 0;  // as the shop showed it; the server checks it
    // Nothing here ties price to discountRate, so the caller has to fill both from the same offer.
    int price = 0;
    bool operator==(const ToS_PURCHASE_TODAYBOOSTER&) const = default;
};
void Fields(auto& v, ToS_PURCHASE_TODAYBOOSTER& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("purTBId", r.purTBId);
    v("discountRate", r.discountRate);
    v("price", r.price);
}

struct ToC_PURCHASE_TODAYBOOSTER : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_PURCHASE_TODAYBOOSTER";
    // No value and an empty vector are different states: the first means that no list was stored,
    // the second a list with nothing in it. Test the optional before going through the strings.
    std::optional<std::vector<std::string>> addResult;
    int useGold = 0;  // not read
    std::int64_t gold = 0;
    std::optional<std::vector<P_TodayBoosterData>> tbDatas;
    bool operator==(const ToC_PURCHASE_TODAYBOOSTER&) const = default;
};
void Fields(auto& v, ToC_PURCHASE_TODAYBOOSTER& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("addResult", r.addResult);
    v("useGold", r.useGold);
    v("gold", r.gold);
    v("tbDatas", r.tbDatas);
}

struct ToS_PURCHASE_ENERGY : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_PURCHASE_ENERGY";
    // The default selects the free pack, so the other kinds need their number set. The record does
    // not check that addEnergy fits the chosen type.
    std::int8_t purEnergyType = 0;  // 0 free pack, 1 and 2 the gold packs, 3 the energy missing for a match
    int addEnergy = 0;
    bool operator==(const ToS_PURCHASE_ENERGY&) const = default;
};
void Fields(auto& v, ToS_PURCHASE_ENERGY& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("purEnergyType", r.purEnergyType);
    v("addEnergy", r.addEnergy);
}

struct ToC_PURCHASE_ENERGY : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_PURCHASE_ENERGY";
    std::optional<std::vector<std::string>> addResult;  // not read
    std::int64_t gold = 0;
    std::int64_t energy = 0;
    int freeEnergyCnt = 0;
    // A duration and not a clock time: 90 means a minute and a half from the moment of the reply,
    // so a reader must note when it arrived to know later what is left.
    std::int64_t freeEnergyCntResetTm = 0;  // remaining seconds
    bool operator==(const ToC_PURCHASE_ENERGY&) const = default;
};
void Fields(auto& v, ToC_PURCHASE_ENERGY& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("addResult", r.addResult);
    v("gold", r.gold);
    v("energy", r.energy);
    v("freeEnergyCnt", r.freeEnergyCnt);
    v("freeEnergyCntResetTm", r.freeEnergyCntResetTm);
}

// The macro is given just a name and a base, which suits a request with no fields of its own. Once
// it needs one, write it out as a struct with a Fields overload, like its neighbours.
BRINDLE_WEB_BASE_ONLY_RECORD(ToS_CHARGE_DAILYBONUS_TICKET, ToS_PACKETBASE)

struct ToC_CHARGE_DAILYBONUS_TICKET : ToC_PACKETBASE {
    // With both own fields unread, the part of this reply left to act on is ToC_PACKETBASE.
    static constexpr std::string_view className = "ToC_CHARGE_DAILYBONUS_TICKET";
    int dailyBonusTicket = 0;  // not read
    std::int64_t resetTm = 0;  // not read
    bool operator==(const ToC_CHARGE_DAILYBONUS_TICKET&) const = default;
};
void Fields(auto& v, ToC_CHARGE_DAILYBONUS_TICKET& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("dailyBonusTicket", r.dailyBonusTicket);
    v("resetTm", r.resetTm);
}

struct ToS_USE_DAILYBONUS_TICKET : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_USE_DAILYBONUS_TICKET";
    // The default asks for a spin, so the re-roll must set 1 before the request is sent.
    std::int8_t useType = 0;  // 0 a roulette spin, 1 the rewarded-video re-roll
    bool operator==(const ToS_USE_DAILYBONUS_TICKET&) const = default;
};
void Fields(auto& v, ToS_USE_DAILYBONUS_TICKET& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("useType", r.useType);
}

struct ToC_USE_DAILYBONUS_TICKET : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_USE_DAILYBONUS_TICKET";
    int dailyBonusTicket = 0;
    std::optional<std::vector<std::string>> addResult;
    std::int64_t gold = 0;
    std::int64_t energy = 0;
    std::int64_t dailyBonusLeftChargeTm = 0;  // remaining seconds
    std::string rewradSpin;                   // the slot the wheel stops at
    bool operator==(const ToC_USE_DAILYBONUS_TICKET&) const = default;
};
void Fields(auto& v, ToC_USE_DAILYBONUS_TICKET& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("dailyBonusTicket", r.dailyBonusTicket);
    v("addResult", r.addResult);
    v("gold", r.gold);
    v("energy", r.energy);
    v("dailyBonusLeftChargeTm", r.dailyBonusLeftChargeTm);
    // The odd spelling is part of the name the visitor gets. Renaming the member is a local
    // matter, but another string here would no longer match a sender that uses this one.
    v("rewradSpin", r.rewradSpin);
}

// Unlike ToS_USE_DAILYBONUS_TICKET, this request has no useType and so cannot tell a spin from a
// re-roll.
BRINDLE_WEB_BASE_ONLY_RECORD(ToS_USE_SUPERBONUS_TICKET, ToS_PACKETBASE)

struct ToC_USE_SUPERBONUS_TICKET : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_USE_SUPERBONUS_TICKET";
    std::optional<std::vector<int>> rewardGrade;  // not read
    int superBonusTicket = 0;
    std::optional<std::vector<std::string>> addResult;
    std::int64_t gold = 0;
    std::int64_t energy = 0;
    // The slot is text, as in the daily reply, so it has to be matched or parsed before it can
    // index anything.
    std::string rewradSpin;
    bool operator==(const ToC_USE_SUPERBONUS_TICKET&) const = default;
};
void Fields(auto& v, ToC_USE_SUPERBONUS_TICKET& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("rewardGrade", r.rewardGrade);
    v("superBonusTicket", r.superBonusTicket);
    v("addResult", r.addResult);
    v("gold", r.gold);
    v("energy", r.energy);
    v("rewradSpin", r.rewradSpin);
}

BRINDLE_WEB_BASE_ONLY_RECORD(ToS_ADVERTISEMENT_COUNT, ToS_PACKETBASE)

struct ToC_ADVERTISEMENT_COUNT : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_ADVERTISEMENT_COUNT";
    int adViewCount = 0;
    bool operator==(const ToC_ADVERTISEMENT_COUNT&) const = default;
};
void Fields(auto& v, ToC_ADVERTISEMENT_COUNT& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("adViewCount", r.adViewCount);
}

struct ToS_VIEW_ADVERTISEMENT : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_VIEW_ADVERTISEMENT";
    // The values have gaps at 1 and 2, so do not use them as a dense table index. The default 0 is
    // a real kind too: a forgotten assignment reports a daily-bonus advert, not an unknown one.
    std::int8_t adType = 0;  // 0 daily bonus, 3 free gold, 4 booster card, 5 match result, 6 daily advert mission
    bool operator==(const ToS_VIEW_ADVERTISEMENT&) const = default;
};
void Fields(auto& v, ToS_VIEW_ADVERTISEMENT& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("adType", r.adType);
}

struct ToC_VIEW_ADVERTISEMENT : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_VIEW_ADVERTISEMENT";
    std::optional<std::vector<std::string>> addResult;
    std::int64_t gold = 0;
    // A yes or no, despite Count in the name; the number itself is adViewCount in
    // ToC_ADVERTISEMENT_COUNT.
    bool adViewCountMsn = false;
    int dailyBonusTicket = 0;  // not read
    int todayFreeDailyBonusTicketAd = 0;
    bool operator==(const ToC_VIEW_ADVERTISEMENT&) const = default;
};
void Fields(auto& v, ToC_VIEW_ADVERTISEMENT& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("addResult", r.addResult);
    v("gold", r.gold);
    v("adViewCountMsn", r.adViewCountMsn);
    v("dailyBonusTicket", r.dailyBonusTicket);
    v("todayFreeDailyBonusTicketAd", r.todayFreeDailyBonusTicketAd);
}

struct ToS_RESET_RANDOM_BOOSTER : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_RESET_RANDOM_BOOSTER";
    // Data of this request, to be kept apart from className, which names the record itself and is
    // not among the values Fields passes on.
    std::string protocolName;  // the request name armed on the booster reward popup
    std::string boosterId;
    bool operator==(const ToS_RESET_RANDOM_BOOSTER&) const = default;
};
void Fields(auto& v, ToS_RESET_RANDOM_BOOSTER& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("protocolName", r.protocolName);
    v("boosterId", r.boosterId);
}

struct ToC_RESET_RANDOM_BOOSTER : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_RESET_RANDOM_BOOSTER";
    std::optional<std::vector<std::string>> addResult;
    // A count of what remains, so it replaces a stored value and is not subtracted from it. 0
    // means none left, and is also the value of an unfilled record.
    int resetCnt = 0;                     // re-rolls left
    std::int64_t randomBoosterResetTm = 0;  // not read
    bool operator==(const ToC_RESET_RANDOM_BOOSTER&) const = default;
};
void Fields(auto& v, ToC_RESET_RANDOM_BOOSTER& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("addResult", r.addResult);
    v("resetCnt", r.resetCnt);
    v("randomBoosterResetTm", r.randomBoosterResetTm);
}

} // namespace Brindle
