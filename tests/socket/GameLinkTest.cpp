// The game link end to end: login and pairing, bad frames from the server, what is never sent,
// and the link a new match replaces.
#include "SocketTestSupport.h"

#include "base/Numbers.h"
#include "net/protocol/Crypt.h"
#include "net/protocol/LoginPrefix.h"

#include <chrono>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

namespace Brindle::SocketTesting {
namespace {

using ::testing::ElementsAre;
using namespace Brindle::Protocol;

// A second client of the stand-in, speaking the link by hand.
class HandClient {
public:
    // Both callbacks are set before Connect, so neither the connection nor an early frame can come
    // before there is something to take it. They write what the test body reads, which is why the
    // flag is atomic and the lists are behind a mutex.
    HandClient(int port, std::string key) : key_(std::move(key)) {
        link_->onConnect = [this](const std::string&, const std::string&) { connected_ = true; };
        link_->packetParser = [this](const std::string&, MessageId id, std::vector<std::uint8_t> body) {
            // A frame that does not decrypt under key_ is still recorded, with an empty body, so
            // ArrivalOf finds it all the same.
            auto plain = Crypt::DecryptBytes(body, key_);
            // The body and its arrival time are stored under one lock, so once First has found a
            // frame, ArrivalOf has its time as well.
            std::lock_guard lock(mutex_);
            frames_.emplace_back(id, plain ? std::move(*plain) : std::vector<std::uint8_t>{});
            arrivals_.emplace_back(id, std::chrono::steady_clock::now());
        };
        link_->Connect(SocketConnector::TYPE_GAME, Testing::FramedServer::host(), port, key_);
    }
    // Closes the link while all members still exist. Members are destroyed in reverse order of
    // declaration, so mutex_, frames_ and arrivals_ go before link_, whose callbacks reach them
    // through this.
    ~HandClient() { link_->Destroy(true); }
    bool connected() const { return connected_; }
    // The body is encrypted first and the prefix is put in front of the cipher, so the user id can
    // be read before a key is chosen. Frames other than the login leave loginUser empty and go out
    // as the cipher alone.
    void Send(MessageId id, const std::vector<std::uint8_t>& body, std::string_view loginUser = {}) {
        auto cipher = *Crypt::EncryptBytes(body, key_);
        link_->Send(id, loginUser.empty() ? cipher : *LoginPrefix::Prepend(LoginPrefix::gameCode, loginUser, cipher));
    }
    // The first frame of that identifier, decrypted; null until it came.
    template <class Table>
    const Table* First(MessageId id) {
        std::lock_guard lock(mutex_);
        // Frames are only ever added, in order of arrival, so the first match is the earliest one,
        // and its body is kept as long as the client lives.
        for (const auto& [fid, body] : frames_)
            if (fid == id) return ReadVerified<Table>(body);
        return nullptr;
    }

    // When the first frame of that identifier came.
    std::optional<std::chrono::steady_clock::time_point> ArrivalOf(MessageId id) {
        std::lock_guard lock(mutex_);
        for (const auto& [fid, at] : arrivals_)
            if (fid == id) return at;
        return std::nullopt;
    }

private:
    Platform::IoThread io_;  // outlives the link
    SocketConnector::Ptr link_ = SocketConnector::Create(io_.context());
    std::string key_;
    std::atomic<bool> connected_{false};
    std::mutex mutex_;
    std::vector<std::pair<MessageId, std::vector<std::uint8_t>>> frames_;
    std::vector<std::pair<MessageId, std::chrono::steady_clock::time_point>> arrivals_;
};

class GameLinkTest : public SocketFixture {
protected:
    // The index must be a size taken earlier from the same list; a larger one would put the start
    // of the range behind its end.
    std::vector<std::string> CallsSince(std::size_t from) const {
        return {handler->calls.begin() + static_cast<std::ptrdiff_t>(from), handler->calls.end()};
    }
};

TEST_F(GameLinkTest, LogsInWithThePlainPrefixAndTheUsersKeyThenTakesTheMatchSetUp) {
    peer.SetBuiltInOpponent(true);
    LogIn();

    const auto record = peer.Record();
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].userId, kUser);  // from the plain prefix
    ASSERT_TRUE(record[0].decoded);      // under the user's key
    EXPECT_EQ(record[0].As<C2GS_LOGINT>()->PlayerId, "7");

    // RunUntil gives a negative time when the condition never held, hence the check against 0.
    // Three calls are all that can come here: the game start is held back until the load is
    // reported below.
    ASSERT_GE(RunUntil([&] { return handler->calls.size() == 3; }), 0);
    EXPECT_THAT(handler->calls, ElementsAre("Connected", "StartMatch", "EnterGame 1234"));
    EXPECT_EQ(manager->reconnectKey, peer.ReconnectKeyOf(kUser));
    EXPECT_FALSE(manager->reconnectKey.empty());
    EXPECT_EQ(manager->gameSeed, 1234);

    manager->SendGamePacket(MessageId::C2GS_LoadCompleted, Build::C2GS_LoadCompleted(1));
    // Arrival and dispatch are waited for separately: first the frame has to come over the real
    // socket into the receive queue, then stepping the clock makes the manager take it out.
    ASSERT_TRUE(WaitReal([&] { return manager->GameReceiveCount() > 0; }));
    ASSERT_GE(RunUntil([&] { return handler->calls.size() == 4; }), 0);
    EXPECT_EQ(handler->calls.back(), "GameStart first");
}

TEST_F(GameLinkTest, TheWebStandInsGameServerReplyNamesThisServerWithAKeyThatLogsTheUserIn) {
    // The reply is a message name and a JSON text with a bar between them. Only the first bar
    // separates, so one inside the JSON would do no harm.
    const std::string reply = peer.FindGameServerReply(kUser);
    const auto bar = reply.find('|');
    ASSERT_NE(bar, std::string::npos);
    EXPECT_EQ(reply.substr(0, bar), "ToC_FIND_GAME_SERVER");
    const auto json = nlohmann::json::parse(reply.substr(bar + 1));
    const std::string address = json.at("gameSvrAddr");
    // The port follows the last colon, so a host that itself contains colons is still split in the
    // right place.
    const auto colon = address.rfind(':');
    ASSERT_NE(colon, std::string::npos);
    GameServerRecord::gameSvrAddr = address.substr(0, colon);
    // Text that is not exactly a number becomes port 0, and the login below then fails instead of
    // going to a wrong server.
    GameServerRecord::gameSvrPort = Base::TryParseInteger<int>(address.substr(colon + 1), Base::kExactNumber).value_or(0);
    GameServerRecord::gameSvrKey = json.at("gameSvrKey");
    EXPECT_NE(GameServerRecord::gameSvrKey, kGameKey);  // a key of its own for this match
    // The record has to be filled in before this, because the login takes address, port and key
    // from it. A decoded login then proves that the server accepts the key it named in its reply.
    LogIn();
    EXPECT_TRUE(peer.Record().back().decoded);
}

TEST_F(GameLinkTest, TwoClientsArePairedEachWithItsOwnReconnectKeyAndStartOnceBothHaveLoaded) {
    HandClient other(GameServerRecord::gameSvrPort, peer.IssueKey(8));
    ASSERT_TRUE(WaitReal([&] { return other.connected(); }));
    other.Send(MessageId::C2GS_Login, Build::C2GS_Login("8"), "8");
    // The other client's login must have reached the server before the manager logs in. This fixes
    // who has waited longest, and with it who moves first: the other client is told it has the
    // first turn and the manager gets "GameStart second".
    ASSERT_TRUE(peer.WaitFor([&] { return peer.Count(MessageId::C2GS_Login) == 1; }));  // waiting
    LogIn();
    ASSERT_GE(RunUntil([&] { return handler->calls.size() == 3; }), 0);
    EXPECT_EQ(handler->calls.back(), "EnterGame 1234");
    ASSERT_TRUE(WaitReal([&] { return other.First<GS2C_ENTER_GAME>(MessageId::GS2C_EnterGame) != nullptr; }));
    const auto* theirs = other.First<GS2C_ENTER_GAME>(MessageId::GS2C_EnterGame);
    EXPECT_EQ(theirs->OpInfo()->NickName()->str(), "Player 7");
    // The two keys must differ, since a reconnect is sent under the reconnect key and each player
    // needs one of their own.
    EXPECT_NE(theirs->ReconnectKey()->str(), manager->reconnectKey);

    manager->SendGamePacket(MessageId::C2GS_LoadCompleted, Build::C2GS_LoadCompleted(1));
    // Only once the server has this first report does the empty queue checked next say anything;
    // earlier it would be empty in any case.
    ASSERT_TRUE(peer.WaitFor([&] { return peer.Count(MessageId::C2GS_LoadCompleted) == 1; }));
    EXPECT_EQ(manager->GameReceiveCount(), 0u);  // the game starts only once both have loaded
    other.Send(MessageId::C2GS_LoadCompleted, Build::C2GS_LoadCompleted(1));
    ASSERT_TRUE(WaitReal([&] { return other.First<GS2C_GAME_START>(MessageId::GS2C_GameStart) != nullptr; }));
    EXPECT_TRUE(other.First<GS2C_GAME_START>(MessageId::GS2C_GameStart)->IsFirstTurn());  // waited longest
    ASSERT_TRUE(WaitReal([&] { return manager->GameReceiveCount() > 0; }));
    ASSERT_GE(RunUntil([&] { return handler->calls.size() == 4; }), 0);
    EXPECT_EQ(handler->calls.back(), "GameStart second");
}

// Paced as a game server paces it, the first turn comes a while after the game start: the clients'
// opening show plays out before the turn banner.
TEST_F(GameLinkTest, APacedMatchStartsItsFirstTurnAfterTheWaitGivenToTheOpening) {
    Testing::GamePeer::MatchSetup setup;
    setup.firstTurnAfter = std::chrono::milliseconds(400);
    // The set-up is given before the client logs in, so that the match made by that login already
    // has the 400 ms wait.
    peer.SetMatchSetup(setup);
    peer.SetBuiltInOpponent(true);
    HandClient client(GameServerRecord::gameSvrPort, peer.IssueKey(8));
    ASSERT_TRUE(WaitReal([&] { return client.connected(); }));
    client.Send(MessageId::C2GS_Login, Build::C2GS_Login("8"), "8");
    ASSERT_TRUE(WaitReal([&] { return client.First<GS2C_ENTER_GAME>(MessageId::GS2C_EnterGame) != nullptr; }));
    // Measured from before the load's report: the stand-in's wait starts after it, whereas the game
    // start's arrival may come late on a busy machine and shorten the gap seen between the two.
    const auto loaded = std::chrono::steady_clock::now();
    client.Send(MessageId::C2GS_LoadCompleted, Build::C2GS_LoadCompleted(1));
    ASSERT_TRUE(WaitReal([&] { return client.First<GS2C_START_TURN>(MessageId::GS2C_StartTurn) != nullptr; }));
    // The turn has been seen by now, so both times are present if the game start came at all; the
    // check that follows guards the two dereferences.
    const auto start = client.ArrivalOf(MessageId::GS2C_GameStart), turn = client.ArrivalOf(MessageId::GS2C_StartTurn);
    ASSERT_TRUE(start && turn);
    EXPECT_LE(*start, *turn);
    // If the game start came 50 ms late and the turn on time, the two would be only 350 ms apart,
    // yet the time since the load's report would still be at least 400 ms.
    EXPECT_GE(*turn - loaded, std::chrono::milliseconds(400));
    EXPECT_EQ(client.First<GS2C_START_TURN>(MessageId::GS2C_StartTurn)->GameRound(), 0);
}

TEST_F(GameLinkTest, BadFramesAreDroppedAndTheLinkGoesOn) {
    LogIn();
    const std::size_t before = handler->calls.size();
    GS2C_EMOTIONT emotion;
    emotion.Emotion = 9;
    peer.SendCorrupt(kUser, MessageId::GS2C_Emotion);           // fails decryption
    peer.SendFrame(kUser, 0, Pack(emotion));                    // identifiers of 1000 or less
    peer.SendFrame(kUser, 1000, Pack(emotion));
    peer.SendTo(kUser, MessageId::GS2C_EnterGame, Testing::Bytes{1, 2, 3});  // decrypts, but is no table
    peer.SendTo(kUser, MessageId::GS2C_Emotion, Pack(emotion));
    peer.SendAlert(kUser, QZPZL_Result::Maintenance);
    // Six frames are sent and four are queued. The two with identifiers 0 and 1000 leave no entry,
    // while the corrupt frame and the body that is no table are each queued as an exception, next
    // to the emotion and the alert.
    ASSERT_TRUE(WaitReal([&] { return manager->GameReceiveCount() == 4; }));
    ASSERT_GE(RunUntil([&] { return manager->GameReceiveCount() == 0; }), 0);
    // The order is that of sending, so each exception takes the place of its bad frame and what
    // follows is still handled.
    EXPECT_THAT(CallsSince(before), ElementsAre("Exception 0", "Exception 0", "Emotion 9", "Alert Maintenance"));
    EXPECT_TRUE(manager->socketErrorDic.empty());  // no socket error number to count
    EXPECT_TRUE(manager->IsGameSocketConnected());
    EXPECT_FALSE(manager->isRetryConnect);
}

TEST_F(GameLinkTest, WhatCannotBeSentIsRefusedWithALogLineAndLaterFramesStillGo) {
    LogIn();
    // The refusal happens before anything is written to the link: the server later counts one
    // emotion, the one with value 101, so no part of these 70000 bytes upset the frames after
    // them.
    manager->SendGamePacket(MessageId::C2GS_Emotion, std::vector<std::uint8_t>(70000, 1));
    EXPECT_TRUE(Platform::Log::Contains("does not fit the frame"));
    host->userId = "not-a-number";
    manager->RequestLogin();
    EXPECT_TRUE(Platform::Log::Contains("the user id is not a decimal 64-bit integer"));
    manager->SendGamePacket(MessageId::C2GS_Emotion, Build::C2GS_Emotion(101));
    ASSERT_TRUE(peer.WaitFor([&] { return peer.Count(MessageId::C2GS_Emotion) == 1; }));
    EXPECT_EQ(peer.Record().back().As<C2GS_EMOTIONT>()->Emotion, 101);
    // Still the one login from LogIn; the request with the unreadable user id sent nothing.
    EXPECT_EQ(peer.Count(MessageId::C2GS_Login), 1u);
    manager->GameSocketDestroy();
    manager->SendGamePacket(MessageId::C2GS_Emotion, Build::C2GS_Emotion(102));  // no link: nothing
    // A packet sent without a link is not kept for a later one either, so it cannot turn up in the
    // next match.
    EXPECT_TRUE(manager->sokcetRequestList.empty());
}

TEST_F(GameLinkTest, AfterTheStopMatchRequestTheLinkClosesOneFrameLater) {
    LogIn();
    manager->SendGamePacket(MessageId::C2GS_StopMatch, Build::C2GS_StopMatch(1));
    manager->StartSocketDestroyAfterStopMatch();
    // The server has the request while the connector still exists, as no frame has run yet.
    // Closing in the same call could cut the link before the message was out.
    ASSERT_TRUE(peer.WaitFor([&] { return peer.Count(MessageId::C2GS_StopMatch) == 1; }));
    EXPECT_NE(manager->tcpGameConnector, nullptr);
    engine.Frame();
    EXPECT_EQ(manager->tcpGameConnector, nullptr);
    EXPECT_TRUE(peer.WaitFor([&] { return peer.OpenLinkCount() == 0; }));
}

TEST_F(GameLinkTest, ANewMatchClosesTheLinkLeftFromTheLastOne) {
    LogIn();
    const std::size_t before = handler->calls.size();
    // Init drops the old connector at once, with no frame in between, and the server's side is
    // seen to close before the new connection is made, so the link count cannot mix up the two.
    manager->Init();
    EXPECT_EQ(manager->tcpGameConnector, nullptr);
    EXPECT_FALSE(manager->startSocket);
    ASSERT_TRUE(peer.WaitFor([&] { return peer.OpenLinkCount() == 0; }));
    manager->SocketConnect();
    ASSERT_GE(RunUntil([&] { return handler->calls.size() > before; }), 0);  // connected: login sent
    ASSERT_TRUE(peer.WaitFor([&] { return peer.Count(MessageId::C2GS_Login) == 2; }));
    // The next message may still be waiting in the queue or may already have been dispatched by
    // the steps above, so either state ends the wait.
    ASSERT_TRUE(WaitReal([&] { return manager->GameReceiveCount() > 0 || handler->calls.size() > before + 1; }));
    ASSERT_GE(RunUntil([&] { return handler->calls.size() > before + 1; }), 0);
    // Half a second more of stepping gives a stray message of the old link time to show up before
    // the list is compared.
    RunFor(0.5f);
    // Nothing of the old link reached the new match's queues.
    EXPECT_THAT(CallsSince(before), ElementsAre("Connected", "StartMatch"));
}

}  // namespace
}  // namespace Brindle::SocketTesting
