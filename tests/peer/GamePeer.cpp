/*
 * Plays the game server's part for test clients, from login through pairing to the end of a match.
 * A frame reaches OnFrame on the server's thread, is decoded and recorded, and if it decoded goes
 * to React, which answers it directly or hands it to the user's PeerMatch. That match sends
 * through a callback which looks up the link by user. The same users, matches and switches are
 * read and changed by the public methods from other threads, so mutex_ guards them all. A user's
 * key must be set or issued before the client logs in, since LinkKey refuses a user it has no key
 * for.
 */
#include "peer/GamePeer.h"

#include "net/protocol/Messages.h"
#include "peer/PeerRecord.h"
#include "peer/WebPeer.h"

namespace Brindle::Testing {

using namespace Brindle::Protocol;

namespace {

template <class Table>
GamePeer::Message Unpacked(const Bytes& plain, bool& ok) {
    // The namespace is spelled out because the bare name would find this one-parameter template
    // first and hide the shared one.
    return Testing::Unpacked<Table, GamePeer::Message>(plain, ok);
}

// Builds the player table that ENTER_GAME carries, once as the receiver's own entry and once as
// the opponent's. The caller owns the result and moves it into the message.
std::unique_ptr<GamePlayerT> PlayerOf(const PeerMatch::Player& p) {
    auto player = std::make_unique<GamePlayerT>();
    player->NickName = p.nickName;
    player->Country = "KR";
    player->PlayerSetting_ = std::make_unique<PlayerSettingT>();
    player->PlayerSetting_->Character = p.character;
    player->PlayerSetting_->BoosterId = p.booster;
    return player;
}

// The find-game-server request's character and booster: what the client will play with.
std::pair<std::string, std::string> ChosenSetup(const std::string& body) {
    const auto json = WebJson::Json::parse(body, nullptr, false);
    auto text = [&](const char* key) {
        // A missing key and a value of another type both come out as an empty string, which
        // ServeThrough takes as "keep what the user had".
        return json.is_object() && json.contains(key) && json[key].is_string() ? json[key].get<std::string>() : std::string();
    };
    return {text("myCharacterId"), text("myBoosterId")};
}

}  // namespace

GamePeer::~GamePeer() {
    if (web_) web_->SetMatchOutcomes(nullptr);  // the web stand-in may outlive this one
    // The thread must end here and not in the base destructor: by then the hooks overridden in
    // this class, and the members they use, would already be gone.
    Stop();
}

void GamePeer::SetUserKey(std::int64_t userId, std::string key) {
    std::lock_guard lock(mutex_);
    users_[userId].key = std::move(key);
}

// Replaces the user's earlier key, so a later login must use the newest one. The serial is shared
// with NewKey, which keeps keys apart: if user 7 gets the first key it is game-7-1, and the next
// reconnect key made for anyone ends in 2.
std::string GamePeer::IssueKey(std::int64_t userId) {
    std::lock_guard lock(mutex_);
    std::string key = "game-" + std::to_string(userId) + "-" + std::to_string(++keySerial_);
    users_[userId].key = key;
    return key;
}

// Call it after Start, because the port is 0 until then. Each call issues a fresh key, so only the
// latest reply handed to a user matches what LinkKey expects.
std::string GamePeer::FindGameServerReply(std::int64_t userId) {
    WebJson::Json reply;
    reply["gameSvrAddr"] = host() + ":" + std::to_string(port());
    reply["gameSvrKey"] = IssueKey(userId);
    reply["todayGameMode"] = "";
    reply["result"] = 0;
    return WebPeer::ReplyText("ToC_FIND_GAME_SERVER", reply);
}

void GamePeer::ServeThrough(WebPeer& web) {
    web.SetHandler("ToS_FIND_GAME_SERVER", [this](const WebPeerRequest& request, WebPeerAccount& account) {
        const auto [character, booster] = ChosenSetup(request.body);
        {
            // The lock ends with this block because FindGameServerReply takes mutex_ again through
            // IssueKey, and a std::mutex cannot be locked twice by one thread.
            std::lock_guard lock(mutex_);
            User& user = users_[account.id];
            if (!character.empty()) user.character = character;
            if (!booster.empty()) user.booster = booster;
        }
        return FindGameServerReply(account.id);
    });
    // The end-of-match report answers with how this stand-in's match ended, once per match.
    web_ = &web;
    web.SetMatchOutcomes([this](std::int64_t userId) -> std::optional<std::string> {
        std::lock_guard lock(mutex_);
        auto it = users_.find(userId);
        // Match indexes start at 0 and toldMatch at -1, so the first match counts as untold. After
        // match 0 is reported both are 0 and nothing more is given out until the user is paired
        // into match 1.
        if (it == users_.end() || it->second.match < 0 || it->second.match == it->second.toldMatch) return std::nullopt;
        int side = -1;
        const PeerMatch* play = PlayOf(userId, &side);
        if (!play || !play->over() || side < 0) return std::nullopt;
        // Marked only once the match is known to be over, so a question asked while it still runs
        // does not use up the single answer.
        it->second.toldMatch = it->second.match;
        return play->result(side);
    });
}

void GamePeer::SetPlayerSetup(std::int64_t userId, std::string character, std::string booster) {
    std::lock_guard lock(mutex_);
    User& user = users_[userId];
    user.character = std::move(character);
    user.booster = std::move(booster);
}

// Call with mutex_ held. Returns null for an unknown user, one not yet paired, or a match whose
// board could not be built. The side is written only when a match is found, which is why callers
// preset it to -1 and check it as well.
PeerMatch* GamePeer::PlayOf(std::int64_t userId, int* side) const {
    auto it = users_.find(userId);
    if (it == users_.end() || it->second.match < 0) return nullptr;
    PeerMatch* play = matches_[static_cast<std::size_t>(it->second.match)].play.get();
    if (play && side) *side = play->SideOf(userId);
    return play;
}

// Arms the fault on the user's current match, so it has no effect before Pair has made one. The
// two methods below work the same way and are also lost if called too early.
void GamePeer::RejectNextActionOf(std::int64_t userId) {
    std::lock_guard lock(mutex_);
    int side = -1;
    if (PeerMatch* play = PlayOf(userId, &side); play && side >= 0) play->RejectNextActionOf(side);
}

void GamePeer::CorruptNextBoardFor(std::int64_t userId) {
    std::lock_guard lock(mutex_);
    int side = -1;
    if (PeerMatch* play = PlayOf(userId, &side); play && side >= 0) play->CorruptNextBoardFor(side);
}

void GamePeer::RepeatNextActionFor(std::int64_t userId) {
    std::lock_guard lock(mutex_);
    int side = -1;
    if (PeerMatch* play = PlayOf(userId, &side); play && side >= 0) play->RepeatNextActionFor(side);
}

void GamePeer::OpponentLeaves(std::int64_t userId) {
    std::lock_guard lock(mutex_);
    int side = -1;
    // Sides are 0 and 1, so 1 - side is the opponent: for a user on side 0 it is side 1 that
    // leaves.
    if (PeerMatch* play = PlayOf(userId, &side); play && side >= 0) play->OnLeave(1 - side);
    // No frame arrives for this change, so waiting threads have to be woken here.
    ++version_;
    changed_.notify_all();
}

// Copies everything under one lock, so the fields belong to the same moment. Without a match the
// view keeps its defaults, with exists false and side -1.
GamePeer::MatchView GamePeer::MatchOf(std::int64_t userId) const {
    std::lock_guard lock(mutex_);
    MatchView view;
    int side = -1;
    PeerMatch* play = PlayOf(userId, &side);
    if (!play) return view;
    view.exists = true;
    view.side = side;
    view.started = play->started();
    view.over = play->over();
    view.gameRound = play->gameRound();
    view.actionNumber = play->actionNumber();
    // The board is asked for only once the match has started; before that the view carries an
    // empty string.
    view.board = play->started() ? play->Board() : std::string();
    view.boards = play->boards();
    view.dones = play->dones();
    view.results = {play->result(0), play->result(1)};
    view.scores = {play->score(0), play->score(1)};
    return view;
}

std::string GamePeer::ReconnectKeyOf(std::int64_t userId) const {
    std::lock_guard lock(mutex_);
    auto it = users_.find(userId);
    return it == users_.end() ? std::string() : it->second.reconnectKey;
}

void GamePeer::SetMatchSetup(MatchSetup setup) {
    std::lock_guard lock(mutex_);
    setup_ = std::move(setup);
}

void GamePeer::SetBuiltInOpponent(bool on) {
    std::lock_guard lock(mutex_);
    builtInOpponent_ = on;
}

void GamePeer::SetMatchLog(std::function<void(const std::string& line)> log) {
    std::lock_guard lock(mutex_);
    matchLog_ = std::move(log);
}

namespace {
std::string MatchLine(const PeerMatch& play) {
    std::string line = "match over:";
    for (int side = 0; side < 2; ++side) {
        const auto& p = play.player(side);
        line += std::string(side == 0 ? " " : ", ") + (p.bot ? std::string("bot") : "user " + std::to_string(p.userId)) + " " +
                play.result(side) + " " + std::to_string(play.score(side));
    }
    // The two counts are independent, so one report can add to both. With 5 actions and two
    // reports, one of them equal and also a repeat, the line ends in "5 actions, 2 boards
    // reported, 1 equal, 1 repeated".
    std::size_t equal = 0, repeats = 0;
    for (const auto& done : play.dones()) {
        equal += done.equal;
        repeats += done.repeat;
    }
    line += "; " + std::to_string(play.actionNumber()) + " actions, " + std::to_string(play.dones().size()) +
            " boards reported, " + std::to_string(equal) + " equal, " + std::to_string(repeats) + " repeated";
    return line;
}
}  // namespace

void GamePeer::SetAnswerHeartbeats(bool on) {
    std::lock_guard lock(mutex_);
    answerHeartbeats_ = on;
}

void GamePeer::SetAnswerRefresh(bool on) {
    std::lock_guard lock(mutex_);
    answerRefresh_ = on;
}

void GamePeer::SetAnswerReconnect(bool on) {
    std::lock_guard lock(mutex_);
    answerReconnect_ = on;
}

void GamePeer::SetSendResults(bool on) {
    std::lock_guard lock(mutex_);
    sendResults_ = on;
    // Each match holds its own copy of the switch, taken when Pair makes it, so existing matches
    // have to be updated along with the default for new ones.
    for (Match& match : matches_)
        if (match.play) match.play->sendResult = on;
}

// Call with mutex_ held. An unknown user, or one that has not logged in, gives 0, which is no
// link's number because numbering starts at 1.
LinkId GamePeer::LinkOf(std::int64_t userId) const {
    auto it = users_.find(userId);
    return it == users_.end() ? 0 : it->second.link;
}

void GamePeer::AnswerHeartbeat(std::int64_t userId) {
    std::lock_guard lock(mutex_);
    SendPlain(LinkOf(userId), static_cast<std::uint16_t>(MessageId::GS2C_Heartbeat), Pack(GS2C_HEARTBEATT{}));
}

void GamePeer::CloseLinkOf(std::int64_t userId) {
    std::lock_guard lock(mutex_);
    Close(LinkOf(userId));
}

void GamePeer::SendTo(std::int64_t userId, MessageId id, Bytes plainBody) {
    // Holding mutex_ while sending does not wait on the network, because the base class carries
    // the send out later on its own thread.
    std::lock_guard lock(mutex_);
    Send(LinkOf(userId), static_cast<std::uint16_t>(id), std::move(plainBody));
}

void GamePeer::SendCorrupt(std::int64_t userId, MessageId id) {
    std::lock_guard lock(mutex_);
    auto it = users_.find(userId);
    if (it == users_.end()) return;
    // Sent as given, because the bytes already stand for ciphertext; encrypting them again would
    // give the client a body that decrypts.
    SendPlain(it->second.link, static_cast<std::uint16_t>(id), CorruptCipherText(it->second.key));
}

void GamePeer::SendFrame(std::int64_t userId, std::uint16_t id, Bytes plainBody) {
    std::lock_guard lock(mutex_);
    SendPlain(LinkOf(userId), id, std::move(plainBody));
}

void GamePeer::SendError(std::int64_t userId, QZPZL_Result reason) {
    GS2C_ERRORT error;
    error.Reason = reason;
    std::lock_guard lock(mutex_);
    // The error body goes out unencrypted, unlike the alert below, which is encrypted with the
    // link's key.
    SendPlain(LinkOf(userId), static_cast<std::uint16_t>(MessageId::GS2C_Error), Pack(error));
}

void GamePeer::SendAlert(std::int64_t userId, QZPZL_Result reason) {
    GS2C_ALERTT alert;
    alert.Reason = reason;
    std::lock_guard lock(mutex_);
    Send(LinkOf(userId), static_cast<std::uint16_t>(MessageId::GS2C_Alert), Pack(alert));
}

std::vector<GamePeer::Received> GamePeer::Record() const {
    std::lock_guard lock(mutex_);
    return record_;
}

// Counts by identifier alone, so messages that failed to decrypt or verify are included.
std::size_t GamePeer::Count(MessageId id) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& r : record_) n += r.id == id;
    return n;
}

// Reconnects count as well as logins, but not those that arrive while reconnect answers are
// switched off.
std::size_t GamePeer::LoginLinks(std::int64_t userId) const {
    std::lock_guard lock(mutex_);
    auto it = users_.find(userId);
    return it == users_.end() ? 0 : it->second.logins;
}

GamePeer::LinkFrames GamePeer::FramesOf(std::int64_t userId) const {
    LinkFrames frames;
    {
        std::lock_guard lock(mutex_);
        for (const auto& r : record_) frames.received += r.userId == userId;
    }
    // Read after mutex_ is released, since the base class keeps this count under its own mutex.
    // The two numbers are therefore not one snapshot: frames written in between show up only in
    // the second.
    frames.written = WrittenTo(userId);
    return frames;
}

bool GamePeer::WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds bound) const {
    // Every notification in this class comes with a step of version_, so a change that happens
    // while the predicate is being checked can still be noticed. Predicates usually call Count or
    // MatchOf, which lock mutex_ themselves.
    return WaitForChange(mutex_, changed_, version_, pred, bound);
}

// ---- server thread ----

bool GamePeer::IsLogin(std::uint16_t id) const {
    return id == static_cast<std::uint16_t>(MessageId::C2GS_Login) ||
           id == static_cast<std::uint16_t>(MessageId::C2GS_Reconnect);
}

// Runs when a link's first login or reconnect frame names its user. A user with no match yet has
// no reconnect key, so a reconnect from them is turned away here and never reaches React.
std::optional<std::string> GamePeer::LinkKey(LinkId, std::uint16_t id, std::int64_t userId) {
    std::lock_guard lock(mutex_);
    auto it = users_.find(userId);
    if (it == users_.end()) return std::nullopt;
    // A reconnected link keeps the reconnect key for all its frames.
    const std::string& key =
        id == static_cast<std::uint16_t>(MessageId::C2GS_Reconnect) ? it->second.reconnectKey : it->second.key;
    if (key.empty()) return std::nullopt;
    return key;
}

GamePeer::Received GamePeer::Decode(LinkId link, std::int64_t userId, MessageId id,
                                    const std::optional<Bytes>& plain) const {
    // The entry starts as not decoded and stays so when the body did not decrypt, did not verify,
    // or has an identifier outside the switch. It is still recorded, but OnFrame does not let
    // React act on it.
    Received r{link, userId, id, false, {}};
    if (!plain) return r;
    bool ok = false;
    switch (id) {
    case MessageId::C2GS_Heartbeat: r.message = Unpacked<C2GS_HEARTBEAT>(*plain, ok); break;
    case MessageId::C2GS_Login: r.message = Unpacked<C2GS_LOGIN>(*plain, ok); break;
    case MessageId::C2GS_StopMatch: r.message = Unpacked<C2GS_STOP_MATCH>(*plain, ok); break;
    case MessageId::C2GS_LoadCompleted: r.message = Unpacked<C2GS_LOAD_COMPLETED>(*plain, ok); break;
    case MessageId::C2GS_RefreshGameData: r.message = Unpacked<C2GS_REFRESH_GAMEDATA>(*plain, ok); break;
    case MessageId::C2GS_PlayAction: r.message = Unpacked<C2GS_PLAY_ACTION>(*plain, ok); break;
    case MessageId::C2GS_ActionDone: r.message = Unpacked<C2GS_ACTION_DONE>(*plain, ok); break;
    case MessageId::C2GS_SurrenderGame: r.message = Unpacked<C2GS_SURRENDER_GAME>(*plain, ok); break;
    case MessageId::C2GS_ExitGame: r.message = Unpacked<C2GS_EXIT_GAME>(*plain, ok); break;
    case MessageId::C2GS_Emotion: r.message = Unpacked<C2GS_EMOTION>(*plain, ok); break;
    case MessageId::C2GS_Reconnect: r.message = Unpacked<C2GS_RECONNECT>(*plain, ok); break;
    default: break;
    }
    r.decoded = ok;
    return r;
}

void GamePeer::OnFrame(LinkId link, std::int64_t userId, std::uint16_t id, const std::optional<Bytes>& plain) {
    std::lock_guard lock(mutex_);
    record_.push_back(Decode(link, userId, static_cast<MessageId>(id), plain));
    if (record_.back().decoded) React(link, userId, record_.back());
    ++version_;
    changed_.notify_all();
}

void GamePeer::OnLinkClosed(LinkId link, std::int64_t userId) {
    std::lock_guard lock(mutex_);
    // Only the user's latest link gives up the place in the queue. If the client has already
    // logged in on a newer link, the late close of the old one must not remove it.
    if (waiting_ == userId && LinkOf(userId) == link) waiting_ = 0;
    ++version_;
    changed_.notify_all();
}

std::string GamePeer::NewKey() { return "reconnect-" + std::to_string(++keySerial_); }

// Call with mutex_ held and a decoded message, so that the stored table is the one r.id stands
// for. The user reference stays valid while Pair adds entries, because std::map does not move its
// elements.
void GamePeer::React(LinkId link, std::int64_t userId, const Received& r) {
    User& user = users_[userId];
    switch (r.id) {
    case MessageId::C2GS_Login:
        // The link is stored before pairing because Pair sends ENTER_GAME to it at once.
        user.link = link;
        ++user.logins;
        Send(link, static_cast<std::uint16_t>(MessageId::GS2C_StartMatch), Pack(GS2C_START_MATCHT{}));
        if (builtInOpponent_) {
            Pair(userId, kBuiltInOpponent);
        } else if (waiting_ != 0 && waiting_ != userId) {
            // The queue holds one user and is emptied as it is read. The one who waited is passed
            // first and so moves first; a second login by the waiting user does not pair them with
            // themselves.
            Pair(std::exchange(waiting_, 0), userId);
        } else {
            waiting_ = userId;
        }
        break;
    case MessageId::C2GS_Reconnect: {
        // Leaving here keeps the user's link and reconnect key as they were, so the client can try
        // again with the same key.
        if (!answerReconnect_) break;
        user.link = link;
        ++user.logins;
        const std::string next = user.reconnectKey = NewKey();  // for the next reconnect; this link keeps its key
        int side = -1;
        if (PeerMatch* play = PlayOf(userId, &side); play && side >= 0) {
            play->OnReconnect(side, next);
            break;
        }
        GS2C_RECONNECT_GAMEDATAT data;
        // Round -1 is what a client gets when there is no match to return to; with one, the match
        // writes the reply itself.
        data.GameRound = -1;
        data.ReconnectKey = next;
        Send(link, static_cast<std::uint16_t>(MessageId::GS2C_ReconnectGameData), Pack(data));
        break;
    }
    case MessageId::C2GS_Heartbeat:
        if (answerHeartbeats_) {
            GS2C_HEARTBEATT answer;
            // The client's own time is echoed back, unlike AnswerHeartbeat, which sends a default
            // table.
            answer.Time = r.As<C2GS_HEARTBEATT>()->Time;
            SendPlain(link, static_cast<std::uint16_t>(MessageId::GS2C_Heartbeat), Pack(answer));
        }
        break;
    case MessageId::C2GS_RefreshGameData: {
        if (!answerRefresh_) break;
        int side = -1;
        if (PeerMatch* play = PlayOf(userId, &side); play && side >= 0) {
            play->OnRefresh(side);
            break;
        }
        GS2C_REFRESH_GAMEDATAT data;
        data.GameRound = -1;
        Send(link, static_cast<std::uint16_t>(MessageId::GS2C_RefreshGameData), Pack(data));
        break;
    }
    case MessageId::C2GS_PlayAction: {
        int side = -1;
        const auto* action = r.As<C2GS_PLAY_ACTIONT>();
        if (PeerMatch* play = PlayOf(userId, &side); play && side >= 0)
            play->OnPlayAction(side, action->Action, action->Value, action->Time);
        break;
    }
    case MessageId::C2GS_ActionDone: {
        int side = -1;
        if (PeerMatch* play = PlayOf(userId, &side); play && side >= 0)
            play->OnActionDone(side, r.As<C2GS_ACTION_DONET>()->BoardData);
        break;
    }
    case MessageId::C2GS_SurrenderGame: {
        int side = -1;
        if (PeerMatch* play = PlayOf(userId, &side); play && side >= 0) play->OnSurrender(side);
        break;
    }
    case MessageId::C2GS_Emotion: {
        int side = -1;
        if (PeerMatch* play = PlayOf(userId, &side); play && side >= 0) play->OnEmotion(side, r.As<C2GS_EMOTIONT>()->Emotion);
        break;
    }
    case MessageId::C2GS_ExitGame: {
        int side = -1;
        PeerMatch* play = PlayOf(userId, &side);
        // A player who leaves a running match leaves it for good.
        if (play && side >= 0 && !play->over()) play->OnLeave(side);
        break;
    }
    case MessageId::C2GS_StopMatch:
        // The request is answered with the cancel error even when the user was not waiting.
        if (waiting_ == userId) waiting_ = 0;
        {
            GS2C_ERRORT cancelled;
            cancelled.Reason = QZPZL_Result::GameCancelled;
            SendPlain(link, static_cast<std::uint16_t>(MessageId::GS2C_Error), Pack(cancelled));
        }
        break;
    case MessageId::C2GS_LoadCompleted: {
        if (user.match < 0) break;
        Match& match = matches_[static_cast<std::size_t>(user.match)];
        std::size_t humans = 0;
        for (auto p : match.players) humans += p != kBuiltInOpponent;
        // The match starts on the report that makes the count equal the human players: the second
        // of two, or the first against the built-in opponent. Later reports push the count past
        // that number and cannot start it again.
        if (++match.loaded != humans) break;
        if (!match.play) break;
        const auto wait = setup_.firstTurnAfter;
        // With no wait, the argument is true and the first turn follows at once. With a wait it is
        // false, and the timer below starts the turn.
        match.play->Start(wait.count() <= 0);  // game start, then the first turn
        if (wait.count() > 0)
            After(wait, [this, index = user.match] {
                std::lock_guard lock(mutex_);
                if (PeerMatch* play = matches_[static_cast<std::size_t>(index)].play.get()) play->FirstTurn();
                ++version_;
                changed_.notify_all();
            });
        break;
    }
    default:
        break;
    }
}

// Call with mutex_ held. Player a takes side 0 and moves first, so putting the built-in opponent
// first is a matter of swapping the two before anything is derived from them.
void GamePeer::Pair(std::int64_t a, std::int64_t b) {
    if (b == kBuiltInOpponent && !setup_.humanMovesFirst) std::swap(a, b);
    // The size before the entry is added is the index it will get, and both users keep it to find
    // the match again.
    const int index = static_cast<int>(matches_.size());
    std::array<PeerMatch::Player, 2> players;
    for (std::size_t i = 0; i < 2; ++i) {
        const std::int64_t id = i == 0 ? a : b;
        PeerMatch::Player& p = players[i];
        p.userId = id;
        p.bot = id == kBuiltInOpponent;
        p.nickName = p.bot ? "Bot" : "Player " + std::to_string(id);
        if (!p.bot) {
            p.character = users_[id].character;
            p.booster = users_[id].booster;
        }
    }
    Match match{{a, b}, 0, nullptr};
    const PeerMatch::Options options = PeerMatch::EnterGameOptions(setup_.options, players);
    try {
        match.play = std::make_unique<PeerMatch>(
            setup_.options, setup_.gameSeed, players, [this, a, b](int side, MessageId id, Bytes body) {
                // The link is looked up at each send, so after a reconnect the match's messages go
                // to the new link. For the built-in opponent the lookup gives 0.
                Send(LinkOf(side == 0 ? a : b), static_cast<std::uint16_t>(id), std::move(body));
            });
    } catch (const std::exception&) {
        // A mode no board is built from: the clients are told the same mode and refuse it too.
    }
    if (match.play) {
        PeerMatch* play = match.play.get();
        play->sendResult = sendResults_;
        // The raw pointer stays good when the entry is moved into matches_, since only the owning
        // pointer moves and not the match. Matches are called with mutex_ held, so a log function
        // must not call back into methods that lock it.
        play->onOver = [this, play] {
            if (matchLog_) matchLog_(MatchLine(*play));
        };
    }
    matches_.push_back(std::move(match));
    for (std::size_t i = 0; i < 2; ++i) {
        const PeerMatch::Player& me = players[i];
        if (me.bot) continue;
        User& user = users_[me.userId];
        user.match = index;
        // Made before the message is packed, so that the key the client is told is the one LinkKey
        // will compare its first reconnect against.
        user.reconnectKey = NewKey();
        GS2C_ENTER_GAMET enter;
        enter.MyInfo = PlayerOf(me);
        enter.OpInfo = PlayerOf(players[1 - i]);
        enter.GameSeed = setup_.gameSeed;
        enter.GameMode = setup_.gameMode;
        for (const auto& [key, value] : options) {
            auto option = std::make_unique<KeyValuePairT>();
            option->Key = key;
            option->Value = value;
            enter.Options.push_back(std::move(option));
        }
        enter.ReconnectKey = user.reconnectKey;
        Send(user.link, static_cast<std::uint16_t>(MessageId::GS2C_EnterGame), Pack(enter));
    }
}

}  // namespace Brindle::Testing
