// The creation popup and its mark picker, typed and tapped: the units of name and description, the
// checks on submit (banned words of any script, a space, markup the field would interpret), the
// trophy and type arrows, the picker's one tick and its hand-over; then creating and editing a team
// on the web stand-in, with gold checked first and the refusals the popup tells.
#include "TeamFixture.h"

#include "net/web/records/TeamRecords.h"
#include "net/web/records/WebJson.h"
#include "teams/UILobbyTeamSearch.h"
#include "teams/UITeamCreate.h"
#include "teams/UITeamInfo.h"
#include "teams/UITeamProfile.h"

namespace Brindle::TeamTesting {
namespace {

using ::testing::ElementsAre;

std::string Repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

const std::string kHangul = "\xEA\xB0\x80";  // one character of 2 units

// The popup as a player meets it, on any fixture.
template <class Base> class CreateFixture : public Base {
protected:
    UITeamCreate* popup = nullptr;

    void OpenPopup(bool isCreate, const P_GuildInfoData* team = nullptr) {
        popup = UITeamCreate::Get();
        ASSERT_TRUE(popup);
        popup->Open();
        popup->SetData(isCreate, team, false);
        this->engine.RunFor(0.35f);  // grown open: it takes touches
    }
    void Tap(const Platform::GameObject& target) {
        this->engine.TapOn(target);
        this->engine.Frame();
    }
    template <class T> void Tap(const Platform::Ref<T>& widget) { Tap(widget->gameObject()); }
    // Taps the field and types into it (it keeps what it holds).
    void Type(const Platform::Ref<Platform::InputField>& field, const std::string& text) {
        if (!field->isFocused()) Tap(field);
        field->TypeText(text);
    }
    void Submit(const Platform::Ref<Platform::InputField>& field) {
        field->Submit();
        this->engine.Frame();
    }
    bool CreateShown() const { return popup->_btnCreate->gameObject().activeInHierarchy(); }
    bool GreyedShown() const { return popup->_btnCreateDisable->gameObject().activeInHierarchy(); }
    void WaitToastGone() { this->engine.RunFor(1.3f); }  // its second and its closing
    // The marks ticked in the rows the picker draws.
    std::vector<std::string> Ticks(UITeamProfile& picker) const {
        std::vector<std::string> ticked;
        for (ScrollItem* item : picker._scrollDrag->lstItem) {
            auto* row = static_cast<UITeamProfileItemBundle*>(item);
            if (!row->gameObject().activeSelf()) continue;
            for (const auto& slot : row->_profileList)
                if (slot->gameObject().activeSelf() && slot->_imgCheck->gameObject().activeSelf())
                    ticked.push_back(slot->_strMarkName);
        }
        return ticked;
    }
    UITeamProfileItem* Slot(UITeamProfile& picker, const std::string& mark) const {
        for (ScrollItem* item : picker._scrollDrag->lstItem)
            for (const auto& slot : static_cast<UITeamProfileItemBundle*>(item)->_profileList)
                if (item->gameObject().activeSelf() && slot->_strMarkName == mark) return slot.get();
        return nullptr;
    }
    UITeamProfileItem* Slot(const std::string& mark) const { return Slot(*UITeamProfile::instance, mark); }
};

class TeamCreateTest : public CreateFixture<TeamFixture> {
protected:
    void SetUp() override {
        TeamFixture::SetUp();
        GameData::trophy = 1234;
        GameData::gold = 1000;
        GameData::team_make_price_gold = 500;
        OpenPopup(true);
    }
};

TEST_F(TeamCreateTest, ANameTakesThreeToTwelveUnitsAndTheCreateButtonFollows) {
    EXPECT_EQ(PlainOf(popup->_txtTitle), "UI_TEAM_BTN_CREATE");
    EXPECT_TRUE(GreyedShown());  // empty fields, greyed button
    EXPECT_FALSE(CreateShown());
    struct Case {
        std::string typed;  // appended to what the field holds
        std::string field;  // what it holds then
        bool create;
    };
    const Case cases[] = {
        {"a", "a", false},
        {"b", "ab", false},  // 2 units
        {"c", "abc", true},  // 3
        {"defghijkl", "abcdefghijkl", true},  // 12
        {"m", "abcdefghijkl", true},          // the 13th unit is refused
    };
    for (const Case& c : cases) {
        Type(popup->_inputFieldTeamName, c.typed);
        EXPECT_EQ(popup->_inputFieldTeamName->text(), c.field) << c.typed;
        EXPECT_EQ(CreateShown(), c.create) << c.typed;
        EXPECT_NE(GreyedShown(), c.create) << c.typed;
    }
    EXPECT_EQ(popup->strPreTeamNameText, "abcdefghijkl");

    popup->_inputFieldTeamName->SetText("");
    EXPECT_TRUE(GreyedShown());
    const Case wide[] = {
        {kHangul, kHangul, false},                     // one character of 2 units
        {"a", kHangul + "a", true},                    // 3
        {Repeat(kHangul, 5), kHangul + "a", true},     // 13: refused whole
        {Repeat(kHangul, 4), kHangul + "a" + Repeat(kHangul, 4), true},            // 11
        {"b", kHangul + "a" + Repeat(kHangul, 4) + "b", true},                     // 12
        {kHangul, kHangul + "a" + Repeat(kHangul, 4) + "b", true},                 // 14: refused
    };
    for (const Case& c : wide) {
        Type(popup->_inputFieldTeamName, c.typed);
        EXPECT_EQ(popup->_inputFieldTeamName->text(), c.field);
        EXPECT_EQ(CreateShown(), c.create);
    }
}

TEST_F(TeamCreateTest, ADescriptionKeepsUnder256Units) {
    struct Case {
        std::string held, typed;
        bool accepted;
    };
    const Case cases[] = {
        {Repeat("a", 254), "a", true},         // 255
        {Repeat("a", 255), "a", false},        // 256
        {Repeat("a", 253), kHangul, true},     // 255
        {Repeat("a", 254), kHangul, false},    // 256
    };
    for (const Case& c : cases) {
        popup->_inputFieldTeamDesc->SetText(c.held);
        Type(popup->_inputFieldTeamDesc, c.typed);
        const std::string expected = c.accepted ? c.held + c.typed : c.held;
        EXPECT_EQ(popup->_inputFieldTeamDesc->text(), expected) << c.held.size() << c.accepted;
        EXPECT_EQ(popup->strPreDescText, expected);
    }
}

TEST_F(TeamCreateTest, SubmittedTextsAreCheckedForBannedWordsOfAnyScriptSpacesAndMarkup) {
    ASSERT_TRUE(TextDataManager::PatchdInvalidWordData("\xEB\xB0\x94\xEB\xB3\xB4\n" "\xC3\xA9" "cole\n"));  // and école
    const std::string fool = "\xEB\xB0\x94\xEB\xB3\xB4";  // 바보, banned
    struct Case {
        bool name;  // else the description
        std::string typed;
        std::string toast;  // empty: none
        std::string field;
    };
    const Case cases[] = {
        {true, fool + "Team", "UI_TEAM_CREATE_MSG_1", ""},
        {true, "Mon\xC3\x89" "COLE", "UI_TEAM_CREATE_MSG_1", ""},  // capitals of another script are lowered too
        {true, "ab cd", "UI_NICKNAME_CONTENT_3", ""},
        {true, "<b>Owl</b>", "UI_NICKNAME_CONTENT_3", ""},  // the field would show "Owl"
        {true, "Owls", "", "Owls"},                         // a plain name passes as shown
        {false, "We are " + fool, "UI_TEAM_CREATE_MSG_2", "We are " + fool},  // the description stays
        {false, "<i>hi</i> all", "", "hi all"},  // replaced by what the field shows, without a word
        {false, "Hello there", "", "Hello there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto& field = c.name ? popup->_inputFieldTeamName : popup->_inputFieldTeamDesc;
        field->SetText("");
        Type(field, c.typed);
        Submit(field);
        EXPECT_EQ(ToastText(), c.toast);
        EXPECT_EQ(field->text(), c.field);
        WaitToastGone();
    }
}

TEST_F(TeamCreateTest, TheArrowsStepTheTrophiesWithinTheirBoundsAndSetTheJoinType) {
    struct Case {
        std::int64_t trophies;
        std::string presses;  // L and R: the trophy arrows
        const char* shown;
    };
    const Case cases[] = {
        {1234, "", "300"},  // TEAM_JOIN_TROPHY_MIN to start
        {1234, "L", "300"},
        {1234, "RRR", "600"},
        {1234, std::string(12, 'R'), "1200"},  // the trophies rounded down to hundreds
        {1234, "RRRRL", "600"},
        {399, "R", "300"},  // rounded down to 300: not above the current value
        {400, "RR", "400"},
    };
    for (const Case& c : cases) {
        GameData::trophy = c.trophies;
        popup->SetData(true, nullptr, false);
        for (char press : c.presses) Tap(press == 'L' ? popup->_btnTrophyArrowLeft : popup->_btnTrophyArrowRight);
        EXPECT_EQ(PlainOf(popup->_txtTrophyLimitCnt), c.shown) << c.trophies << " " << c.presses;
    }

    struct TypeCase {
        std::string presses;
        int type;
        const char* shown;
    };
    const char* open = "UI_TEAM_INFO_JOIN_TYPE_OPEN";
    const char* byRequest = "UI_TEAM_INFO_JOIN_TYPE_CLOSE";
    for (const TypeCase& c : {TypeCase{"", 0, open}, TypeCase{"L", 0, open}, TypeCase{"R", 1, byRequest},
                              TypeCase{"RR", 1, byRequest}, TypeCase{"RL", 0, open}}) {
        popup->SetData(true, nullptr, false);
        for (char press : c.presses) Tap(press == 'L' ? popup->_btnTypeArrowLeft : popup->_btnTypeArrowRight);
        EXPECT_EQ(popup->guildType, c.type) << c.presses;
        EXPECT_EQ(PlainOf(popup->_txtType), c.shown) << c.presses;
    }
}

TEST_F(TeamCreateTest, ThePickerTicksOneMarkAndHandsTheChosenOneOverOnce) {
    Tap(popup->_btnIconEdit);
    UITeamProfile* picker = UITeamProfile::instance;
    ASSERT_TRUE(picker && picker->gameObject().activeSelf());
    engine.RunFor(0.35f);
    EXPECT_EQ(PlainOf(picker->_txtTitle), "UI_TEAM_ICON_CHANGE_TITLE");
    // The marks in rows of four, then the flags: 16 rows.
    ASSERT_EQ(picker->_dicProfileData.size(), 16u);
    EXPECT_EQ(picker->_dicProfileData[5].back()._markName, "TM_24");
    EXPECT_EQ(picker->_dicProfileData[6].front()._markName, "US");
    EXPECT_TRUE(picker->_dicProfileData[6].front()._isNation);
    EXPECT_EQ(picker->_dicProfileData[15].back()._markName, "PH");
    EXPECT_THAT(Ticks(*picker), ElementsAre("TM_01"));

    for (const char* mark : {"TM_03", "TM_07", "TM_07", "TM_03", "TM_06"}) {
        UITeamProfileItem* slot = Slot(*picker, mark);
        ASSERT_TRUE(slot) << mark;
        Tap(slot->gameObject());
        EXPECT_THAT(Ticks(*picker), ElementsAre(mark));
    }
    EXPECT_EQ(Slot(*picker, "TM_06")->_imgProfile->rectTransform()->sizeDelta, (Platform::Vector2{90, 90}));

    // Down to the flags: a flag is drawn at 60 by 40, and the mark ticked above is not ticked here.
    const auto corners = picker->_scrollDrag->rectTrm->GetWorldCorners();
    auto* canvas = picker->gameObject().GetComponentInParent<Platform::Canvas>()->rootCanvas();
    const auto middle = (corners[0] + corners[2]) * 0.5f, half = (corners[1] - corners[0]) * 0.4f;
    for (int i = 0; i < 6 && !Slot(*picker, "PH"); ++i) {
        engine.Drag(canvas->WorldToScreen(middle - half), canvas->WorldToScreen(middle + half), 8);  // the finger up
        engine.RunFor(0.5f);
    }
    UITeamProfileItem* flag = Slot(*picker, "PH");
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->_imgProfile->rectTransform()->sizeDelta, (Platform::Vector2{60, 40}));
    Tap(flag->gameObject());
    EXPECT_THAT(Ticks(*picker), ElementsAre("PH"));
    Tap(picker->_btnSelect);
    engine.RunFor(0.3f);
    EXPECT_FALSE(picker->gameObject().activeSelf());
    EXPECT_EQ(popup->_strIconName, "PH");
    EXPECT_EQ(popup->_imgTeamIcon->rectTransform()->sizeDelta, (Platform::Vector2{60, 40}));
    EXPECT_FALSE(picker->_callback);  // handed over once

    // Closed another way, the picker changes nothing.
    Tap(popup->_btnIconEdit);
    engine.RunFor(0.35f);
    EXPECT_EQ(picker->_PreSelectName, "PH");
    picker->SelectMark(0, "TM_02");
    Tap(picker->_btnClose);
    engine.RunFor(0.3f);
    EXPECT_EQ(popup->_strIconName, "PH");
}

TEST_F(TeamCreateTest, TheGreyedCreateButtonOnlySaysTheNameIsShort) {
    Tap(popup->_btnCreateDisable);
    EXPECT_EQ(ToastText(), "UI_TEAM_CREATE_MSG_0");
    EXPECT_TRUE(popup->IsOpen());
}

// ---- on the web stand-in ----

class TeamCreateWebTest : public CreateFixture<TeamWebFixture> {
protected:
    void Start(bool member, std::vector<P_GuildInfoData> others = {}) {
        ASSERT_TRUE(StartTeam({.joinAtLogin = member, .others = std::move(others)}));
        GameData::trophy = 1234;
    }
    std::optional<ToS_CREATE_GUILD> CreateSent() const {
        const auto sent = webPeer.Requests("ToS_CREATE_GUILD");
        if (sent.empty()) return std::nullopt;
        return WebJson::Parse<ToS_CREATE_GUILD>(sent.back().body);
    }
};

TEST_F(TeamCreateWebTest, ATeamIsCreatedFromTheSearchViewWithTheChosenValues) {
    Start(false);
    const std::int64_t gold = GameData::gold;
    ASSERT_GE(gold, 500);
    page->SelectPage();
    engine.RunFor(0.25f);
    ASSERT_TRUE(Idle());
    engine.Frame();
    Tap(page->_teamSearch->_btnCreate);
    popup = UITeamCreate::instance;
    ASSERT_TRUE(popup && popup->IsOpen());
    engine.RunFor(0.35f);
    EXPECT_EQ(PlainOf(popup->_txtBtnGold), "500");

    Type(popup->_inputFieldTeamName, "Owls");
    Submit(popup->_inputFieldTeamName);
    Type(popup->_inputFieldTeamDesc, "We play daily");
    Submit(popup->_inputFieldTeamDesc);
    Tap(popup->_btnTrophyArrowRight);
    Tap(popup->_btnTrophyArrowRight);
    Tap(popup->_btnTypeArrowRight);
    Tap(popup->_btnIconEdit);
    engine.RunFor(0.35f);
    Tap(Slot("TM_03")->gameObject());
    Tap(UITeamProfile::instance->_btnSelect);
    engine.RunFor(0.3f);
    Tap(popup->_btnCreate);
    ASSERT_TRUE(Idle());
    engine.RunFor(0.3f);

    const auto sent = CreateSent();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->guildName, "Owls");
    EXPECT_EQ(sent->guildDesc, "We play daily");
    // The stand-in's team is the one asked for, founded by the player, its captain.
    const P_GuildInfoData made = team->Team();
    EXPECT_EQ(made.guildName, "Owls");
    EXPECT_EQ(made.guildDesc, "We play daily");
    EXPECT_EQ(made.guildIcon, "TM_03");
    EXPECT_EQ(made.guildType, 1);
    EXPECT_EQ(made.requireTrophy, 500);
    EXPECT_THAT(team->Members(), ElementsAre(GameData::myData->userId));
    EXPECT_EQ(GameData::myGuildId, made.guildId);
    EXPECT_TRUE(GameData::isGuildCaptain);
    EXPECT_EQ(GameData::gold, gold - 500);
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(TeamCreateWebTest, GoldIsCheckedFirstThenTheTextsAndATakenNameIsTold) {
    Start(false, {Testing::ListedTeam(401, "EarlyBirds", "TM_01")});
    ASSERT_TRUE(TextDataManager::PatchdInvalidWordData("\xEB\xB0\x94\xEB\xB3\xB4\n"));
    OpenPopup(true);
    // A banned description stays in its field (its check only tells): the create checks it again.
    Type(popup->_inputFieldTeamName, "Owls");
    Type(popup->_inputFieldTeamDesc, "We are " "\xEB\xB0\x94\xEB\xB3\xB4");
    Submit(popup->_inputFieldTeamDesc);
    WaitToastGone();

    GameData::gold = 499;
    Tap(popup->_btnCreate);
    ASSERT_TRUE(SystemPopupShowing()) << "the gold dialog, before any word check";
    EXPECT_EQ(UISystemPopup::instance->txtDesc->PlainText(), TextDataManager::GetSystemText("TEXT_NOT_ENOUGH_GOLD", false));
    EXPECT_EQ(ToastText(), "");
    engine.RunFor(0.4f);  // the dialog's opening
    Tap(UISystemPopup::instance->btnCancel);
    engine.RunFor(0.4f);
    EXPECT_FALSE(SystemPopupShowing());
    EXPECT_TRUE(popup->IsOpen()) << "a cancel keeps the team creation";
    GameData::gold = 1000;
    Tap(popup->_btnCreate);
    EXPECT_EQ(ToastText(), "UI_TEAM_CREATE_MSG_2");
    WaitToastGone();
    engine.RunFor(0.2f);
    EXPECT_EQ(Sent("ToS_CREATE_GUILD"), 0u);

    // A name still being typed is checked as the tap takes the focus from it: a space stops it.
    popup->_inputFieldTeamDesc->SetText("");
    popup->_inputFieldTeamName->SetText("");
    Type(popup->_inputFieldTeamName, "ab cd");
    Tap(popup->_btnCreate);
    EXPECT_EQ(ToastText(), "UI_NICKNAME_CONTENT_3");
    EXPECT_EQ(popup->_inputFieldTeamName->text(), "");
    EXPECT_TRUE(GreyedShown());
    engine.RunFor(0.2f);
    EXPECT_EQ(Sent("ToS_CREATE_GUILD"), 0u);
    WaitToastGone();

    Type(popup->_inputFieldTeamName, "earlybirds");  // taken, whatever the case
    Tap(popup->_btnCreate);
    ASSERT_TRUE(Idle());
    engine.Frame();
    EXPECT_EQ(ToastText(), "UI_TEAM_CREATE_MSG_3");
    EXPECT_TRUE(popup->IsOpen());
    WaitToastGone();

    // Another refusal shows nothing at all: no toast, no server popup.
    P_Popup other{"ERROR", "TEXT_10999", "", "TEXT_10999", "OK", "", "", {}};
    webPeer.ScheduleFault(Testing::WebFault::ServerErrorPopup, "ToS_CREATE_GUILD", 1, other);
    Tap(popup->_btnCreate);
    ASSERT_TRUE(Idle());
    engine.Frame();
    EXPECT_EQ(ToastText(), "");
    EXPECT_FALSE(SystemPopupShowing());
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(GameData::myGuildId, 0);
}

TEST_F(TeamCreateWebTest, EditingSavesOnlyAChangeAndAChosenMarkKeepsTheEditedDescription) {
    Start(true);  // the first member: the captain
    bool detailed = false;
    web->SendGuildDetailInfo(GameData::myGuildId, [&] { detailed = true; });
    ASSERT_TRUE(RunUntil([&] { return detailed; }));
    ASSERT_TRUE(GameData::myGuildInfo);

    OpenPopup(false, GameData::myGuildInfo.get());
    EXPECT_EQ(PlainOf(popup->_txtTitle), "UI_TEAM_INFO_CHANGE_TITLE");
    EXPECT_EQ(PlainOf(popup->_txtModifyName), "Night Owls");
    EXPECT_FALSE(Shown(popup->_inputFieldTeamName));
    EXPECT_TRUE(Shown(popup->_objBtnModify));
    EXPECT_FALSE(Shown(popup->_objBtnCreate));
    EXPECT_EQ(popup->_inputFieldTeamDesc->text(), "Play every day");
    Tap(popup->_btnModify);  // nothing changed: it only closes
    engine.RunFor(0.3f);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(Sent("ToS_CHANGE_GUILD_INFO"), 0u);

    OpenPopup(false, GameData::myGuildInfo.get());
    popup->_inputFieldTeamDesc->SetText("");
    Type(popup->_inputFieldTeamDesc, "We play daily");
    Submit(popup->_inputFieldTeamDesc);
    Tap(popup->_btnIconEdit);
    engine.RunFor(0.35f);
    Tap(Slot("TM_09")->gameObject());
    Tap(UITeamProfile::instance->_btnSelect);
    engine.RunFor(0.3f);
    EXPECT_EQ(popup->_inputFieldTeamDesc->text(), "We play daily");
    Tap(popup->_btnModify);
    ASSERT_TRUE(Idle());
    engine.RunFor(0.3f);

    const P_GuildInfoData edited = team->Team();
    EXPECT_EQ(edited.guildDesc, "We play daily");
    EXPECT_EQ(edited.guildIcon, "TM_09");
    EXPECT_EQ(edited.guildName, "Night Owls");
    EXPECT_EQ(GameData::myGuildInfo->guildIcon, "TM_09");
    // The team info shows the team as now edited.
    const UITeamInfo* info = UITeamInfo::instance;
    ASSERT_TRUE(info && info->_guildInfoData);
    EXPECT_EQ(info->_guildInfoData->guildDesc, "We play daily");
    EXPECT_FALSE(info->_isJoin);
    EXPECT_TRUE(Shown(page->_teamRoom));
    EXPECT_FALSE(popup->IsOpen());
}

}  // namespace
}  // namespace Brindle::TeamTesting
