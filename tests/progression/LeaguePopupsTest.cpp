// The legend-league popup opened from the milestone road's info button, and the league-up popup, in
// the lobby without a web server; taps go through the event system.
#include "lobby/LobbyFixture.h"

#include "data/ResourceManager.h"
#include "progression/UILeagueUp.h"
#include "progression/UILegendLeague.h"
#include "progression/UIMilestone.h"
#include "ui/ScrollDrag.h"
#include "ui/TweenScale.h"
#include "ui/UIEffect.h"
#include "data/TextDataManager.h"
#include "data/Util.h"

namespace Brindle::LobbyTesting {
namespace {

class LeaguePopupsTest : public LobbyFixture {
protected:
    static UILegendLeague* Legend() { return UILegendLeague::Get(); }
    // Inactive rows are left out, so the size is the number of bands on show. The cast is
    // unchecked and relies on the list holding only this row type.
    static std::vector<UILegendLeagueContent*> Bands() {
        std::vector<UILegendLeagueContent*> rows;
        for (ScrollItem* r : Legend()->scrollDrag->lstItem)
            if (r->gameObject().activeSelf()) rows.push_back(static_cast<UILegendLeagueContent*>(r));
        return rows;
    }
};

TEST_F(LeaguePopupsTest, TheRoadsInfoOpensTheRuleTabAndTheRewardTabListsTheBands) {
    // R2 and R3 overlap at rank 3 on purpose: the labels below depend on a band's place in the
    // list and on whether its two bounds are equal. R1 carries two rewards, separated by a comma.
    ASSERT_TRUE(ResourceManager::instance->LoadRankRewardData(R"({"name": ["id", "rankMin", "rankMax", "reward"],
        "R1": ["R1", "1", "1", "GOLD:5000,BOOSTER:SSR*1"], "R2": ["R2", "2", "3", "GOLD:3000"],
        "R3": ["R3", "3", "3", "GOLD:2000"], "R4": ["R4", "4", "10", "GOLD:1000"], "R5": ["R5", "11", "11", "GOLD:500"]})"));
    GameData::trophy = GameData::bestTrophy = 0;  // nothing to climb: the road idles
    GameData::milestoneRwdIdx = GameData::milestoneComIdx = -1;
    UIMilestone* road = UIMilestone::instance.get();
    road->Open();
    engine.RunFrames(3);
    ASSERT_FALSE(road->IsBusy());
    Tap(road->btnInfos[1].get());  // not a legend player: the closed group's button
    engine.RunFor(0.4f);
    ASSERT_TRUE(Shown(Legend()));
    EXPECT_EQ(Legend()->tabType, UILegendLeague::TAP_TYPE::RULE);
    EXPECT_TRUE(Legend()->objRule->activeInHierarchy());
    EXPECT_FALSE(Legend()->objReward->activeInHierarchy());

    Tap(Legend()->btnRewardOff.get());
    // Two frames only, because the pop animation has to be still playing when it is checked.
    engine.RunFrames(2);
    EXPECT_EQ(Legend()->tabType, UILegendLeague::TAP_TYPE::REWARD);
    EXPECT_TRUE(Legend()->animReward->isPlaying()) << "the chosen tab pops";
    EXPECT_FALSE(Legend()->objRule->activeInHierarchy());
    const auto bands = Bands();
    ASSERT_EQ(bands.size(), 5u);
    // Expected labels come from the same text table as the popup's, so the checks do not depend on
    // the wording of a language.
    const auto text = [](const char* id, std::vector<std::string> args) {
        return TextDataManager::GetText(id, true, args);
    };
    struct Case { std::string rank; bool deco; const char* first; const char* second; };
    // The first three places have their own colours and the decoration, later ones share one pair.
    // A band with equal bounds gets a label for its place: R5 covers rank 11 only, yet as the
    // fifth row it reads with "5". A band with different bounds shows both, as R2 does with 2 and
    // 3.
    const Case cases[] = {
        {text("UI_LEGEND_LEAGUE_RANK_1st", {}), true, "ffa126", "ffca13"},
        {text("UI_LEGEND_LEAGUE_RANK_B", {"2", "3"}), true, "89b3cd", "a8cadb"},  // bounds differ at place 2
        {text("UI_LEGEND_LEAGUE_RANK_3rd", {}), true, "e1752b", "e88f25"},
        {text("UI_LEGEND_LEAGUE_RANK_B", {"4", "10"}), false, "ac5a33", "bc6c1e"},
        {text("UI_LEGEND_LEAGUE_RANK_A", {"5"}), false, "ac5a33", "bc6c1e"},  // equal bounds at place 5
    };
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bands[i]->txtRank->text, cases[i].rank);
        EXPECT_EQ(bands[i]->imgTop3Deco->gameObject().activeSelf(), cases[i].deco);
        EXPECT_EQ(bands[i]->uiGradientBg->m_color1, Util::HexToColor(cases[i].first).ToColor());
        EXPECT_EQ(bands[i]->uiGradientBg->m_color2, Util::HexToColor(cases[i].second).ToColor());
        EXPECT_TRUE(bands[i]->uiGradientBg->enabled());
    }
    // Index 1 is the second reward of R1, "BOOSTER:SSR*1", whose count follows the star. For
    // GOLD:1000 the number after the colon is the amount.
    EXPECT_EQ(bands[0]->txtRewardValueArr[1]->text, "x1");
    EXPECT_EQ(bands[3]->txtRewardValueArr[0]->text, "x1000");
}

TEST_F(LeaguePopupsTest, LeagueUpShowsTheLeagueAndClosesItselfAfterItsTime) {
    UILeagueUp* up = UILeagueUp::Get();
    ASSERT_NE(up, nullptr);
    up->Open("LEAGUE:G1");
    engine.RunFor(0.5f);
    ASSERT_TRUE(Shown(up));
    const auto renderers = up->fx->GetComponentsInChildren<Platform::Renderer>();
    // Without this check an empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(renderers.empty());
    for (const Platform::Renderer* r : renderers) EXPECT_EQ(r->sortingLayer, "UI_TOP") << "over the lobby's top layer";
    const auto* league = ResourceManager::instance->GetLeagueAssetData(std::string_view("G1")).get();
    EXPECT_EQ(up->textLeague->text, TextDataManager::GetText(league->leagueName, true));
    // The popup has now been open for 0.5 + 3.2 = 3.7 s, just under its 4 s. The next 0.6 s bring
    // it to 4.3 s, past the limit.
    engine.RunFor(3.2f);
    EXPECT_TRUE(Shown(up)) << "still within its 4 s";
    engine.RunFor(0.6f);
    EXPECT_FALSE(Shown(up));
    // A league the table does not know keeps what was shown.
    up->Open("LEAGUE:ZZ");
    engine.RunFor(0.5f);
    // The unknown id leaves the league of the first opening in place, but the popup still opens.
    EXPECT_EQ(up->shownLeague, "G1");
    // Only about half a second has passed since opening, so the popup closing now is due to the
    // tap and not to its own timer.
    Tap(up->btnClose2.get());
    engine.RunFor(0.4f);
    EXPECT_FALSE(Shown(up));
}

}  // namespace
}  // namespace Brindle::LobbyTesting
