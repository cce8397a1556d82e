/*
 * Serves the client's web protocol from a loopback HTTP server, so that tests can drive the client
 * and then look at what it sent. The constructor loads the sample tables and kept accounts and
 * registers the built-in handlers; Start binds the port and runs the server on its own thread. A
 * command passes through ServeCommand, which records it and either plays a scheduled fault or
 * calls Answer, where a handler or a canned file adjusted by FromAccount makes the body. Login
 * hands out the token and restarts the sequence count that Answer checks on later commands.
 * Accounts, faults, records and settings are shared between test and server threads under mutex_.
 */
#include "peer/WebPeer.h"

#include <httplib.h>

#include "base/Numbers.h"
#include "net/web/records/WebCommands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <stdexcept>

namespace Brindle::Testing {

namespace {

// Used both to bind and to build the addresses in replies, so the two have to stay the same host.
constexpr const char* kHost = "127.0.0.1";

// The config values the client reads from the start-up reply; the sample table overrides those it has.
const std::vector<std::pair<std::string, std::string>> kConfigDefaults = {
    {"SHOP_ENERGY0_COUNT", "5"},         {"SHOP_ENERGY1_COUNT", "20"},        {"SHOP_ENERGY1_PRICE", "200"},
    {"SHOP_ENERGY2_COUNT", "50"},        {"SHOP_ENERGY2_PRICE", "450"},       {"SHOP_GOLD_PER_ENERGY", "10"},
    {"BOOSTER_BUNDLE_DISCOUNT_RATE", "10"}, {"SUPER_BONUS_PURCHASE_MAX", "3"}, {"TEAM_MAKE_TROPHY_MIN", "100"},
    {"TEAM_JOIN_TROPHY_MIN", "0"},       {"TEAM_MAKE_PRICE_GOLD", "500"},     {"TEAM_MEMBER_MAX", "30"},
    {"TEAM_REQUEST_HELP_MAX", "5"},      {"TEAM_REQUEST_HELP_REWARD", "10"},  {"TEAM_REQUEST_NEED_HELP", "3"},
    {"BST_REPLACE_COUNT_SR", "3"},       {"BST_REPLACE_COUNT_R", "2"},        {"BST_REPLACE_COUNT_N", "1"},
    {"DAILY_BONUS_RETRY_COUNT", "1"},    {"DAILY_AD_MISSION_VALUE", "5"},     {"DAILY_AD_MISSION_REWARD", "100"},
    {"DAILY_AD_FREE_GOLD", "100"},
};

// The build may fix the folder through a definition; without it the relative path depends on the
// working directory of the process.
std::filesystem::path DefaultAssets() {
#ifdef BRINDLE_PEER_ASSETS_DIR
    return BRINDLE_PEER_ASSETS_DIR;
#else
    return "assets";
#endif
}

std::filesystem::path DefaultReplies() {
#ifdef BRINDLE_PEER_REPLIES_DIR
    return BRINDLE_PEER_REPLIES_DIR;
#else
    return "WebReplies";
#endif
}

// Rows of a sample data table: {"name": [header...], "<id>": [cells...], ...}, without the header.
std::vector<std::vector<std::string>> TableRows(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const WebJson::Json json = WebJson::ParseJson(text);
    std::vector<std::vector<std::string>> rows;
    // Anything but an object at the top gives no rows, so the data made from that table stays
    // empty.
    if (!json.is_object()) return rows;
    for (const auto& [key, value] : json.items()) {
        if (key == "name" || !value.is_array()) continue;
        std::vector<std::string> row;
        // A cell that is not a string still takes its place as an empty one, because callers
        // address columns by position.
        for (const auto& cell : value) row.push_back(cell.is_string() ? cell.get<std::string>() : std::string());
        rows.push_back(std::move(row));
    }
    return rows;
}

// Rows may be shorter than the column asked for; a missing cell reads as empty text instead of
// running past the end.
std::string Cell(const std::vector<std::string>& row, std::size_t i) { return i < row.size() ? row[i] : std::string(); }

int Number(std::string_view text) { return Base::ParseInt(text); }

// Gives two hex digits per byte, so 16 bytes make 32 characters; a byte of 175 is written "af".
// The generator is static and shared by all peers in the process, which is why it has a lock of
// its own besides each peer's mutex_.
std::string RandomHex(std::size_t bytes) {
    static std::mutex mutex;
    static std::mt19937_64 generator{std::random_device{}()};
    static constexpr char digits[] = "0123456789abcdef";
    std::lock_guard lock(mutex);
    std::string out;
    for (std::size_t i = 0; i < bytes; ++i) {
        const auto byte = static_cast<unsigned>(generator() & 0xFF);
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    }
    return out;
}

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

WebPeer::WebPeer() : WebPeer(Options{}) {}

WebPeer::WebPeer(Options options) : options_(std::move(options)) {
    // The folders are settled first: LoadSampleData reads from assets at once, and CannedReply
    // uses replies at each request.
    if (options_.assets.empty()) options_.assets = DefaultAssets();
    if (options_.replies.empty()) options_.replies = DefaultReplies();
    LoadSampleData();
    LoadAccounts();
    // Registers, for each request and reply pair of the web records, the reply's name and a trial
    // read into its record type. The map serves twice: CannedReply checks a file with it before
    // sending, and Answer uses its keys to tell known commands from unknown ones.
    ForEachWebCommand([this]<class Request, class Reply>() {
        canned_[std::string(Request::className)] = {
            std::string(Reply::className),
            [](const WebJson::Json& json, std::string* why) { return WebJson::Read<Reply>(json, why).has_value(); }};
    });
    // Built-in commands also have an entry in canned_, but Answer looks in handlers_ first. Login
    // works out its own account, so the one passed in is ignored; the address prefix alone decides
    // whether it is a review login.
    handlers_["ToS_AUTH"] = [this](const WebPeerRequest& r, WebPeerAccount&) { return Login(r, r.prefix == "review/"); };
    handlers_["ToS_INIT"] = [this](const WebPeerRequest&, WebPeerAccount& a) {
        return ReplyText(ToC_INIT::className, WebJson::Write(InitReply(a)));
    };
    handlers_["ToS_REFRESH"] = [this](const WebPeerRequest&, WebPeerAccount& a) {
        return ReplyText(ToC_REFRESH::className, WebJson::Write(RefreshReply(a)));
    };
    handlers_["ToS_REFRESH_TIME"] = [](const WebPeerRequest&, WebPeerAccount&) {
        ToC_REFRESH_TIME reply;
        reply.time = NowSeconds();
        return ReplyText(ToC_REFRESH_TIME::className, WebJson::Write(reply));
    };
}

// The server thread has to be joined before thread_ is destroyed, since destroying a joinable
// std::thread ends the program.
WebPeer::~WebPeer() { Stop(); }

// ---- accounts kept across runs ----

void WebPeer::LoadAccounts() {
    if (options_.accountsFile.empty()) return;
    std::ifstream in(options_.accountsFile, std::ios::binary);
    if (!in) return;  // none kept yet
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const WebJson::Json json = WebJson::ParseJson(text);
    if (!json.is_array()) {
        std::fprintf(stderr, "brindle-peer: %s holds no accounts; starting without\n", options_.accountsFile.c_str());
        return;
    }
    for (const auto& entry : json) {
        if (!entry.is_object()) continue;
        // A field that is absent or of another type falls back to a default, so an entry with
        // fewer fields still loads.
        const auto text = [&](const char* key) {
            return entry.contains(key) && entry[key].is_string() ? entry[key].get<std::string>() : std::string();
        };
        const auto number = [&](const char* key, std::int64_t fallback) {
            return entry.contains(key) && entry[key].is_number_integer() ? entry[key].get<std::int64_t>() : fallback;
        };
        WebPeerAccount a;
        a.id = number("id", 0);
        a.userId = std::to_string(a.id);
        a.password = text("password");
        // Entries without a positive id or a password are dropped, as Login could not match them:
        // it compares the password and takes "-1" to mean no account.
        if (a.id <= 0 || a.password.empty()) continue;
        a.nickName = text("nickName");
        // The fallback is the value a new account starts with, so an entry without gold gets 1000.
        a.gold = number("gold", a.gold);
        a.crown = number("crown", a.crown);
        a.bestCrown = number("bestCrown", a.bestCrown);
        a.energy = number("energy", a.energy);
        a.gameCnt = static_cast<int>(number("gameCnt", a.gameCnt));
        // Keeps new ids clear of the loaded ones: after loading 100001 and 100007, the next new
        // account gets 100008.
        nextUserId_ = std::max(nextUserId_, a.id + 1);
        accounts_[a.userId] = std::move(a);
    }
}

void WebPeer::SaveAccounts() const {
    if (options_.accountsFile.empty()) return;
    WebJson::Json list = WebJson::Json::array();
    for (const auto& [userId, a] : accounts_) {
        // The access token and the sequence number are not written, because the next login issues
        // a new token and restarts the count.
        list.push_back({{"id", a.id}, {"password", a.password}, {"nickName", a.nickName}, {"gold", a.gold},
                        {"crown", a.crown}, {"bestCrown", a.bestCrown}, {"energy", a.energy}, {"gameCnt", a.gameCnt}});
    }
    // Replaced whole: a run stopped while writing leaves the last complete list.
    std::error_code ec;
    if (options_.accountsFile.has_parent_path()) std::filesystem::create_directories(options_.accountsFile.parent_path(), ec);
    // The temporary file sits beside the target so that the rename stays within one file system
    // and can replace the list in one step.
    const std::filesystem::path temp = options_.accountsFile.string() + ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the file is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << list.dump(1);
        // A stream that could not be opened or is already in error ends the save here, and the
        // previous list stays in place.
        if (!out) return;
    }
    // Done before the rename, so that the list takes its final name with the narrower permissions
    // already set. Errors go to ec and are not reported.
    std::filesystem::permissions(temp, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ec);  // it holds passwords
    std::filesystem::rename(temp, options_.accountsFile, ec);
}

void WebPeer::LoadSampleData() {
    const std::filesystem::path data = options_.assets / "Data";
    for (const auto& row : TableRows(data / "data_character_client.txt")) characters_.push_back(Cell(row, 0));
    int count = 1;
    // Owned counts run 1, 2, 3, 0 and repeat, so with four or more boosters the start-up data also
    // has one the player has run out of.
    for (const auto& row : TableRows(data / "data_booster_client.txt")) boosters_[Cell(row, 0)] = count++ % 4;
    for (const auto& row : TableRows(data / "data_cashproduct_client_VX.txt")) {
        // Only rows marked "G" in the first column become prices; the rest of the product table is
        // skipped.
        if (Cell(row, 0) != "G") continue;
        // The cash price is numbered by the entries so far: the first is "CASH:USD#1.99", the
        // second "CASH:USD#2.99". A repeated key keeps its first price and uses up no number.
        prices_.emplace(Cell(row, 1), P_Price{"CASH:USD#" + std::to_string(prices_.size() + 1) + ".99",
                                              "GOLD:" + Cell(row, 2), "SHOP_TEXT_" + Cell(row, 1)});
    }
    std::map<std::string, std::string> table;
    for (const auto& row : TableRows(data / "data_config_client.txt")) table[Cell(row, 0)] = Cell(row, 1);
    // Only the keys listed in kConfigDefaults reach the client; other rows of the table are
    // dropped. A key present with an empty cell still wins over its default.
    for (const auto& [key, fallback] : kConfigDefaults) {
        auto it = table.find(key);
        config_[key] = it == table.end() ? fallback : it->second;
    }
    for (const auto& row : TableRows(data / "data_dailymission_client.txt")) {
        missions_.push_back(P_Mission{Cell(row, 0), 0, Number(Cell(row, 3)), 0});
    }
    for (const auto& row : TableRows(data / "data_todaysbooster_client.txt")) {
        todayBoosters_.push_back(P_TodayBoosterData{Cell(row, 0), Number(Cell(row, 2)), Number(Cell(row, 3)), 0});
    }
}

// ---- listening ----

int WebPeer::Start(int port) {
    // Starting again while listening changes nothing: the port argument is ignored and the current
    // port returned.
    if (server_) return port_;
    port_ = port;
    Listen();
    return port_;
}

// Shared by Start and SetRefusing. Each call makes a new server and registers its routes again,
// while accounts, records and faults live in the peer and carry over.
void WebPeer::Listen() {
    server_ = std::make_unique<httplib::Server>();
    // One request per connection, so that an idle kept-alive connection never holds Stop().
    server_->set_keep_alive_max_count(1);
    Routes(*server_);
    // The chosen port is stored, so a later Listen finds it non-zero and binds the same one. That
    // lets addresses already given to the client work again after SetRefusing(false).
    if (port_ == 0) {
        port_ = server_->bind_to_any_port(kHost);
    } else if (!server_->bind_to_port(kHost, port_)) {
        port_ = -1;
    }
    if (port_ <= 0) {
        // Dropping the server lets a later Start try again, since Start takes a non-null server_
        // to mean that it is already listening.
        server_.reset();
        throw std::runtime_error("the web stand-in could not listen");
    }
    // The thread holds a plain pointer; it stays valid because Stop joins the thread before
    // resetting server_.
    httplib::Server* server = server_.get();
    thread_ = std::thread([server] { server->listen_after_bind(); });
    // Waits until the accept loop runs, so that a caller can send requests as soon as Start
    // returns. After ten seconds it returns anyway, without an error.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server->is_running() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
}

void WebPeer::Stop() {
    {
        // The stop waits for every request the server has accepted; one it takes up only after the
        // release below (sent just before a test ended) would hold it for the whole stall.
        std::lock_guard lock(mutex_);
        // Set before the release, so a stall that begins between the release and the server's stop
        // sees the flag and ends at once.
        stopping_ = true;
    }
    // Called after the block above has given up mutex_, because ReleaseStalls takes the same
    // non-recursive lock.
    ReleaseStalls();
    if (server_) {
        server_->stop();
        // Joined without holding mutex_: requests still being served need it to finish, and
        // holding it here would deadlock.
        if (thread_.joinable()) thread_.join();
        server_.reset();
    }
    std::lock_guard lock(mutex_);
    // Cleared so that stalls work again if the peer is started or reopened later.
    stopping_ = false;
}

// Stop leaves port_ as it is, which is what makes reopening on the same port possible. Before the
// first Start port_ is 0, so passing false then does nothing.
void WebPeer::SetRefusing(bool refusing) {
    if (refusing) {
        Stop();
    } else if (!server_ && port_ > 0) {
        Listen();
    }
}

// The port is known only after Start; until then the address names port 0.
std::string WebPeer::BaseUrl() const { return "http://" + std::string(kHost) + ":" + std::to_string(port_) + "/"; }

void WebPeer::Routes(httplib::Server& server) {
    // With the version "v1", a GET of "/v1/Data/x.txt" is served from Data/x.txt below the assets
    // folder. Login sends the same version in assetVer, so the two have to agree.
    server.set_mount_point("/" + options_.assetVer, options_.assets.string());
    // The logger sees finished responses, so a fetch that failed is recorded with its status too.
    // Commands and uploads arrive as POST and PUT and are kept in lists of their own.
    server.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        if (req.method != "GET") return;
        std::lock_guard lock(mutex_);
        assetRequests_.push_back({req.path, res.status});
    });
    // The first group is an optional lower-case folder with its slash, the second the command:
    // "/web/ToS_INIT" gives "web/" and "ToS_INIT", "/ToS_AUTH" gives an empty prefix.
    server.Post(R"(/((?:[a-z]+/)?)(ToS_[A-Za-z0-9_]+))",
                [this](const httplib::Request& req, httplib::Response& res) { ServeCommand(req, res); });
    server.Post("/Tools/DoAction", [this](const httplib::Request& req, httplib::Response& res) {
        const WebPeerToolAction action{req.get_param_value("userid"), req.get_param_value("gamemode"), req.get_param_value("action")};
        // The callback is copied under the lock and called after it is released, so it may itself
        // call the peer, for instance ToolActions(), without deadlock.
        std::function<void(const WebPeerToolAction&)> log;
        {
            std::lock_guard lock(mutex_);
            toolActions_.push_back(action);
            log = toolLog_;
        }
        if (log) log(action);
        res.status = 200;
    });
    server.Put(R"(/logs/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        // The path is kept without its leading part: "/logs/a/b.txt" is stored as "a/b.txt".
        uploads_.push_back({req.matches[1], req.body});
        res.status = 200;
    });
}

// ---- commands ----

void WebPeer::ServeCommand(const httplib::Request& req, httplib::Response& res) {
    // The loop raises the maximum only while this count is the greater. A failed exchange reloads
    // seen, so a smaller count cannot overwrite a larger one: with a maximum of 2 and arrivals
    // counted 3 and 4, it ends at 4 in either order.
    const int now = ++inFlight_;
    int seen = maxInFlight_.load();
    while (now > seen && !maxInFlight_.compare_exchange_weak(seen, now)) {
    }
    WebPeerRequest request;
    request.prefix = req.matches[1];
    request.cmd = req.matches[2];
    request.body = req.body;
    request.inFlight = now;
    const WebJson::Json json = WebJson::ParseJson(req.body);
    // A body that is no object, or whose base fields do not read, is still recorded and answered;
    // its user id and token just stay empty.
    if (json.is_object()) {
        ToS_PACKETBASE base;
        std::string where;
        if (WebJson::Read(json, base, where)) {
            // Set only when the body names it, so that Answer can tell a missing number from the
            // record's own default.
            if (json.contains("seq")) request.seq = base.seq;
            request.userId = base.userId;
            request.accessToken = base.accessToken;
        }
    }
    std::optional<Fault> fault;
    {
        // Numbering, recording and taking the fault share one lock, so index equals the place in
        // requests_ and faults are used up in the order of arrival.
        std::lock_guard lock(mutex_);
        request.index = static_cast<int>(requests_.size());
        requests_.push_back(request);
        fault = TakeFault(request.cmd);
    }

    std::string body;
    int status = 200;
    // A faulted request never reaches Answer, so the account is untouched and the same sequence
    // number is still expected when the client sends the command again.
    if (!fault) {
        body = Answer(request);
    } else {
        switch (fault->fault) {
        case WebFault::ServerErrorPopup: {
            ToC_ERROR error;
            if (fault->popup) {
                error.errorPopup = *fault->popup;
            } else {
                error.errorPopup = P_Popup{"ERROR", "TEXT_10000", "", "TEXT_SERVER_ERROR", "OK,RESTART", "", "", {}};
            }
            body = ReplyText(ToC_ERROR::className, WebJson::Write(error));
            break;
        }
        case WebFault::NoSeparator: body = "no separator in this reply"; break;
        case WebFault::Status408: status = 408; break;
        case WebFault::Status500: status = 500; break;
        case WebFault::Status204: status = 204; break;
        case WebFault::Stall: {
            std::unique_lock lock(mutex_);
            // The wait gives up mutex_, so other requests are served meanwhile. A stall that
            // starts at generation 4 ends when ReleaseStalls makes it 5, and one that starts later
            // waits for 6. Without a release it ends after 30 seconds.
            const int generation = stallGeneration_;
            stallReleased_.wait_for(lock, std::chrono::seconds(30), [&] { return stallGeneration_ != generation || stopping_; });
            status = 503;
            break;
        }
        }
    }
    res.status = status;
    // A 204 response carries no content, so no body is set for it.
    if (status != 204) res.set_content(body, "text/plain");
    --inFlight_;
}

// Needs mutex_ held. The earliest scheduled match wins, so an entry for any command placed first
// is used up before a later one that names the command.
std::optional<WebPeer::Fault> WebPeer::TakeFault(const std::string& cmd) {
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (!it->cmd.empty() && it->cmd != cmd) continue;
        // Copied before the count goes down, as erasing destroys the entry. A times value of 1 or
        // less plays once.
        Fault fault = *it;
        if (--it->times <= 0) faults_.erase(it);
        return fault;
    }
    return std::nullopt;
}

std::string WebPeer::CannedReply(const std::string& cmd, std::string* why) const {
    // Failure is an empty string with the reason in why, when the caller gave one. A real reply
    // cannot be empty, because ReplyText puts in at least the bar.
    const auto fail = [why](std::string text) {
        if (why) *why = std::move(text);
        return std::string();
    };
    auto canned = canned_.find(cmd);
    if (canned == canned_.end()) return fail("no canned reply for " + cmd);
    const std::filesystem::path file = options_.replies / (cmd + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("no file " + file.string());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WebJson::Json json = WebJson::ParseJson(text);
    std::string where;
    if (json.is_discarded()) return fail(file.string() + " is not JSON");
    // Checked before sending, so a mistake made while editing the file comes back as an error
    // naming the file and the place rather than as a reply the client cannot read.
    if (!canned->second.reads(json, &where)) return fail(file.string() + " does not read as " + canned->second.replyName + ": " + where);
    // A team reply names the community server this stand-in was told of, whatever the file says.
    if (json.is_object() && json.contains("commSvrAddr")) json["commSvrAddr"] = options_.commSvrAddr;
    if (json.is_object() && json.contains("commSvrKey")) json["commSvrKey"] = options_.commSvrKey;
    return ReplyText(canned->second.replyName, json);
}

std::string WebPeer::Answer(WebPeerRequest& request) {
    // Held for the whole answer, so handlers run one at a time and may change the account freely.
    // They must not call peer methods that take mutex_, such as SetHandler or Account, because the
    // lock is not recursive. Declared before save, it is released after the accounts are written.
    std::lock_guard lock(mutex_);
    // Whatever the request changed of an account is kept (the lock is still held when it runs).
    struct SaveOnReturn {
        const WebPeer& peer;
        ~SaveOnReturn() { peer.SaveAccounts(); }
    } save{*this};
    auto handler = handlers_.find(request.cmd);
    // An unknown command is refused before the account checks, so its error shows whatever token
    // was sent.
    if (handler == handlers_.end() && !canned_.count(request.cmd)) return ErrorReply("no canned reply for " + request.cmd);
    // Login comes before any account is known, so the handler gets a throwaway one. The
    // constructor registers this handler and nothing removes it, so the iterator is valid here.
    if (request.cmd == ToS_AUTH::className) {
        WebPeerAccount none;
        return handler->second(request, none);
    }
    // The server's own checks: a known account, the token of its last login, the next number.
    auto account = accounts_.find(request.userId);
    if (account == accounts_.end() || request.accessToken != account->second.accessToken) {
        return ErrorReply("TEXT_WEBSERVER_FAILED_ACCESS_TOKEN_ERROR");
    }
    // Only the direct successor passes: after 4, the number 5 is accepted, while a repeated 4, a
    // skipped 6 or a missing number is refused.
    if (!request.seq || *request.seq != account->second.lastSeq + 1) {
        return ErrorReply("TEXT_WEBSERVER_FAILED_SEQUENCE_ERROR");
    }
    std::string body;
    if (handler != handlers_.end()) {
        body = handler->second(request, account->second);
    } else {
        std::string why;
        body = CannedReply(request.cmd, &why);
        if (body.empty()) return ErrorReply(why);
        body = FromAccount(request, body, account->second);
    }
    // An error reply leaves the count where it was, so the client's next command has to carry the
    // same number. This holds for errors made by handlers as well.
    if (body.rfind(std::string(ToC_ERROR::className) + "|", 0) != 0) account->second.lastSeq = *request.seq;
    return body;
}

namespace {

// A canned reply's record, changed; the reply as it was when it does not read as the record.
template <WebJson::Record R, class F>
std::string Changed(const std::string& reply, F&& change) {
    // Cuts at the first bar only, since the JSON behind it may contain bars in its own texts.
    const auto bar = reply.find('|');
    if (bar == std::string::npos) return reply;
    auto record = WebJson::Parse<R>(std::string_view(reply).substr(bar + 1));
    if (!record) return reply;
    // Runs only for a reply that reads as the record, so account changes made inside change are
    // skipped along with the edit.
    change(*record);
    return WebPeer::ReplyText(R::className, WebJson::Write(*record));
}

// What a match's end is worth: trophies and gold for the player and for the opponent.
struct MatchWorth {
    int crown = 0, gold = 0, opponentCrown = 0, opponentGold = 0;
    bool won = false;
};

// Outcomes are matched by their beginning, so "LOSE:..." counts as a loss. No outcome is worth
// nothing, and any other text counts as a draw.
MatchWorth WorthOf(const std::optional<std::string>& outcome, std::int64_t crown) {
    if (!outcome) return {};
    if (outcome->rfind("WIN", 0) == 0) return {12, 50, -12, 10, true};
    // A loss costs 12 trophies but no more than the player holds: with 5 it costs 5 and leaves 0.
    // The opponent gains 12 either way.
    if (outcome->rfind("LOSE", 0) == 0) return {-static_cast<int>(std::min<std::int64_t>(12, crown)), 10, 12, 50, false};
    return {0, 20, 0, 20, false};  // a draw
}

// A canned mail's expiry is written as seconds from now (a week: 604800); the reply names the
// moment, as the server does. A value past 2001 is taken as the moment itself.
void MailFromNow(std::optional<std::vector<P_Mailbox>>& mails) {
    constexpr std::int64_t kMoments = 1'000'000'000;
    // At time 1700000000 a stored 604800 becomes 1700604800. CannedReply reads the file again for
    // each request, so the span is added to a fresh value each time.
    if (!mails) return;
    for (P_Mailbox& mail : *mails)
        if (mail.leftSec < kMoments) mail.leftSec += NowSeconds();
}

// Only the id and the name become the player's; the other fields stay as the canned entry has
// them.
P_TodayLeagueData LeagueEntryOf(const WebPeerAccount& a, const P_TodayLeagueData& canned) {
    P_TodayLeagueData entry = canned;
    entry.userId = a.id;
    entry.nickName = a.nickName;
    return entry;
}

}  // namespace

std::string WebPeer::FromAccount(const WebPeerRequest& request, const std::string& canned, WebPeerAccount& account) {
    if (request.cmd == "ToS_END_GAME") {
        const auto report = WebJson::Parse<ToS_END_GAME>(request.body);
        // A report that does not read is treated as an ordinary match.
        const bool tutorial = report && report->tutorial != 0;
        // The tutorial's scripted matches are won and, as the lessons need, not counted as games.
        const std::optional<std::string> outcome =
            tutorial ? std::optional<std::string>("WIN") : matchOutcomes_ ? matchOutcomes_(account.id) : std::nullopt;
        // The worth is taken from the trophies before the match. From 100 with a best of 100, a
        // win gives 112 and a best of 112; a loss after that returns to 100 while the best stays
        // 112.
        const MatchWorth worth = WorthOf(outcome, account.crown);
        account.crown += worth.crown;
        account.bestCrown = std::max(account.bestCrown, account.crown);
        account.gold += worth.gold;
        // The tutorial still earns its trophies and gold above; only the game and win counts leave
        // it out.
        if (!tutorial) {
            ++account.gameCnt;
            account.winCnt += worth.won ? 1 : 0;
        }
        // Made after the account has changed, so that myData carries the new trophies and counts.
        const ToC_INIT now = InitReply(account);
        return Changed<ToC_END_GAME>(canned, [&](ToC_END_GAME& r) {
            r.chgCrown = worth.crown;
            r.curCrown = account.crown;
            r.bestCrown = account.bestCrown;
            r.chgGold = worth.gold;
            r.curGold = account.gold;
            r.energy = account.energy;
            r.matchUserCrown = worth.opponentCrown;
            r.matchUserAddGold = worth.opponentGold;
            r.boosterList = now.boosterList;
            r.myData = now.myData;
            if (r.myTLData) r.myTLData = LeagueEntryOf(account, *r.myTLData);
            r.tlRwdFlag = account.leagueDays;
        });
    }
    if (request.cmd == "ToS_REWARD_TODAYS_LEAGUE") {
        return Changed<ToC_REWARD_TODAYS_LEAGUE>(canned, [&](ToC_REWARD_TODAYS_LEAGUE& r) {
            // Claims the first day still marked 0. A new account's {1, 0, 2, ...} becomes {1, 1,
            // 2, ...}; a second claim finds no 0, returns an empty list and leaves the gold alone.
            auto waiting = std::find(account.leagueDays.begin(), account.leagueDays.end(), 0);
            if (waiting == account.leagueDays.end()) {
                r.addResult = std::vector<std::string>{};  // nothing to claim
            } else {
                *waiting = 1;
                // Only gold entries are booked on the account, so "GOLD:100" adds 100; other
                // rewards are passed to the client but not kept here.
                for (const auto& reward : r.addResult.value_or(std::vector<std::string>{}))
                    if (reward.rfind("GOLD:", 0) == 0) account.gold += Number(std::string_view(reward).substr(5));
            }
            r.gold = account.gold;
            r.tlRwdFlag = account.leagueDays;
        });
    }
    if (request.cmd == "ToS_TODAYS_LEAGUE_DATA") {
        return Changed<ToC_TODAYS_LEAGUE_DATA>(canned, [&](ToC_TODAYS_LEAGUE_DATA& r) {
            if (r.myTLData) {
                // The canned table's own row becomes the player's.
                if (r.TLDatas)
                    for (auto& entry : *r.TLDatas)
                        if (entry.userId == r.myTLData->userId) entry = LeagueEntryOf(account, entry);
                // Has to follow the loop, which finds the player's row by the canned user id that
                // this line replaces.
                r.myTLData = LeagueEntryOf(account, *r.myTLData);
            }
            r.tlRwdFlag = account.leagueDays;
        });
    }
    if (request.cmd == "ToS_MAIL_LIST") return Changed<ToC_MAIL_LIST>(canned, [](ToC_MAIL_LIST& r) { MailFromNow(r.mailboxList); });
    if (request.cmd == "ToS_INVITE_FRIEND")
        return Changed<ToC_INVITE_FRIEND>(canned, [](ToC_INVITE_FRIEND& r) { MailFromNow(r.mailboxList); });
    return canned;
}

std::string WebPeer::Login(const WebPeerRequest& request, bool review) {
    const auto auth = WebJson::Parse<ToS_AUTH>(request.body);
    if (!auth) return ErrorReply("TEXT_LOGIN_FAILED");
    WebPeerAccount* account = nullptr;
    bool isNew = false;
    // No account yet: an empty id, or "-1" (what the client stores when it has none).
    if (auth->userId.empty() || auth->userId == "-1") {
        WebPeerAccount fresh;
        fresh.id = nextUserId_++;
        fresh.userId = std::to_string(fresh.id);
        fresh.password = RandomHex(16);
        fresh.nickName = (review ? "Review" : "Guest") + fresh.userId;
        fresh.gameCnt = newAccountGames_;
        // The pointer leads to the entry inside the map, not to fresh, so the token set below is
        // kept; map entries stay where they are when others are added.
        account = &(accounts_[fresh.userId] = fresh);
        isNew = true;
    } else {
        auto it = accounts_.find(auth->userId);
        // An unknown id and a wrong password get the same answer.
        if (it == accounts_.end() || it->second.password != auth->password) return ErrorReply("TEXT_LOGIN_FAILED");
        account = &it->second;
    }
    // Each login replaces the token, which ends an earlier session of the same account, and the
    // first command after it has to carry sequence number 1.
    account->accessToken = RandomHex(16);
    account->lastSeq = 0;

    ToC_AUTH reply;
    reply.userId = account->userId;
    reply.password = account->password;
    reply.accessToken = account->accessToken;
    reply.gameUrl = gameUrl_.empty() ? GameUrl() : gameUrl_;
    reply.assetUrl = BaseUrl();
    reply.assetVer = options_.assetVer;
    reply.supportUrl = BaseUrl() + "support";
    reply.commSvrAddr = options_.commSvrAddr;
    reply.commSvrKey = options_.commSvrKey;
    reply.newUser = isNew ? 1 : 0;
    if (!loginPopups_.empty()) reply.popups = std::vector<std::optional<P_Popup>>(loginPopups_.begin(), loginPopups_.end());
    // The review login itself gets no redirect; otherwise the client would be sent to the same
    // address again.
    if (redirectReview_ && !review) reply.redirectAuthUrl = ReviewUrl();
    return ReplyText(ToC_AUTH::className, WebJson::Write(reply));
}

std::string WebPeer::ErrorReply(const std::string& text) const {
    ToC_ERROR error;
    error.errorPopup = P_Popup{"ERROR", "", "", text, "OK,RESTART", "", "", {}};
    return ReplyText(ToC_ERROR::className, WebJson::Write(error));
}

std::string WebPeer::ReplyText(std::string_view replyName, const WebJson::Json& json) {
    return std::string(replyName) + "|" + WebJson::Dump(json);
}

// Reads only the account passed in and the sample data, which does not change after construction,
// so it takes no lock. The remaining times are fixed spans and start over with each reply; only
// the time field comes from the clock.
ToC_INIT WebPeer::InitReply(const WebPeerAccount& a) const {
    ToC_INIT r;
    r.characterList = characters_;
    r.boosterList = boosters_;
    const std::int64_t id = a.id;
    r.myData = P_PlayerStatsData{id, a.nickName, a.crown, 0, a.gameCnt, a.winCnt, 4200, 2100, 3, 1, 0, 0, 15, "C001_C1", "KR", ""};
    r.nickName = a.nickName;
    r.feverEffect = 1;
    r.gold = a.gold;
    r.crown = a.crown;
    r.bestCrown = a.bestCrown;
    r.dailyBonusTicket = 1;
    r.superBonusTicket = 0;
    r.milestoneComIdx = -1;
    r.milestoneRwdIdx = -1;
    r.adFreeGoldresetTm = 3600;
    r.freeChargeBooster = 600;
    r.cashProductDatas.emplace(prices_);  // an ordered map copies, it cannot be assigned
    r.country = "KR";
    r.userPic = "C001_C1";
    r.dailyBonusLeftChargeTm = 7200;
    r.energy = a.energy;
    r.newMail = 1;
    r.pushOnOff = 1;
    r.nightPushOnOff = 0;
    r.todayBoosterResetTm = 43200;
    r.dailyMissionResetTm = 43200;
    r.legendLegueResetTm = 604800;
    r.seasonNum = 3;
    r.tbDatas = todayBoosters_;
    r.dailyMissionDatas = missions_;
    r.configDatas = config_;
    r.guildId = 0;
    r.freeEnergyCnt = 2;
    r.freeEnergyCntResetTm = 1800;
    r.adViewCount = 0;
    r.time = NowSeconds();
    r.kickOutGuildId = -1;
    r.resetTm = 86400;
    r.myTLData = P_TodayLeagueData{id, "KR", a.nickName, "C001_C1", 0, 0, 0, ""};
    r.todayLeagueEndTm = 36000;
    r.dayOfWeek = 2;
    r.tlRwdFlag = a.leagueDays;
    return r;
}

// Copied from a fresh InitReply, so that refresh and start-up data agree for the same account
// state.
ToC_REFRESH WebPeer::RefreshReply(const WebPeerAccount& a) const {
    const ToC_INIT init = InitReply(a);
    ToC_REFRESH r;
    r.dailyBonusTicket = init.dailyBonusTicket;
    r.superBonusTicket = init.superBonusTicket;
    r.milestoneComIdx = init.milestoneComIdx;
    r.milestoneRwdIdx = init.milestoneRwdIdx;
    r.freeChargeBooster = init.freeChargeBooster;
    r.dailyBonusLeftChargeTm = init.dailyBonusLeftChargeTm;
    r.todayBossterResetTm = init.todayBoosterResetTm;
    r.dailyMissionResetTm = init.dailyMissionResetTm;
    r.legendLegueResetTm = init.legendLegueResetTm;
    r.seasonNum = init.seasonNum;
    r.tbDatas = init.tbDatas;
    r.dailyMissionDatas = init.dailyMissionDatas;
    r.myData = init.myData;
    r.newMail = init.newMail;
    r.bestCrown = init.bestCrown;
    r.freeEnergyCnt = init.freeEnergyCnt;
    r.freeEnergyCntResetTm = init.freeEnergyCntResetTm;
    r.adFreeGoldresetTm = init.adFreeGoldresetTm;
    r.feverEffect = init.feverEffect;
    r.resetTm = init.resetTm;
    r.myTLData = init.myTLData;
    r.todayLeagueEndTm = init.todayLeagueEndTm;
    r.dayOfWeek = init.dayOfWeek;
    r.tlRwdFlag = init.tlRwdFlag;
    return r;
}

// ---- configuration ----

void WebPeer::SetHandler(const std::string& cmd, Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_[cmd] = std::move(handler);
}

void WebPeer::SetReply(const std::string& cmd, std::string_view replyName, const WebJson::Json& json) {
    // The body is made once, when the reply is set, so later requests get the same text and the
    // account stays unchanged.
    SetHandler(cmd, [body = ReplyText(replyName, json)](const WebPeerRequest&, WebPeerAccount&) { return body; });
}

void WebPeer::SetNewAccountGames(int games) {
    std::lock_guard lock(mutex_);
    // Applies to accounts created from now on; existing ones keep their count.
    newAccountGames_ = games;
}

void WebPeer::SetRedirectReview(bool on) {
    std::lock_guard lock(mutex_);
    redirectReview_ = on;
}

void WebPeer::SetLoginPopups(std::vector<P_Popup> popups) {
    std::lock_guard lock(mutex_);
    loginPopups_ = std::move(popups);
}

void WebPeer::SetGameUrl(std::string url) {
    std::lock_guard lock(mutex_);
    // An empty address brings back GameUrl() in the login reply.
    gameUrl_ = std::move(url);
}

void WebPeer::SetMatchOutcomes(std::function<std::optional<std::string>(std::int64_t userId)> outcomes) {
    std::lock_guard lock(mutex_);
    matchOutcomes_ = std::move(outcomes);
}

void WebPeer::SetCommunityServer(std::string address, std::string key) {
    std::lock_guard lock(mutex_);
    options_.commSvrAddr = std::move(address);
    options_.commSvrKey = std::move(key);
}

void WebPeer::ScheduleFault(WebFault fault, const std::string& cmd, int times, std::optional<P_Popup> popup) {
    std::lock_guard lock(mutex_);
    faults_.push_back({fault, cmd, times, std::move(popup)});
}

void WebPeer::ReleaseStalls() {
    std::lock_guard lock(mutex_);
    // Changed under the lock so that a request about to wait cannot miss it. Only stalls already
    // waiting are released; a fault played later waits again.
    ++stallGeneration_;
    stallReleased_.notify_all();
}

// ---- records ----

std::vector<WebPeerRequest> WebPeer::Requests() const {
    std::lock_guard lock(mutex_);
    // Hands out a copy, so a test can read it while the server goes on recording.
    return requests_;
}

std::vector<WebPeerRequest> WebPeer::Requests(std::string_view cmd) const {
    std::lock_guard lock(mutex_);
    std::vector<WebPeerRequest> out;
    // The index of each copied request still counts all commands, so the order between different
    // commands can be compared.
    std::copy_if(requests_.begin(), requests_.end(), std::back_inserter(out),
                 [cmd](const WebPeerRequest& r) { return r.cmd == cmd; });
    return out;
}

std::size_t WebPeer::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

std::optional<WebPeerAccount> WebPeer::Account(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    auto it = accounts_.find(userId);
    if (it == accounts_.end()) return std::nullopt;
    // A snapshot: changing it does not touch the account the server uses.
    return it->second;
}

std::vector<WebPeerAssetRequest> WebPeer::AssetRequests() const {
    std::lock_guard lock(mutex_);
    return assetRequests_;
}

std::vector<WebPeerUpload> WebPeer::Uploads() const {
    std::lock_guard lock(mutex_);
    return uploads_;
}

}  // namespace Brindle::Testing

namespace Brindle::Testing {

std::vector<WebPeerToolAction> WebPeer::ToolActions() const {
    std::lock_guard lock(mutex_);
    return toolActions_;
}

void WebPeer::SetToolLog(std::function<void(const WebPeerToolAction& action)> log) {
    std::lock_guard lock(mutex_);
    // A request that copied the earlier callback just before this may still call it after this
    // returns. An empty function turns the log off.
    toolLog_ = std::move(log);
}

}  // namespace Brindle::Testing
