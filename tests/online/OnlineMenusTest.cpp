// The in-match chat, emotions and surrender of the client's scene against the built-in opponent of
// the game stand-in, over real sockets: what the player taps goes out on the game link, the
// opponent's answers show on its side, and a confirmed leave ends the match by surrender.
#include "OnlineTestSupport.h"

#include "data/TextDataManager.h"
#include "ui/UISystemLoading.h"

namespace Brindle::OnlineTesting {
namespace {

class OnlineMenus : public OnlineFixture {
protected:
    std::size_t Sent(int emotion) const {
        std::size_t n = 0;
        for (const auto& r : game.Record())
            if (r.id == MessageId::C2GS_Emotion)
                if (const auto* m = r.As<Protocol::C2GS_EMOTIONT>(); m && m->Emotion == emotion) ++n;
        return n;
    }
};

TEST_F(OnlineMenus, AnEmotionAndAChatLineGoOutAndTheOpponentsAnswersShowOnItsSide) {
    Open();
    ASSERT_TRUE(RunIntoMatch()) << failure << out.str();
    ASSERT_TRUE(RunIntoPlay(false)) << out.str();
    UIGameChat& chat = *widgets().uiGameChat;

    Tap(widgets().btnEmoticon->gameObject());
    ASSERT_TRUE(chat.IsOpen());
    Tap(chat.btnEmotions[0]->gameObject());
    EXPECT_FALSE(chat.IsOpen());
    const auto& info = *widgets().characterInfo;
    EXPECT_EQ(info.uiCharacter.animation, "front_emotion_happy");
    // The built-in opponent answers with the same emotion, under its own id (its thread may be slow to
    // answer on a loaded machine: the bound is virtual time, the glyph shows 2 s of it once there).
    ASSERT_TRUE(RunUntil([&] { return info.uiCharacterEnemy.animation == "front_emotion_happy"; }, 30)) << out.str();
    EXPECT_EQ(Sent(100), 1u);

    // The wait for the answer may have run into a turn change with its banner.
    ASSERT_TRUE(RunIntoPlay(false)) << out.str();
    Tap(widgets().btnEmoticon->gameObject());
    ASSERT_TRUE(chat.IsOpen());
    Tap(chat.uiContents[3]->gameObject());
    const std::string line = TextDataManager::GetGameChatText(3);
    EXPECT_EQ(widgets().uiGameChatBox[0]->textChat->text, line);
    UIGameChatBox& theirs = *widgets().uiGameChatBox[1];
    ASSERT_TRUE(RunUntil([&] { return theirs.gameObject().activeSelf() && theirs.textChat->text == line; }, 30)) << out.str();
    EXPECT_EQ(Sent(3), 1u);

    // The match plays on to its end.
    ASSERT_TRUE(RunToTheEnd()) << out.str();
    EXPECT_TRUE(failure.empty()) << failure;
}

TEST_F(OnlineMenus, AConfirmedLeaveOnTheOwnTurnEndsTheMatchBySurrenderOnBothSides) {
    Open();
    ASSERT_TRUE(RunIntoMatch()) << failure << out.str();
    ASSERT_NO_FATAL_FAILURE(Surrender());
    EXPECT_FALSE(widgets().uiGameOption->IsOpen());

    ASSERT_TRUE(RunToTheEnd()) << out.str();
    EXPECT_TRUE(failure.empty()) << failure;
    EXPECT_EQ(endedWith, GameResult::LOSE);
    const auto match = game.MatchOf(user());
    EXPECT_EQ(match.results[static_cast<std::size_t>(match.side)], "LOSE:SURRENDERED");
    EXPECT_EQ(match.results[static_cast<std::size_t>(1 - match.side)], "WIN:SURRENDERED");
}

// The loading overlay (the game link reconnecting, say) lies over the board and takes its touches:
// the swipes of the player's hand (the finder, through the mouse's path) play nothing under it.
TEST_F(OnlineMenus, SwipesUnderTheLoadingOverlayPlayNothing) {
    Open();
    ASSERT_TRUE(RunIntoMatch()) << failure << out.str();
    auto* hand = engine.Find("BoardTouch")->GetComponent<Client::LocalAutoPlayer>();
    hand->SetEnabled(false);
    ASSERT_TRUE(RunUntil([&] { return play().IsMyTurn() && game.MatchOf(user()).gameRound >= 1; }, 60)) << out.str();
    ASSERT_TRUE(RunIntoPlay(true)) << out.str();
    UISystemLoading* overlay = UISystemLoading::instance;
    ASSERT_NE(overlay, nullptr);
    overlay->On(false);
    hand->SetEnabled(true);
    const std::size_t actions = game.Count(MessageId::C2GS_PlayAction);
    RunUntil([] { return false; }, 5);
    EXPECT_EQ(game.Count(MessageId::C2GS_PlayAction), actions);
    overlay->Off();
    EXPECT_TRUE(RunUntil([&] { return game.Count(MessageId::C2GS_PlayAction) > actions; }, 10)) << out.str();
}

}  // namespace
}  // namespace Brindle::OnlineTesting
