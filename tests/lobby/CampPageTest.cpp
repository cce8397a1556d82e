// The camp page in the lobby, through taps: the one action per character state, the skill cells'
// looks, selecting, the emotion chooser and the back key, and what a gold unlock checks first.
#include <optional>
#include <vector>

#include "LobbyFixture.h"
#include "data/CharacterAssetData.h"
#include "data/ResourceManager.h"
#include "platform/engine/Resources.h"
#include "lobby/LobbyPageLinks.h"
#include "lobby/UICampDragHandler.h"
#include "lobby/UICharacter.h"
#include "lobby/UILobbyCamp.h"
#include "lobby/UIRewardCharacter.h"
#include "ui/UISystemPopup.h"

namespace Brindle::LobbyTesting {
namespace {

// The camp is page 1 of the lobby. A test writes the player state into GameData, turns the
// carousel with Show and reads the page back from its widgets; ShownButton names the action on
// offer.
class CampPageTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        GameData::InitGameDatas();  // as the login does
    }
    void TearDown() override {
        // The page links are reset while the lobby's state still stands; the base tear-down then
        // clears the game data and the texts.
        LobbyPageLinks::Reset();
        LobbyFixture::TearDown();
    }
    static UILobbyCamp* Camp() { return Lobby()->uiCamp.get(); }
    // The open characters, as a reply writes them (with their base costumes).
    static void Open(std::vector<std::string> ids) { GameData::ParseCharacterData(&ids); }
    // The lobby redrawn from the player state, then the carousel turned to the character.
    void Show(const std::string& id) {
        // The refresh turns the carousel back to the stored choice, so the warp has to come after
        // it or it would be undone.
        Lobby()->RefreshData(false);
        Camp()->uiDragHandler->WarpCharacter(id);
        engine.RunFrames(2);
    }
    // The one action button that shows, by name; "" when none does.
    static std::string ShownButton() {
        // Names are joined with "+", so two buttons showing at once give "btnSelected+btnSelect"
        // and fail the comparison instead of the second one going unnoticed.
        std::string shown;
        for (const Platform::Button* b : {Camp()->btnPurchaseGold.get(), Camp()->btnPurchaseTrophy.get(),
                                          Camp()->btnSelected.get(), Camp()->btnSelect.get()})
            if (Shown(b)) shown += (shown.empty() ? "" : "+") + b->gameObject().name();
        return shown;
    }
};

TEST_F(CampPageTest, EachCharacterStateOffersItsOneAction) {
    GoTo(1);
    struct Case {
        const char* id;
        std::vector<std::string> open;
        std::int64_t trophy;
        const char* button;
        const char* figure;  // the trophy count or the price it shows
    };
    // C002 needs 300 trophies: at 299 the trophy button shows the 300 still required, at 300 the
    // gold price of 3,000 takes its place. C004 offers nothing even at 5000 trophies, because it
    // is not released.
    for (const Case& c : {Case{"C001", {"C001"}, 0, "btnSelected", ""},
                          Case{"C002", {"C001", "C002"}, 0, "btnSelect", ""},
                          Case{"C002", {"C001"}, 299, "btnPurchaseTrophy", "300"},
                          Case{"C002", {"C001"}, 300, "btnPurchaseGold", "3,000"},
                          Case{"C004", {"C001"}, 5000, "", ""}}) {
        // The list replaces the earlier one: the third case locks C002 again after the second had
        // it open.
        Open(c.open);
        GameData::trophy = c.trophy;
        Show(c.id);
        SCOPED_TRACE(std::string(c.id) + " " + c.button);
        // Stops the test if the carousel did not turn, since the checks below would then describe
        // another character.
        ASSERT_EQ(Camp()->nowCharacterData->id, c.id);
        EXPECT_EQ(ShownButton(), c.button);
        if (std::string(c.button) == "btnPurchaseTrophy") {
            EXPECT_EQ(Camp()->txtPurchaseTrophy->text, c.figure);
        }
        if (std::string(c.button) == "btnPurchaseGold") {
            EXPECT_EQ(Camp()->txtPurchaseGold->text, c.figure);
            EXPECT_FALSE(Camp()->objReward->activeSelf());
        }
        // A character still to come swaps its name and its skills for the coming-soon parts, so
        // each pair of roots must show the opposite of the other.
        const bool soon = std::string(c.id) == "C004";
        EXPECT_EQ(Camp()->objComingSoonNameRoot->activeSelf(), soon);
        EXPECT_EQ(Camp()->objNameRoot->activeSelf(), !soon);
        EXPECT_EQ(Camp()->objComingSoonData->activeSelf(), soon);
        EXPECT_EQ(Camp()->objSkillRoot->activeSelf(), !soon);
    }
}

TEST_F(CampPageTest, ALockedCharactersSkillsAreGreyAnOpenOnesActive) {
    GoTo(1);
    // Locked comes first and open second on the same page, so the second pass also proves that the
    // grey look is taken back.
    for (const bool open : {false, true}) {
        Open(open ? std::vector<std::string>{"C001", "C002"} : std::vector<std::string>{"C001"});
        Show("C002");
        for (const auto& cell : Camp()->uiSkills) {
            EXPECT_FLOAT_EQ(cell->txtName->color.a, open ? 1.0f : 0.3f);
            EXPECT_FLOAT_EQ(cell->txtDesc->color.a, open ? 1.0f : 0.3f);
            // Sprite 0 is the open background and sprite 1 the locked one.
            EXPECT_EQ(cell->imgBg->sprite, cell->bgSprites[open ? 0 : 1]);
        }
        EXPECT_EQ(Camp()->uiSkills[1]->txtName->text, TextDataManager::GetText("SKILL_NAME_SK004", true));
        engine.RunFor(0.3f);  // the ground's fade
        // The two grounds lie over each other and cross-fade; at the end one is fully opaque and
        // the other fully clear.
        EXPECT_FLOAT_EQ(Camp()->charGround->color.a, open ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(Camp()->charGroundGray->color.a, open ? 0.0f : 1.0f);
    }
}

TEST_F(CampPageTest, SelectingMovesTheChoiceWithoutARequestAndAStoredChoiceNotOpenReadsAsTheFirst) {
    // The stored choice is one that the open list below lacks, so the refresh has to fall back to
    // index 0.
    GameOptions::SetMyCharacter("C003");
    Open(std::vector<std::string>{"C001", "C002"});
    GoTo(1);
    Lobby()->RefreshData(false);
    EXPECT_EQ(Camp()->nowIndex, 0) << "C003 is not open: the chosen one reads as C001";
    EXPECT_EQ(Camp()->uiDragHandler->GetIndex(), 0);
    Show("C002");
    ASSERT_EQ(ShownButton(), "btnSelect");
    // A tap is only taken in the next frame, hence the frame before the checks.
    Tap(Camp()->btnSelect.get());
    engine.Frame();
    // The choice is kept in the game options on the device. This fixture runs without a web
    // server, so the change cannot depend on a reply.
    EXPECT_EQ(GameOptions::GetMyCharacter(), "C002");
    EXPECT_EQ(ShownButton(), "btnSelected");
    EXPECT_TRUE(Camp()->fx_Chr_Sel_Light_01->activeSelf());
    EXPECT_FALSE(Camp()->fx_Chr_Sel_Light_03->activeSelf());
    // Redraws from the stored choice alone; C002 is the second character, so index 1.
    Lobby()->RefreshData(false);
    EXPECT_EQ(Camp()->nowIndex, 1) << "the carousel comes back to the choice";
}

TEST_F(CampPageTest, ACostumeWithASkeletonDescriptionShowsItsSkeletonAndOneWithoutStaysOff) {
    // No skeleton art ships; the first character's base costume is given a description.
    Platform::Resources::Get().AddText("Skeleton/C001_C1", R"({"animations": {"front_idle": 1.5}, "skins": ["default"]})");
    // The description is added before this load and the camp opened after it, so the figures are
    // drawn with it in place.
    ResourceManager::instance->LoadDataTexts();  // as the title does at its web start-up
    Open(std::vector<std::string>{"C001", "C002"});
    GoTo(1);
    struct Case {
        const char* character;
        bool skeleton;
    };
    for (const Case& c : {Case{"C001", true}, Case{"C002", false}}) {
        SCOPED_TRACE(c.character);
        Show(c.character);
        UICharacter* front = nullptr;
        // Figures carry costume ids such as C001_C1, so the character is matched by the start of
        // the id.
        for (const auto& content : Camp()->uiDragHandler->contents)
            if (content && content->uiCharacter && content->uiCharacter->_id.rfind(c.character, 0) == 0)
                front = content->uiCharacter.get();
        ASSERT_TRUE(front);
        EXPECT_EQ(Shown(front->skeletonGraphic.get()), c.skeleton) << front->_id;
    }
    // The resources are shared by the whole process; left in place, the description would give
    // C001 a skeleton in later tests too.
    Platform::Resources::Get().RemoveText("Skeleton/C001_C1");
}

TEST_F(CampPageTest, TheEmotionChooserPlaysOnTheFrontCharacterStaysOpenAndClosesByTheBackKey) {
    Open(std::vector<std::string>{"C001", "C002"});
    GoTo(1);
    Show("C002");
    Tap(Camp()->btnEmoticon.get());
    engine.Frame();
    UILobbyEmoticon* chooser = Camp()->uILobbyEmoticon.get();
    ASSERT_TRUE(Shown(chooser));
    Tap(chooser->btnEmoticon3.get());
    engine.Frame();
    // Places in the carousel count from 0, so C002 is at 1.
    UICharacter* front = Camp()->uiDragHandler->contents[1]->uiCharacter.get();
    EXPECT_EQ(front->animation, "front_emotion_curious");
    // An emotion plays once and does not repeat.
    EXPECT_FALSE(front->loop);
    EXPECT_TRUE(Shown(chooser)) << "the chooser stays open after a choice";
    engine.PressBack();
    engine.Frame();
    EXPECT_FALSE(Shown(chooser));
    EXPECT_EQ(Page(), 1) << "the back key closed the chooser, not the page";
}

TEST_F(CampPageTest, AGoldUnlockWithoutEnoughGoldShowsTheShortageAndATrophyLockIgnoresTheTap) {
    Open(std::vector<std::string>{"C001"});
    // Far below the 3,000 that C002 costs, so the tap on the gold button must end in the shortage
    // dialog.
    GameData::gold = 100;
    GoTo(1);
    GameData::trophy = 100;
    Show("C002");
    Tap(Camp()->btnPurchaseTrophy.get());
    engine.RunFor(0.5f);
    // The pointer is read once and used again further down. A null passes the check here, as no
    // dialog can be showing, but fails the ASSERT below.
    UISystemPopup* dialog = UISystemPopup::instance;
    EXPECT_FALSE(dialog && dialog->gameObject().activeSelf()) << "the trophy button does nothing";
    // Above the 300 trophies C002 needs, which turns the same character from the trophy button to
    // the gold button.
    GameData::trophy = 500;
    Show("C002");
    Tap(Camp()->btnPurchaseGold.get());
    engine.RunFor(0.5f);
    ASSERT_TRUE(dialog && dialog->gameObject().activeSelf());
    EXPECT_EQ(dialog->txtDesc->PlainText(), TextDataManager::GetSystemText("TEXT_NOT_ENOUGH_GOLD", false));
    EXPECT_EQ(ShownButton(), "btnPurchaseGold") << "nothing changed";
}

}  // namespace
}  // namespace Brindle::LobbyTesting

namespace Brindle::LobbyTesting {
namespace {

TEST_F(CampPageTest, TheCostumeBrowserStepsThroughOneCharactersCostumesAndSellsNone) {
    // Opening a character brings its base costume, so C001_C1 is owned while C001_C2 and C001_C3
    // are not.
    Open({"C001"});
    const ResourceManager* resources = ResourceManager::instance;
    UICharacterInfo* info = UICharacterInfo::Get();
    ASSERT_NE(info, nullptr);
    info->Open(resources->GetCostumeAssetData("C001_C2"));
    engine.RunFor(0.4f);
    // Indexes count from 0 and maxIndex is the last one: C001_C2 is 1 of 0 to 2.
    EXPECT_EQ(info->nowIndex, 1);
    EXPECT_EQ(info->maxIndex, 2);
    EXPECT_TRUE(Shown(info->btnLeft.get()));
    EXPECT_TRUE(Shown(info->btnRight.get()));
    ASSERT_TRUE(Shown(info->btnPurchase.get())) << "a costume of an open character not owned";
    EXPECT_FALSE(info->btnPurchase->interactable);
    EXPECT_EQ(info->txtGold->text, "Locked") << "the table's costumes are bought nowhere";
    Tap(info->btnLeft.get());
    engine.Frame();
    EXPECT_EQ(info->nowData->id, "C001_C1");
    EXPECT_FALSE(Shown(info->btnLeft.get())) << "the first costume";
    EXPECT_FALSE(Shown(info->btnPurchase.get())) << "the base costume is owned";
    // Two steps from the first costume to the third, with a frame after each because a tap is only
    // taken in the next one.
    Tap(info->btnRight.get());
    engine.Frame();
    Tap(info->btnRight.get());
    engine.Frame();
    EXPECT_EQ(info->nowData->id, "C001_C3");
    EXPECT_FALSE(Shown(info->btnRight.get())) << "the last costume";

    info->Open(resources->GetCostumeAssetData("C003_C2"));
    engine.RunFor(0.4f);
    EXPECT_FALSE(Shown(info->btnPurchase.get())) << "a character not open offers nothing";
    Tap(info->btnClose.get());
    engine.Frame();
    EXPECT_FALSE(Shown(info)) << "closed at once";

    // Without a costume there is nothing to step through, so neither arrow may show.
    info->Open(nullptr);
    engine.RunFor(0.4f);
    EXPECT_FALSE(Shown(info->btnLeft.get()));
    EXPECT_FALSE(Shown(info->btnRight.get()));
}

}  // namespace
}  // namespace Brindle::LobbyTesting
