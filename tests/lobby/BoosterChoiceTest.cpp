// The booster choice and its cards in the lobby, through taps: the card states, choosing and
// un-choosing, the play buttons by the character's cost, the pack's price, today's-mode notice once
// per game mode of the day, and the tutorial's hold on the cards.
#include "LobbyFixture.h"

#include <map>
#include <memory>

#include "data/BoosterAssetData.h"
#include "data/ResourceManager.h"
#include "lobby/UIBooster.h"
#include "lobby/UIBoosterCard.h"
#include "lobby/UILobbyBattle.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/MatchTutorial.h"
#include "platform/render/SkeletonAnimation.h"
#include "ui/UISystemPopup.h"

namespace Brindle::LobbyTesting {
namespace {

TEST(BoosterPack, ThePriceIsWorkedOutInSinglePrecisionAndRoundedHalfUp) {
    struct Case {
        int price, discount, pack;
    };
    // 1 x 5 at 70 % off is 1.5 in single precision (1.4999... in double) and so costs 2.
    const Case cases[] = {{300, 20, 1200}, {333, 15, 1415}, {1, 10, 5},   {1, 70, 2},
                          {197, 70, 296},  {490, 79, 515},  {100, 0, 500}, {0, 20, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(UIBoosterPack::PackPrice(c.price, c.discount), c.pack) << c.price << " at " << c.discount << " %";
}

class BoosterChoiceTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        UIBoosterCard::freeClaims.clear();
        GameData::boosterDic = std::map<std::string, int>{};
        GameData::freeChargeBooster = GameData::ToDeadline(3600);
    }
    void TearDown() override {
        MatchTutorial::Install(nullptr);
        LobbyFixture::TearDown();
    }
    static UIBooster* Panel() { return UIBooster::instance.get(); }
    static UILobbyBattle* Battle() { return Lobby()->uiBattle.get(); }
    static Platform::Button* ShownPlay() {
        for (const auto* b : {&Battle()->btnPlayGame, &Battle()->btnFeverPlayGame, &Battle()->btnSmallPlayGame,
                              &Battle()->btnSmallFeverPlayGame})
            if (Shown(b->get())) return b->get();
        return nullptr;
    }
    static UIBoosterCard* Card(const std::string& id) {
        for (const auto& row : Panel()->uiBoosterContents)
            if (row && row->gameObject().activeSelf())
                for (const auto& c : row->uiBossters)
                    if (c && c->gameObject().activeSelf() && c->mData && c->mData->id == id) return c.get();
        return nullptr;
    }
    // The player's way in: Play on the battle page.
    void OpenFromBattlePage() {
        Tap(ShownPlay());
        ASSERT_TRUE(Panel()->IsOpen());
    }
    static bool DialogOpen() { return UISystemPopup::instance && UISystemPopup::instance->gameObject().activeSelf(); }
};

TEST_F(BoosterChoiceTest, PlayOnTheBattlePageOpensTheChoiceInPlaceOfTheLobbyAndCloseBringsItBack) {
    OpenFromBattlePage();
    EXPECT_FALSE(Lobby()->gameObject().activeSelf());
    EXPECT_FALSE(GameData::todayGameMode);
    const int refreshes = Lobby()->refreshCount;
    EXPECT_EQ(Panel()->contentCount, 4) << "12 boosters in rows of three";
    EXPECT_FALSE(Shown(Panel()->btnPlayGame.get()));
    EXPECT_TRUE(Panel()->objDisable->activeInHierarchy()) << "no booster chosen yet";
    engine.PressBack();
    EXPECT_FALSE(Panel()->IsOpen());
    EXPECT_TRUE(Lobby()->gameObject().activeSelf());
    EXPECT_EQ(Lobby()->refreshCount, refreshes + 1);
    EXPECT_EQ(Page(), 2);
}

// Each card's status by what the player has, the trophies and today's game mode.
TEST_F(BoosterChoiceTest, EachCardShowsItsCountPriceFreeChargeOrLock) {
    enum Look { COUNT, GOLD, AD, LOCK_TROPHY, LOCK_MODE };
    struct Case {
        const char* id;
        int owned;
        int trophy;
        const char* mode;  // today's game mode, or "" for a normal grid
        Look look;
        const char* text;  // the count, the price or the trophies
    };
    const Case cases[] = {
        {"BST_003", 2, 0, "", COUNT, "x2"},           // owned below its trophies: open
        {"BST_002", 0, 0, "", GOLD, "300"},           // open, priced
        {"BST_001", 0, 0, "", AD, ""},                // the advertisement booster, charging
        {"BST_009", 0, 0, "", LOCK_TROPHY, "1,200"},  // below its trophies, none owned
        {"BST_003", 2, 0, "GM_005", LOCK_MODE, ""},   // an R booster where only SR is allowed
        {"BST_006", 0, 600, "GM_005", GOLD, "1,500"}, // SR, unlocked
        {"BST_009", 0, 0, "GM_005", LOCK_MODE, ""},   // excluded: no trophy line
        {"BST_001", 1, 0, "GM_006", COUNT, "x1"},     // the one booster of the mode
        {"BST_002", 1, 0, "GM_006", LOCK_MODE, ""},
    };
    OpenFromBattlePage();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " owned " << c.owned << " trophies " << c.trophy << " mode " << c.mode);
        GameData::boosterDic = std::map<std::string, int>{{c.id, c.owned}};
        GameData::trophy = c.trophy;
        GameData::gameModeID = c.mode;
        Panel()->isTodayGameMode = *c.mode != '\0';
        Panel()->RefreshAll();
        UIBoosterCard* card = Card(c.id);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->objCount->activeSelf(), c.look == COUNT);
        EXPECT_EQ(card->objGold->activeSelf(), c.look == GOLD);
        EXPECT_EQ(card->objAD->activeSelf(), c.look == AD);
        const bool locked = c.look == LOCK_TROPHY || c.look == LOCK_MODE;
        EXPECT_EQ(card->objLock->activeSelf(), locked);
        EXPECT_EQ(card->objTrophy->activeInHierarchy(), c.look == LOCK_TROPHY);
        EXPECT_EQ(card->btnBooster->IsInteractable(), !locked);
        const Platform::Label* figure = c.look == COUNT ? card->txtCount.get()
                                        : c.look == GOLD ? card->txtGold.get()
                                        : c.look == LOCK_TROPHY ? card->txtTrophy.get() : nullptr;
        if (figure) {
            EXPECT_EQ(figure->text, c.text);
        }

        // A tap chooses the open ones (the advertisement booster asks for a video instead).
        Tap(card->btnBooster.get());
        const bool chosen = Panel()->selectedBoosterData && Panel()->selectedBoosterData->id == c.id;
        EXPECT_EQ(chosen, c.look == COUNT || c.look == GOLD);
    }
}

TEST_F(BoosterChoiceTest, ChoosingTurnsTheCardAndShowsItLargeATapAgainPutsItBack) {
    GameData::boosterDic = std::map<std::string, int>{{"BST_002", 1}, {"BST_003", 1}};
    OpenFromBattlePage();
    UIBoosterCard* first = Card("BST_002");
    UIBoosterCard* second = Card("BST_003");
    Tap(first->btnBooster.get());
    EXPECT_TRUE(first->isSelect);
    EXPECT_TRUE(first->objBack->activeSelf());
    EXPECT_FALSE(first->objFront->activeSelf());
    EXPECT_TRUE(Shown(Panel()->uiBoosterCard.get()));
    EXPECT_EQ(Panel()->uiBoosterCard->mData->id, "BST_002");
    EXPECT_TRUE(Shown(Panel()->btnPlayGame.get())) << "the character costs energy";
    EXPECT_FALSE(Shown(Panel()->btnPlayGameEnergyZero.get()));
    EXPECT_FALSE(Panel()->objDisable->activeInHierarchy());

    Tap(second->btnBooster.get());
    EXPECT_FALSE(first->isSelect) << "choosing another turns the first back";
    EXPECT_TRUE(first->objFront->activeSelf());
    EXPECT_TRUE(second->isSelect);

    // The preview plays twice, then the card shows its front again with its back button.
    engine.RunFor(2 * (1.167f + 0.5f) + 0.5f);
    EXPECT_TRUE(second->objFront->activeSelf());
    EXPECT_TRUE(second->isSelect);
    EXPECT_TRUE(Shown(second->btnBack.get()));

    Tap(second->btnBooster.get());
    EXPECT_EQ(Panel()->selectedBoosterData, nullptr);
    EXPECT_FALSE(Shown(Panel()->uiBoosterCard.get()));
    EXPECT_TRUE(Panel()->objDisable->activeInHierarchy());
}

// The effect preview of BST_004: its first clip, 0.667 + 0.3 s, its second clip, 2 + 0.5 s; again
// without the first pass's extra; then the fade to the front. The back button starts it over.
TEST_F(BoosterChoiceTest, ThePreviewPlaysItsTwoClipsTwiceByTheBoostersTimesAndTheBackButtonReplaysIt) {
    GameData::boosterDic = std::map<std::string, int>{{"BST_004", 1}};
    GameData::trophy = 200;
    OpenFromBattlePage();
    UIBoosterCard* card = Card("BST_004");
    ASSERT_NE(card, nullptr);
    card->skelBoosterPreview->skeletonDataAsset =
        Platform::SkeletonData::Parse("preview", R"({"animations": {"aroom_00": 0.667, "aroom_01": 2}, "skins": ["default"]})");
    auto clip = [card] {
        const Platform::TrackEntry* e = card->skelBoosterPreview->state.GetCurrent(0);
        return e ? e->animation : std::string();
    };
    struct Step {
        float at;  // seconds since the tap
        const char* clip;
        bool front;
    };
    const Step steps[] = {{0.9f, "aroom_00", false}, {1.0f, "aroom_01", false}, {3.4f, "aroom_01", false},
                          {3.5f, "aroom_00", false}, {4.4f, "aroom_00", false}, {4.5f, "aroom_01", false},
                          {6.4f, "aroom_01", false}, {6.5f, "", true}};
    Tap(card->btnBooster.get());
    float now = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        engine.RunFor(step.at - now);
        now = step.at;
        if (*step.clip) {
            EXPECT_EQ(clip(), step.clip);
        }
        EXPECT_EQ(card->objFront->activeSelf(), step.front);
    }
    engine.RunFor(0.5f);
    EXPECT_TRUE(Shown(card->btnBack.get()));
    EXPECT_TRUE(card->isSelect);
    Tap(card->btnBack.get());
    EXPECT_FALSE(card->objFront->activeSelf()) << "the back side again";
    EXPECT_EQ(clip(), "aroom_00");
}

TEST_F(BoosterChoiceTest, ACharacterWithoutAnEnergyCostPlaysOnItsOwnButtonEvenWithNoEnergy) {
    ASSERT_TRUE(ResourceManager::instance->LoadCharacterData(R"({
      "name": ["id", "name", "mission", "energy", "price", "skill1", "skill2", "use"],
      "C001": ["C001", "CHARACTER_NAME_C001", "", "0", "", "SK001", "SK002", "Y"]
    })"));
    GameData::boosterDic = std::map<std::string, int>{{"BST_002", 1}};
    GameData::energy = 0;
    OpenFromBattlePage();
    EXPECT_EQ(Panel()->txtCharacterEnergy->text, "-0");
    Tap(Card("BST_002")->btnBooster.get());
    EXPECT_FALSE(Shown(Panel()->btnPlayGame.get()));
    ASSERT_TRUE(Shown(Panel()->btnPlayGameEnergyZero.get()));
    Tap(Panel()->btnPlayGameEnergyZero.get());
    // The scene's match against the bot starts with the booster.
    EXPECT_EQ(GamePlayData::readyBoosterID, "BST_002");
    EXPECT_TRUE(GamePlay::instance->IsGamePlay());
}

TEST_F(BoosterChoiceTest, TodaysModeNoticeShowsOncePerGameModeOfTheDay) {
    GameData::gameModeID = "GM_005";
    GameData::gameModeResetTime = GameData::ToDeadline(3600);
    Panel()->Open(false);
    EXPECT_FALSE(DialogOpen()) << "a normal game has no notice";
    Panel()->Close();
    Panel()->Open(true);
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(UISystemPopup::instance->txtDesc->PlainText(), "Only SR boosters can be used today.");
    UISystemPopup::instance->gameObject().SetActive(false);
    Panel()->Close();
    Panel()->Open(true);
    EXPECT_FALSE(DialogOpen()) << "the same mode of the day";
    Panel()->Close();

    // Once the mode has ended, the next one's notice shows again.
    engine.wallClock().Jump(3601);
    GameData::gameModeID = "GM_006";
    GameData::gameModeResetTime = GameData::ToDeadline(3600);
    Panel()->Open(true);
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(UISystemPopup::instance->txtDesc->PlainText(), "Only the booster Boom Panda can be used today.");
}

class InTheTutorial : public MatchTutorial {
public:
    bool IsTutorialing() const override { return true; }
};

TEST_F(BoosterChoiceTest, DuringTheTutorialOnlyTheFirstBoosterCanBeChosenAndNotPutBackNorTheChoiceLeft) {
    GameData::boosterDic = std::map<std::string, int>{{"BST_001", 1}, {"BST_002", 1}};
    OpenFromBattlePage();
    MatchTutorial::Install(std::make_shared<InTheTutorial>());
    Tap(Card("BST_002")->btnBooster.get());
    EXPECT_EQ(Panel()->selectedBoosterData, nullptr);
    Tap(Card("BST_001")->btnBooster.get());
    ASSERT_NE(Panel()->selectedBoosterData, nullptr);
    Tap(Card("BST_001")->btnBooster.get());
    EXPECT_NE(Panel()->selectedBoosterData, nullptr) << "not put back";
    engine.PressBack();
    Tap(Panel()->btnClose.get());
    EXPECT_TRUE(Panel()->IsOpen());
}

}  // namespace
}  // namespace Brindle::LobbyTesting
