// A new guest's first start on the shipped client against the web stand-in, played as a player
// plays: every tap at its widget's place, the guide followed to the end of its last lesson, the
// popups the lobby opens by itself closed when they come. The guide and those popups take turns: no
// tap meets a widget covered by another, no match starts under a popup, no lesson waits for a screen
// that a popup kept from opening.
#include "StartUpFixture.h"

#include <gmock/gmock.h>

#include <limits>

#include "NewPlayer.h"

namespace Brindle::StartUpTesting {
namespace {

using ::testing::IsEmpty;

class NewPlayerFixture : public StartUpFixture {
protected:
    NewPlayerFixture() { autoPlayLocalSide = false; }

    Testing::NewPlayer Player() {
        return Testing::NewPlayer(engine, {[this](Platform::Vector2 at) { engine.Tap(at); },
                                           [this](Platform::Vector2 from, Platform::Vector2 to) { engine.Drag(from, to, 4); }});
    }

    // What stands over the lobby and where the guide is, for a failure's message.
    static std::string Shown() {
        std::string text;
        if (const TutorialManager* d = TutorialManager::instance)
            text = "step " + std::to_string(static_cast<int>(d->tutorial_Step)) + " row " + std::to_string(d->nowID) + ";";
        if (const Lobby* lobby = Lobby::instance)
            for (const auto& c : lobby->gameObject().children())
                if (c->activeSelf()) text += " " + c->name();
        if (GamePlay* play = GamePlay::instance; play && play->gameObject().activeInHierarchy()) text += "; in a match";
        return text;
    }

    static bool PopupOverTheLobby() {
        UITodayLeaguePopup* league = UITodayLeaguePopup::Get();
        return (league && league->IsShown()) || Testing::NewPlayer::Shown(UIRewardPopup::instance);
    }

    // Plays until the condition holds; false (with the reason in `why`) when the player found
    // nothing to do for 60 s of game time, or after 400 s of it.
    // Frames go through the shared wait, so that an answer on its way from another thread holds the
    // clock (the player does nothing while the client waits for a server).
    bool PlayUntil(Testing::NewPlayer& player, const std::function<bool()>& done, std::string& why) {
        const float start = engine.clock().time();
        float lastAction = start;
        bool inMatch = false, gaveUp = false;
        const auto played = engine.FramesUntil([&] {
            if (done()) return true;
            const float now = engine.clock().time();
            const bool matchNow = GamePlay::instance && GamePlay::instance->gameObject().activeInHierarchy();
            if (matchNow && !inMatch && PopupOverTheLobby()) matchesUnderAPopup.push_back(Shown());
            inMatch = matchNow;
            if (player.Act()) lastAction = now;
            if (now - lastAction > 60 || now - start > 400) {
                why = (now - start > 400 ? "still playing: " : "nothing to do: ") + Shown() + "\n" + player.log;
                for (const auto& miss : player.misses()) why += miss + "\n";
                gaveUp = true;
            }
            return gaveUp;
        }, {std::numeric_limits<float>::infinity(), "the new player's way through the tutorial"});
        if (!played) why = played.why();
        return played && !gaveUp;
    }

    std::vector<std::string> matchesUnderAPopup;
};

TEST_F(NewPlayerFixture, ANewGuestIsLedThroughTheWholeTutorialAndTheLobbysOwnPopupsTakeTurnsWithTheGuide) {
    peer.SetNewAccountGames(0);
    StartTitle();
    AcceptTermsAndStart();
    ASSERT_TRUE(RunUntil([] { return InLobby(); }, {30, "the lobby"}));
    Testing::NewPlayer player = Player();
    std::string why;
    // The last lesson ends on the milestone road, which the player then leaves.
    ASSERT_TRUE(PlayUntil(player, [&] {
        const TutorialManager* d = TutorialManager::instance;
        return d && d->tutorial_Step == TUTORIAL_STEP::END && player.log.find("the road's close") != std::string::npos && InLobby() &&
               !Testing::NewPlayer::Shown(UIMilestone::instance.get());
    }, why)) << why;
    EXPECT_THAT(player.misses(), IsEmpty()) << player.log;
    EXPECT_THAT(matchesUnderAPopup, IsEmpty());
    EXPECT_FALSE(peer.Requests("ToS_REWARD_TODAYS_LEAGUE").empty()) << "the day's league reward was claimed on the way";
    EXPECT_NE(player.log.find("the guide's league button"), std::string::npos) << player.log;
    // Each lesson's Play led on at the first tap: the day's reward was claimed once, at the entry.
    std::size_t plays = 0;
    for (std::size_t at = player.log.find("the guide's Play"); at != std::string::npos; at = player.log.find("the guide's Play", at + 1)) ++plays;
    EXPECT_EQ(plays, 2u) << player.log;

    // Past the tutorial, one Play opens the booster choice.
    ASSERT_TRUE(RunUntil([] { return ShownPlayButton() && !Blocked() && !PopupOverTheLobby(); })) << Shown();
    Tap(ShownPlayButton());
    EXPECT_TRUE(UIBooster::instance && UIBooster::instance->IsOpen()) << Shown();
}

}  // namespace
}  // namespace Brindle::StartUpTesting
