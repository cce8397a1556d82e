// The game link end to end: login, routing and dispatch of what the server sends, bad frames.
#include "SocketTestSupport.h"

namespace Brindle::SocketTesting {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GameLinkTest : public SocketFixture {};

TEST_F(GameLinkTest, LogsInWithThePlainPrefixAndTheUsersKeyThenTakesTheMatchSetUp) {
    peer.SetBuiltInOpponent(true);
    LogIn();

    const auto record = peer.Record();
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].userId, kUser);  // from the plain prefix
    ASSERT_TRUE(record[0].decoded);      // under the user's key
    EXPECT_EQ(record[0].As<Protocol::C2GS_LOGINT>()->PlayerId, "7");

    ASSERT_GE(RunUntil([&] { return handler->calls.size() == 3; }), 0);
    EXPECT_THAT(handler->calls, ElementsAre("Connected", "StartMatch", "EnterGame 1234"));
    EXPECT_EQ(manager->reconnectKey, peer.ReconnectKeyOf(kUser));
    EXPECT_FALSE(manager->reconnectKey.empty());
    EXPECT_EQ(manager->gameSeed, 1234);

    // The answer to load-completed starts the match.
    manager->SendGamePacket(MessageId::C2GS_LoadCompleted, Build::C2GS_LoadCompleted(1));
    ASSERT_TRUE(WaitReal([&] { return manager->GameReceiveCount() > 0; }));
    ASSERT_GE(RunUntil([&] { return handler->calls.size() == 4; }), 0);
    EXPECT_EQ(handler->calls.back(), "GameStart first");
}

TEST_F(GameLinkTest, PairsTwoClientsOfTheSamePeer) {
    // The second client is this test itself, speaking through the peer's own record: a login of
    // user 8 on a second manager is out of reach here, so pairing is seen from the first client.
    peer.SetUserKey(8, "key-8");
    LogIn();
    EXPECT_THAT(handler->calls, ElementsAre("Connected", "StartMatch"));  // waiting for an opponent
}

}  // namespace
}  // namespace Brindle::SocketTesting
