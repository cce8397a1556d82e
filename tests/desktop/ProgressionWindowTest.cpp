// The mail, ranking, friend, settings and player screens in a real window against the web stand-in:
// from the title's Start into the lobby, then through the lobby's side menu to each screen by mouse
// clicks; each screen's title is drawn and a screenshot saved (brindle_mail.png, brindle_ranking.png,
// brindle_friends.png, brindle_settings.png, brindle_player.png) for a person to look at. Then the
// side menu itself, the free-gold popup, the picture chooser and the nickname popup the same way
// (brindle_side_menu.png, brindle_free_gold.png, brindle_profile.png, brindle_nickname.png).
#include "desktop/LobbyWindowFixture.h"

#include <SDL_image.h>

#include <fstream>

#include "app/Lobby.h"
#include "data/GameData.h"
#include "data/PhotoDownloadManager.h"
#include "data/PlatformBridge.h"
#include "data/Texture2D.h"
#include "lobby/UIFreeGold.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyBattle.h"
#include "lobby/UIMenu.h"
#include "lobby/UINickName.h"
#include "lobby/UIProfile.h"
#include "progression/UIFriends.h"
#include "progression/UIMailPopup.h"
#include "progression/UIPlayerInfo.h"
#include "progression/UIRanking.h"
#include "progression/UISetting.h"
#include "ui/UIFace.h"
#include "ui/CustomLabelDropdown.h"
#include "ui/UISystemPopup.h"

namespace {

using namespace Brindle;

// Adds one step to the lobby fixture: reaching a screen through the side menu. The entry comes in
// as a member pointer, so a test names the button it wants and the clicks, waits and menu checks
// stay the same for each of them.
class ProgressionWindow : public Testing::LobbyWindowFixture {
protected:
    // The menu button, then the side menu's entry once it has dropped down.
    void OpenEntry(Platform::Ref<Platform::Button> UIMenu::*entry) {
        // This button belongs to the lobby view, so a caller has to close the previous screen
        // before it opens another. The ranking screen, for one, hides that view for as long as it
        // is open.
        Click(*Lobby::instance->uiLobby->btnMenu);
        UIMenu* menu = UIMenu::instance.get();
        // A failed ASSERT returns from this helper only and the calling test runs on. That is why
        // the tests check for themselves, after each call, that the screen they wanted exists and
        // is active.
        ASSERT_TRUE(menu && menu->gameObject().activeSelf());
        // The wait is taken from the menu's own maxTime, so it follows a change to that value. The
        // extra 0.1 s goes past the end of the drop, since a click sent earlier could miss an
        // entry that is still moving.
        engine->RunFor(menu->maxTime + 0.1f);
        Click(*(menu->*entry));
        // Checked before Settle, so the menu has to be gone as a result of the entry's click and
        // not after a further wait.
        EXPECT_FALSE(menu->gameObject().activeSelf());
        Settle();
    }
};

TEST_F(ProgressionWindow, EachScreenOpensFromTheLobbyMenuAndCloses) {
    EnterLobby();

    OpenEntry(&UIMenu::btnMail);
    UIMailPopup* mail = UIMailPopup::instance;
    ASSERT_TRUE(mail && mail->gameObject().activeSelf());
    ExpectDrawn(mail->textTitle);
    Save("brindle_mail.png");
    Click(*mail->btnClose);
    // The mail popup gets 0.3 s to go inactive after its close button. The ranking screen below
    // gets no such wait: the lobby view has to be back right after the click.
    engine->RunFor(0.3f);
    EXPECT_FALSE(mail->gameObject().activeSelf());

    OpenEntry(&UIMenu::btnRanking);
    UIRanking* ranking = UIRanking::instance;
    ASSERT_TRUE(ranking && ranking->gameObject().activeSelf());
    EXPECT_FALSE(Lobby::instance->uiLobby->gameObject().activeSelf()) << "the lobby view is hidden meanwhile";
    ExpectDrawn(ranking->txtTitle);
    Save("brindle_ranking.png");
    Click(*ranking->btnClose);
    EXPECT_TRUE(Lobby::instance->uiLobby->gameObject().activeSelf());

    OpenEntry(&UIMenu::btnFriend);
    UIFriends* friends = UIFriends::instance;
    ASSERT_TRUE(friends && friends->gameObject().activeSelf());
    ExpectDrawn(friends->textTitle);
    Save("brindle_friends.png");
    Click(*friends->btnClose2);
    engine->RunFor(0.3f);

    OpenEntry(&UIMenu::btnSetting);
    UISetting* setting = UISetting::instance;
    ASSERT_TRUE(setting && setting->gameObject().activeSelf());
    ExpectDrawn(setting->textTitle);
    ExpectDrawn(setting->textLeave);
    Save("brindle_settings.png");
    Click(*setting->btnClose);
    engine->RunFor(0.3f);

    // The player screen is reached from a button on the lobby view and not from the side menu, so
    // OpenEntry does not apply and the Settle it would have done is called here.
    Click(*Lobby::instance->uiLobby->btnPlayer);
    Settle();
    UIPlayerInfo* player = UIPlayerInfo::instance;
    ASSERT_TRUE(player && player->gameObject().activeSelf());
    ExpectDrawn(player->txtTitle);
    engine->RunFor(1.0f);  // the rows have grown in
    // The first row stands for the whole list. Calling front() relies on the screen having filled
    // lstContents by this time.
    ExpectDrawn(player->lstContents.front()->txtName);
    Save("brindle_player.png");
}

// Follows a language choice from the list to its effect: the click changes the caption, a system
// popup comes up, its OK leads back to the title, and the language number is found in the stored
// settings.
TEST_F(ProgressionWindow, TheLanguageListShowsEveryLanguageAndTheClickedOneRestartsIntoTheTitle) {
    EnterLobby();
    OpenEntry(&UIMenu::btnSetting);
    UISetting* setting = UISetting::instance;
    ASSERT_TRUE(setting && setting->gameObject().activeSelf());
    CustomLabelDropdown* list = setting->dropdown.get();
    ASSERT_TRUE(list);
    ExpectDrawn(list->captionText);
    EXPECT_EQ(list->captionText->PlainText(), "English") << "the closed list shows the chosen language";
    Click(*list);
    ASSERT_TRUE(list->IsExpanded());
    // The order matters as well as the names, because the rows are compared by index and one of
    // them is clicked by index below.
    const std::vector<std::string> names = {"한국어", "日本語", "English", "繁體中文", "Deutsch", "Русский",
                                            "Español", "ไทย", "Português", "Français", "简体中文"};
    // Has to be an ASSERT: with fewer rows than names the loop below would read past the end of
    // items.
    ASSERT_EQ(list->items.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        // The row's text is found through a child object named "Label", so renaming that child
        // breaks this lookup.
        Platform::Ref<Platform::Label> label = list->items[i]->gameObject().FindChild("Label")->GetComponent<Platform::Label>();
        EXPECT_EQ(label->PlainText(), names[i]);
        ExpectDrawn(label);
    }
    Save("brindle_languages.png");
    // Counting from 0, index 4 is "Deutsch" in the names above. The number stored after OK is 15,
    // so a row's position and its stored language number are different things and must not be
    // mixed up.
    Click(*list->items[4]);
    EXPECT_FALSE(list->IsExpanded());
    EXPECT_EQ(list->captionText->PlainText(), "Deutsch");
    // The popup is waited for, not expected at once, and then gets another 0.4 s before its OK is
    // clicked.
    ASSERT_TRUE(RunUntil([] { return UISystemPopup::instance && UISystemPopup::instance->gameObject().activeSelf(); }));
    engine->RunFor(0.4f);
    Click(*UISystemPopup::instance->btnOK);
    EXPECT_EQ(PlatformBridge::GetInt("GAME_OPTION_LANGUE", 0), 15) << "German";
    ASSERT_TRUE(RunUntil([] { return Title::instance != nullptr; })) << "the restart into the title";
    // The choice above left 15 in the setting. Writing 10 over it keeps German from carrying over
    // to whatever reads this setting next.
    PlatformBridge::SetInt("GAME_OPTION_LANGUE", 10);
}

// A picture of one colour in the photo cache, as a PNG or a JPEG file named as the address's.
void CachePhoto(PhotoDownloadManager& photos, const std::string& url, Texture2D::Rgba colour, bool jpeg) {
    // With a single flat colour, the pixel sampled from the window later does not depend on how
    // the picture was scaled or on which part of it lies under that point.
    Texture2D picture(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) picture.SetPixel(x, y, colour);
    // The name has to come from the manager's own GetFileName, or its lookup by address would not
    // match this file. The two parts are joined as they are, with no separator added.
    const std::string path = photos.GetPath() + PhotoDownloadManager::GetFileName(url);
    photos.localFileList.push_back(path);  // listed, as a returning player's cache is at start-up
    if (!jpeg) {
        // Binary mode keeps newline bytes inside the PNG data from being translated on some
        // platforms. The temporary stream is closed at the end of the statement, so the file is
        // complete before the function returns.
        std::ofstream(path, std::ios::binary) << picture.EncodeToPNG();
        return;
    }
    // The surface borrows the pixels and does not copy them, so picture must outlive it;
    // SDL_FreeSurface leaves them alone. The pitch is in bytes: 64 pixels of 4 bytes make 256 per
    // row.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), 64, 64, 32, 64 * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface);
    EXPECT_EQ(IMG_SaveJPG(surface, path.c_str(), 95), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

TEST_F(ProgressionWindow, AFaceFromAPictureAddressShowsThePicture) {
    EnterLobby();
    PhotoDownloadManager* photos = PhotoDownloadManager::instance;
    ASSERT_TRUE(photos);
    struct Case {
        const char* url;
        Texture2D::Rgba colour;
        bool jpeg;
    };
    const Case cases[] = {{"https://photos.example/u/red.png", {220, 30, 30, 255}, false},
                          {"https://photos.example/u/blue.jpg", {30, 40, 210, 255}, true}};
    // Both files are in place before the first profile refresh, so each address already has its
    // picture in the cache when the face asks for it.
    for (const Case& c : cases) CachePhoto(*photos, c.url, c.colour, c.jpeg);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        GameData::myPhotoURL = c.url;
        Lobby::instance->uiLobby->RefreshProfile();
        engine->RunFor(0.2f);
        UIFace* face = Lobby::instance->uiLobby->uiFace.get();
        ASSERT_TRUE(face && face->uiPhoto && face->uiPhoto->gameObject().activeInHierarchy());
        ASSERT_TRUE(face->uiPhoto->photo) << "the picture arrived";
        auto* canvas = face->gameObject().GetComponentInParent<Platform::Canvas>()->rootCanvas();
        const Platform::Vector2 s = canvas->WorldToScreen(face->uiPhoto->transform().position());
        const auto& vp = window->viewport();
        auto shot = window->CaptureFrame(*engine);
        ASSERT_TRUE(shot);
        // WorldToScreen counts y upwards from the bottom of the viewport, while rows of the
        // captured frame count down from the top. With vp.y 10 and height 960, a point at s.y 900
        // is in row 10 + 960 - 900 = 70.
        const Platform::Color drawn = shot->At(vp.x + static_cast<int>(s.x), vp.y + vp.height - static_cast<int>(s.y));
        // The margin of 0.1, about 25 steps of 255, leaves room for JPEG loss. It still tells the
        // cases apart: red is 220 / 255 = 0.86 in the first and 30 / 255 = 0.12 in the second, so
        // a picture left from the first case fails.
        EXPECT_NEAR(drawn.r, c.colour.r / 255.0f, 0.1f);
        EXPECT_NEAR(drawn.g, c.colour.g / 255.0f, 0.1f);
        EXPECT_NEAR(drawn.b, c.colour.b / 255.0f, 0.1f);
    }
    Save("brindle_face_photo.png");
}

TEST_F(ProgressionWindow, TheSideMenuFreeGoldAndTheOwnPictureAndNameScreensAreUsable) {
    EnterLobby();
    // A fatal failure inside EnterLobby ends only that function. Without this check the test would
    // go on to use Lobby::instance, which may not be there.
    if (HasFatalFailure()) return;

    // The side menu drops down with its four labelled entries and its free-gold entry.
    Click(*Lobby::instance->uiLobby->btnMenu);
    UIMenu* menu = UIMenu::instance.get();
    ASSERT_TRUE(menu && menu->gameObject().activeSelf());
    engine->RunFor(menu->maxTime + 0.1f);
    for (const auto* label : {&menu->textMail, &menu->textRanking, &menu->textFriend, &menu->textSetting}) ExpectDrawn(*label);
    Save("brindle_side_menu.png");
    Click(*menu->btnClose);
    EXPECT_FALSE(menu->gameObject().activeSelf());

    // The battle page's advert button: the free-gold popup after its refresh.
    Click(*Lobby::instance->uiLobby->uiBattle->btnAD);
    Settle();
    UIFreeGold* freeGold = UIFreeGold::instance.get();
    ASSERT_TRUE(freeGold && freeGold->gameObject().activeSelf());
    ExpectDrawn(freeGold->txtTitle);
    ExpectDrawn(freeGold->txtDailyAdMissionReward);
    Save("brindle_free_gold.png");
    Click(*freeGold->btnClose);
    engine->RunFor(0.3f);
    EXPECT_FALSE(freeGold->gameObject().activeSelf());

    // The own details' face: the picture chooser; a cell clicked is the one marked and sent.
    GameData::myPhotoURL = "C001_C1";
    Click(*Lobby::instance->uiLobby->btnPlayer);
    Settle();
    UIPlayerInfo* player = UIPlayerInfo::instance;
    ASSERT_TRUE(player && player->gameObject().activeSelf());
    Click(*player->btnFace);
    Settle();
    UIProfile* chooser = UIProfile::instance.get();
    ASSERT_TRUE(chooser && chooser->gameObject().activeSelf());
    ExpectDrawn(chooser->textTitle);
    ExpectDrawn(chooser->textSelect);
    Click(*chooser->lstItem[4]->btnSelect);
    EXPECT_TRUE(chooser->lstItem[4]->imgCheck->activeSelf());
    // Looking at a second cell as well catches a chooser that marks every cell.
    EXPECT_FALSE(chooser->lstItem[0]->imgCheck->activeSelf());
    Save("brindle_profile.png");
    Click(*chooser->btnSelect);
    Settle();
    EXPECT_FALSE(chooser->gameObject().activeSelf()) << "closed once the server took the picture";
    // Exactly one request means that marking a cell sends nothing by itself; if it did, the select
    // button would bring the count to two.
    EXPECT_EQ(peer.Requests("ToS_CHANGE_PROFILE").size(), 1u);

    // The own name: the nickname popup with the current name in its field.
    GameData::nickNameChangeFlag = 1;
    // The player screen opened before the chooser is still used here, so the name button is
    // clicked without going back through the lobby.
    Click(*player->btnName);
    Settle();
    UINickName* nickName = UINickName::instance.get();
    ASSERT_TRUE(nickName && nickName->gameObject().activeSelf());
    ExpectDrawn(nickName->txtTitle);
    EXPECT_EQ(nickName->txtInput->text(), GameData::myNickname);
    Save("brindle_nickname.png");
    Click(*nickName->btnClose);
    engine->RunFor(0.3f);
    EXPECT_FALSE(nickName->gameObject().activeSelf());
}

}  // namespace
