/*
 * Pairs request and reply types at compile time and lets one generic callable visit the pairs.
 * Each group is a WebCommandList of WebCommand pairs; ForEachWebCommand hands the same callable to
 * the groups in turn, and each list expands to one call per pair with the two types as template
 * arguments. No record is created and nothing is sent on the way; the callable decides what to do
 * with the types. A command missing from its list still compiles but is silently skipped by such a
 * walk. The login, start-up and refresh records are not in these lists.
 */
#pragma once
// Every web command of the account, economy, mail, match and team groups as a pair of its request
// and reply record, so that code that serves or checks all of them (the loopback stand-in, tests)
// walks one list:
//
//   ForEachWebCommand([]<class Request, class Reply>() { std::cout << Request::className << "\n"; });
#include "net/web/records/AccountRecords.h"
#include "net/web/records/EconomyRecords.h"
#include "net/web/records/MailRecords.h"
#include "net/web/records/MatchRecords.h"
#include "net/web/records/TeamRecords.h"

namespace Brindle {

// Holds two type names and no data. Nothing checks that the two belong together, so a request
// paired with another command's reply, or the two swapped, compiles as long as both types exist.
template <class Req, class Rep> struct WebCommand {
    using Request = Req;
    using Reply = Rep;
};
// An empty list is valid: the comma fold over no commands does nothing.
template <class... Commands> struct WebCommandList {
    // The comma fold runs left to right, so commands are visited in the order they are listed. The
    // call passes no arguments from which types could be deduced, hence the explicit template
    // operator(). Any result of f is dropped, so a callable cannot end the walk early by returning
    // a value.
    template <class F> static void ForEach(F&& f) { (f.template operator()<typename Commands::Request, typename Commands::Reply>(), ...); }
};

using AccountCommands = WebCommandList<
    WebCommand<ToS_LINK_PLATFORM, ToC_LINK_PLATFORM>, WebCommand<ToS_LOGOUT_PLATFORM, ToC_LOGOUT_PLATFORM>,
    WebCommand<ToS_USERINFO_DETAIL, ToC_USERINFO_DETAIL>, WebCommand<ToS_CHANGE_PROFILE, ToC_CHANGE_PROFILE>,
    WebCommand<ToS_DELETE_ACCOUNT, ToC_DELETE_ACCOUNT>>;

using EconomyCommands = WebCommandList<
    WebCommand<ToS_UNLOCK_OBJECT, ToC_UNLOCK_OBJECT>, WebCommand<ToS_PURCHASE_BOOSTER, ToC_PURCHASE_BOOSTER>,
    WebCommand<ToS_PAYMENT, ToC_PAYMENT>, WebCommand<ToS_PURCHASE_TODAYBOOSTER, ToC_PURCHASE_TODAYBOOSTER>,
    WebCommand<ToS_PURCHASE_ENERGY, ToC_PURCHASE_ENERGY>,
    WebCommand<ToS_CHARGE_DAILYBONUS_TICKET, ToC_CHARGE_DAILYBONUS_TICKET>,
    WebCommand<ToS_USE_DAILYBONUS_TICKET, ToC_USE_DAILYBONUS_TICKET>,
    WebCommand<ToS_USE_SUPERBONUS_TICKET, ToC_USE_SUPERBONUS_TICKET>,
    WebCommand<ToS_ADVERTISEMENT_COUNT, ToC_ADVERTISEMENT_COUNT>,
    WebCommand<ToS_VIEW_ADVERTISEMENT, ToC_VIEW_ADVERTISEMENT>,
    WebCommand<ToS_RESET_RANDOM_BOOSTER, ToC_RESET_RANDOM_BOOSTER>>;

using MailCommands = WebCommandList<
    WebCommand<ToS_MAIL_LIST, ToC_MAIL_LIST>, WebCommand<ToS_MAIL_OPEN, ToC_MAIL_OPEN>,
    WebCommand<ToS_REWARD_MILESTONE, ToC_REWARD_MILESTONE>, WebCommand<ToS_REWARD_MISSION, ToC_REWARD_MISSION>,
    WebCommand<ToS_INVITE_FRIEND, ToC_INVITE_FRIEND>, WebCommand<ToS_FRIEND_DATA, ToC_FRIEND_DATA>,
    WebCommand<ToS_REVIEW_POPUP, ToC_REVIEW_POPUP>>;

using MatchCommands = WebCommandList<
    WebCommand<ToS_FIND_TODAY_GAME_MODE, ToC_FIND_TODAY_GAME_MODE>,
    WebCommand<ToS_FIND_GAME_SERVER, ToC_FIND_GAME_SERVER>, WebCommand<ToS_END_GAME, ToC_END_GAME>,
    WebCommand<ToS_TOP_RANKING, ToC_TOP_RANKING>, WebCommand<ToS_LEGEND_DATA, ToC_LEGEND_DATA>,
    WebCommand<ToS_HOF_DATA, ToC_HOF_DATA>, WebCommand<ToS_HOF_TOP_RANK, ToC_HOF_TOP_RANK>,
    WebCommand<ToS_TODAYS_LEAGUE_DATA, ToC_TODAYS_LEAGUE_DATA>,
    WebCommand<ToS_REWARD_TODAYS_LEAGUE, ToC_REWARD_TODAYS_LEAGUE>>;

using TeamCommands = WebCommandList<
    WebCommand<ToS_GUILD_DATAS, ToC_GUILD_DATAS>, WebCommand<ToS_CREATE_GUILD, ToC_CREATE_GUILD>,
    WebCommand<ToS_GUILD_INFO_DETAIL, ToC_GUILD_INFO_DETAIL>, WebCommand<ToS_JOIN_GUILD, ToC_JOIN_GUILD>,
    WebCommand<ToS_CHANGE_GUILD_INFO, ToC_CHANGE_GUILD_INFO>,
    WebCommand<ToS_KICKOUT_GUILD_MEMBER, ToC_KICKOUT_GUILD_MEMBER>, WebCommand<ToS_QUIT_GUILD, ToC_QUIT_GUILD>,
    WebCommand<ToS_GUILD_REQBOOSTER_INFO, ToC_GUILD_REQBOOSTER_INFO>,
    WebCommand<ToS_GUILD_REQBOOSTER, ToC_GUILD_REQBOOSTER>, WebCommand<ToS_SUPPORT_BOOSTER, ToC_SUPPORT_BOOSTER>,
    WebCommand<ToS_REWARD_REQBOOSTER, ToC_REWARD_REQBOOSTER>,
    WebCommand<ToS_GUILD_REQJOIN_LIST, ToC_GUILD_REQJOIN_LIST>,
    WebCommand<ToS_GUILD_REQ_PROCESS, ToC_GUILD_REQ_PROCESS>, WebCommand<ToS_GUILD_RANKING, ToC_GUILD_RANKING>,
    WebCommand<ToS_CHECK_GUILD_JOIN, ToC_CHECK_GUILD_JOIN>,
    WebCommand<ToS_CHECK_KICKOUT_GUILD, ToC_CHECK_KICKOUT_GUILD>,
    WebCommand<ToS_FIND_NEXT_GUILD_MASTER, ToC_FIND_NEXT_GUILD_MASTER>,
    WebCommand<ToS_CHECK_REQJOIN_TM, ToC_CHECK_REQJOIN_TM>>;

// Calls f.template operator()<Request, Reply>() once per command, group after group.
template <class F> void ForEachWebCommand(F&& f) {
    // f is passed on as an lvalue, not forwarded, so the five groups share one object and state it
    // gathers in one group is still there in the next.
    AccountCommands::ForEach(f);
    EconomyCommands::ForEach(f);
    MailCommands::ForEach(f);
    MatchCommands::ForEach(f);
    // A new group needs its own line here to be visited. With the lists as they stand, a callable
    // that counts its calls ends at 5 + 11 + 7 + 9 + 18 = 50.
    TeamCommands::ForEach(f);
}

} // namespace Brindle
