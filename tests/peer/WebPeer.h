#pragma once
// A loopback stand-in of the web server: cpp-httplib on 127.0.0.1 (port chosen by the OS unless
// given), speaking the client's protocol through the client's own web records. It issues numeric
// user ids, passwords and access tokens, checks each command's sequence number and token as the
// server does, serves the sample data of assets/ as the asset location, takes log uploads, records
// every request (and every file fetched from the asset location), and plays scripted faults.
//
//   WebPeer peer;
//   peer.Start();
//   OrvaneProjectSettings::SetStartServerURL_Real(peer.StartUrl());
//   peer.ScheduleFault(WebFault::Status408, "ToS_REFRESH");     // the next ToS_REFRESH answers 408
//   peer.SetReply("ToS_MAIL_LIST", ToC_MAIL_LIST{...});         // a canned reply for a command
//   peer.Requests("ToS_INIT")[0].seq                            // what arrived
//
// Every command answers from its handler (login, start-up data and refresh are built in) or, for
// the lobby, economy, mail, match and team commands, from its canned reply: the file
// <replies>/<command>.json holds the reply record's JSON (ToS_MAIL_LIST.json answers ToC_MAIL_LIST),
// read again at every request, so that it can be edited while the stand-in runs. A handler set for
// a command replaces its canned reply; a command with neither, or a canned reply that is not JSON
// or does not read as its reply record, answers ToC_ERROR. Thread-safe: requests are served on the
// server's threads.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "net/web/records/WebRecords.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace Brindle::Testing {

enum class WebFault {
    ServerErrorPopup,  // ToC_ERROR with a popup whose buttons are "OK,RESTART" (or the given popup)
    NoSeparator,       // status 200 with a body without "|"
    Status408,
    Status500,
    Status204,
    Stall,             // no answer until ReleaseStalls() or Stop(): past the client's timeout
};

struct WebPeerRequest {
    int index = 0;             // arrival order, from 0
    std::string prefix;        // the address part before the command: "" start, "web/", "review/"
    std::string cmd;
    std::string body;
    std::optional<int> seq;    // the request's sequence number, when it has one
    std::string userId;
    std::string accessToken;
    int inFlight = 0;          // requests being served when this one arrived, itself included
};

struct WebPeerAccount {
    std::int64_t id = 0;
    std::string userId;        // the id in decimal
    std::string password;
    std::string accessToken;   // of the last login
    int lastSeq = 0;           // sequence number of the last command answered since that login
    std::string nickName;
    std::int64_t gold = 1000, crown = 0, bestCrown = 0, energy = 30;
    int gameCnt = 0;           // matches reported: a new account has played none (the tutorial's do not count)
    int winCnt = 0;
    // Today's league by weekday: 0 its reward waits, 1 rewarded, 2 being played, -1 still to come.
    std::vector<int> leagueDays = {1, 0, 2, -1, -1, -1, -1};
};

struct WebPeerAssetRequest {
    std::string path;  // the whole path, "/v1/Data/data_booster_client.txt"
    int status = 0;
};

// A developer tool request (the automatic test player's form post to /Tools/DoAction).
struct WebPeerToolAction {
    std::string userId, gameMode, action;
};

struct WebPeerUpload {
    std::string path;  // below the log address
    std::string body;
};

class WebPeer {
public:
    struct Options {
        std::filesystem::path assets;  // the sample data set; the source tree's assets/ when empty
        std::string assetVer = "v1";
        std::string commSvrAddr = "127.0.0.1:0";
        std::string commSvrKey = "community-key";
        std::filesystem::path replies;  // the canned replies; the source tree's tests/peer/WebReplies when empty
        // The accounts kept across runs: read when the stand-in is made, written (replaced whole)
        // after every request that changed one. Empty: accounts live as long as the stand-in.
        std::filesystem::path accountsFile;
    };
    // The body of a reply ("ToC_<NAME>|json"), made under the peer's lock.
    using Handler = std::function<std::string(const WebPeerRequest& request, WebPeerAccount& account)>;

    WebPeer();
    explicit WebPeer(Options options);
    ~WebPeer();
    WebPeer(const WebPeer&) = delete;
    WebPeer& operator=(const WebPeer&) = delete;

    int Start(int port = 0);  // the port it listens on
    void Stop();
    int port() const { return port_; }

    std::string BaseUrl() const;    // http://127.0.0.1:<port>/
    std::string StartUrl() const { return BaseUrl(); }               // where ToS_AUTH goes
    std::string GameUrl() const { return BaseUrl() + "web/"; }       // the auth reply's gameUrl
    std::string ReviewUrl() const { return BaseUrl() + "review/"; }  // the review login's address
    std::string LogUrl() const { return BaseUrl() + "logs/"; }       // uploads are kept

    // ---- replies ----
    void SetHandler(const std::string& cmd, Handler handler);
    void SetReply(const std::string& cmd, std::string_view replyName, const WebJson::Json& json);
    template <WebJson::Record R> void SetReply(const std::string& cmd, const R& reply) {
        SetReply(cmd, R::className, WebJson::Write(reply));
    }
    // Login replies name the review address; its login answers as a separate review account.
    void SetRedirectReview(bool on);
    // The matches a new account has played (0 unless set: a new player, whom the tutorial leads).
    void SetNewAccountGames(int games);
    void SetLoginPopups(std::vector<P_Popup> popups);
    void SetGameUrl(std::string url);  // the auth reply's gameUrl (GameUrl() unless set)
    // The community server that the replies name (the login's and the team replies', over what the
    // canned replies hold), from now on.
    void SetCommunityServer(std::string address, std::string key);
    // Where the end-of-match report learns how the player's last match ended ("WIN", "LOSE:..." or
    // "DRAW", from the game stand-in; nothing once told or when no match ended). It is called under
    // this stand-in's lock. Without it a reported match changes no trophies.
    void SetMatchOutcomes(std::function<std::optional<std::string>(std::int64_t userId)> outcomes);

    // The canned replies of the start-up data and the refresh for an account (sample data sizes).
    ToC_INIT InitReply(const WebPeerAccount& account) const;
    ToC_REFRESH RefreshReply(const WebPeerAccount& account) const;
    static std::string ReplyText(std::string_view replyName, const WebJson::Json& json);
    // The canned reply of a command as its reply body, or why there is none.
    std::string CannedReply(const std::string& cmd, std::string* why = nullptr) const;
    const std::filesystem::path& repliesFolder() const { return options_.replies; }

    // ---- scripted faults ----
    // The next `times` requests of the command (any command when empty) answer with the fault.
    void ScheduleFault(WebFault fault, const std::string& cmd = {}, int times = 1,
                       std::optional<P_Popup> popup = std::nullopt);
    void ReleaseStalls();
    // Closes the listening socket (connections are refused) or opens it again on the same port.
    void SetRefusing(bool refusing);

    // ---- what arrived ----
    std::vector<WebPeerRequest> Requests() const;
    std::vector<WebPeerRequest> Requests(std::string_view cmd) const;
    std::size_t RequestCount() const;
    int maxInFlight() const { return maxInFlight_.load(); }
    std::optional<WebPeerAccount> Account(const std::string& userId) const;
    std::vector<WebPeerUpload> Uploads() const;
    // The developer tool requests, in arrival order; the log gets each as it arrives (server thread).
    std::vector<WebPeerToolAction> ToolActions() const;
    void SetToolLog(std::function<void(const WebPeerToolAction& action)> log);
    // Every GET of the asset location, in arrival order, with the status it was answered with.
    std::vector<WebPeerAssetRequest> AssetRequests() const;

private:
    struct Fault {
        WebFault fault;
        std::string cmd;
        int times;
        std::optional<P_Popup> popup;
    };

    void Listen();
    void Routes(httplib::Server& server);
    void ServeCommand(const httplib::Request& req, httplib::Response& res);
    std::optional<Fault> TakeFault(const std::string& cmd);
    std::string Answer(WebPeerRequest& request);
    std::string Login(const WebPeerRequest& request, bool review);
    std::string ErrorReply(const std::string& text) const;
    // The canned replies that tell the player's own record: the end of a match (the trophies and
    // gold of how it ended, counted on the account), the daily league and its reward.
    std::string FromAccount(const WebPeerRequest& request, const std::string& canned, WebPeerAccount& account);
    void LoadSampleData();
    void LoadAccounts();
    void SaveAccounts() const;  // with mutex_ held

    Options options_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable stallReleased_;
    int stallGeneration_ = 0;  // a stall ends when it changes
    bool stopping_ = false;    // or while the stand-in stops
    std::map<std::string, Handler> handlers_;
    // The commands answered from canned replies: their reply name and a check that a text reads as
    // their reply record.
    struct Canned {
        std::string replyName;
        std::function<bool(const WebJson::Json& json, std::string* why)> reads;
    };
    std::map<std::string, Canned> canned_;
    std::map<std::string, WebPeerAccount> accounts_;  // by user id
    std::vector<WebPeerRequest> requests_;
    std::vector<WebPeerUpload> uploads_;
    std::vector<WebPeerToolAction> toolActions_;
    std::function<void(const WebPeerToolAction&)> toolLog_;
    std::function<std::optional<std::string>(std::int64_t)> matchOutcomes_;
    std::vector<WebPeerAssetRequest> assetRequests_;
    std::vector<Fault> faults_;
    std::vector<P_Popup> loginPopups_;
    bool redirectReview_ = false;
    std::string gameUrl_;
    std::int64_t nextUserId_ = 100001;
    int newAccountGames_ = 0;
    std::atomic<int> inFlight_{0};
    std::atomic<int> maxInFlight_{0};

    // The sample data the start-up reply is made of.
    std::vector<std::string> characters_;
    std::map<std::string, int> boosters_;
    nlohmann::ordered_map<std::string, P_Price> prices_;
    std::map<std::string, std::string> config_;
    std::vector<P_Mission> missions_;
    std::vector<P_TodayBoosterData> todayBoosters_;
};

}  // namespace Brindle::Testing
