// The player's own picture and name from the player details against the loopback web stand-in, by
// taps: the chooser's grid, marks and choice, the nickname popup's input, refusals and change; and
// the photo view on the photo cache.
#include "lobby/LobbyWebFixture.h"

#include <chrono>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/PhotoDownloadManager.h"
#include "data/TextDataManager.h"
#include "app/services/OrvaneManager.h"
#include "main/ClientWiring.h"
#include "support/FakePlatformAccount.h"
#include "support/FakeSocialLogin.h"
#include "lobby/UINickName.h"
#include "lobby/UIPhotoDownloader.h"
#include "lobby/UIProfile.h"
#include "net/web/records/WebRecords.h"
#include "progression/UIPlayerInfo.h"

namespace Brindle::StartUpTesting {
namespace {

// Nothing answers at this address, so the tests compare the address itself and do not depend on a
// picture being loaded.
constexpr const char* kPlatformPhoto = "https://127.0.0.1:1/u/me/picture";

// The same rules as in the plain flow are driven here through real taps, so the screens' wiring is
// tested with them: button to popup, popup to request, and reply back to each face and name on
// show.
class ProfileScreensTest : public LobbyWebFixture {
protected:
    void SetUp() override {
        LobbyWebFixture::SetUp();
        GameData::myNickname = "Oldname";
        GameData::myPhotoURL = "C002_C1";
        TextDataManager::invalidWords = std::vector<std::string>{"badword"};
    }
    // The own details from the lobby's face.
    UIPlayerInfo* OpenDetails() {
        Tap(UILobby::instance->btnPlayer.get());
        UIPlayerInfo* info = UIPlayerInfo::instance;
        // This is an EXPECT because an ASSERT can only be used in a function that returns nothing.
        EXPECT_TRUE(info && Shown(info));
        engine.RunFor(0.35f);
        return info;
    }
    void Reply(const std::string& nickname, const std::string& userpic) {
        ToC_CHANGE_PROFILE reply;
        reply.nickname = nickname;
        reply.userpic = userpic;
        peer.SetReply("ToS_CHANGE_PROFILE", reply);
    }
    // The requests come in the order they were sent. One with an unreadable body still takes its
    // place as an empty record, so the count stays true.
    std::vector<ToS_CHANGE_PROFILE> Changes() const {
        std::vector<ToS_CHANGE_PROFILE> out;
        for (const auto& r : peer.Requests("ToS_CHANGE_PROFILE"))
            out.push_back(WebJson::Parse<ToS_CHANGE_PROFILE>(r.body).value_or(ToS_CHANGE_PROFILE{}));
        return out;
    }
    // All marked cells are collected, so an old mark left beside the new one would fail the
    // comparison too.
    static std::vector<int> Marked(const UIProfile& chooser) {
        std::vector<int> out;
        for (std::size_t i = 0; i < chooser.lstItem.size(); ++i)
            if (chooser.lstItem[i]->imgCheck->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
};

TEST_F(ProfileScreensTest, TheChooserMarksTheCurrentPictureAndSendsTheTappedOne) {
    UIPlayerInfo* info = OpenDetails();
    Tap(info->btnFace.get());
    UIProfile* chooser = UIProfile::instance.get();
    ASSERT_TRUE(chooser && Shown(chooser));
    engine.RunFor(0.35f);
    // No platform picture is set up in this test, so the list holds just the 28 built-in ones and
    // index 6 is C503_C1.
    ASSERT_EQ(chooser->lstItem.size(), 28u);
    EXPECT_EQ(chooser->lstProfileName()[6], "C503_C1");
    EXPECT_EQ(Marked(*chooser), std::vector<int>{2}) << "C002_C1, the current picture";
    EXPECT_EQ(chooser->lstItem[6]->imgPhotoBG->color, UIFace::GetBGColor("C503_C1")) << "each cell shows its face";

    // A tap on a cell only moves the mark. The request goes out with the chooser's select button,
    // which is why exactly one is counted afterwards.
    Tap(chooser->lstItem[6]->btnSelect.get());
    EXPECT_EQ(Marked(*chooser), std::vector<int>{6});
    Reply("Oldname", "C503_C1");
    Tap(chooser->btnSelect.get());
    // The picture changes when the reply is taken in, so waiting for this value also waits for the
    // web round trip.
    ASSERT_TRUE(RunUntil([] { return GameData::myPhotoURL == "C503_C1"; }));
    ASSERT_EQ(Changes().size(), 1u);
    EXPECT_EQ(Changes()[0].userpic, "C503_C1");
    EXPECT_EQ(Changes()[0].nickname, "Oldname");
    engine.RunFor(0.3f);
    EXPECT_FALSE(Shown(chooser));
    EXPECT_EQ(info->uiFace->imgPhotoBG->color, UIFace::GetBGColor("C503_C1")) << "the details show the new face";
    EXPECT_EQ(UILobby::instance->uiFace->imgPhotoBG->color, UIFace::GetBGColor("C503_C1")) << "and so does the lobby";

    // A current picture outside the list marks no cell; the last choice is kept for the select.
    GameData::myPhotoURL = "Icon_X";
    Tap(info->btnFace.get());
    engine.RunFor(0.35f);
    EXPECT_TRUE(Marked(*chooser).empty());
    // No cell is marked, yet the chooser still holds index 6 from the first visit. The select
    // therefore sends C503_C1 again, not the unlisted current picture.
    Tap(chooser->btnSelect.get());
    ASSERT_TRUE(RunUntil([this] { return Changes().size() == 2; }));
    EXPECT_EQ(Changes()[1].userpic, "C503_C1");
}

TEST_F(ProfileScreensTest, APlatformPictureComesFirstAndIsMarkedWhenItIsTheCurrentOne) {
    // The player logged in on a platform whose account has a picture.
    Testing::FakePlatformAccount account;
    account.own = ProgressAccounts::OwnEntry{0, "me", kPlatformPhoto};
    // The account is installed before the chooser opens, so its picture is known when the list is
    // made.
    account.Install();
    GameData::myPhotoURL = kPlatformPhoto;
    UIPlayerInfo* info = OpenDetails();
    Tap(info->btnFace.get());
    UIProfile* chooser = UIProfile::instance.get();
    ASSERT_TRUE(chooser && Shown(chooser));
    // The 28 built-in pictures and the account's own one in front.
    ASSERT_EQ(chooser->lstItem.size(), 29u);
    EXPECT_EQ(chooser->lstProfileName().front(), kPlatformPhoto);
    EXPECT_EQ(Marked(*chooser), std::vector<int>{0});
    // The cell holds its photo view through a base type, so the cast shows that the grid was given
    // the view that can download.
    auto* photo = dynamic_cast<UIPhotoDownloader*>(chooser->lstItem[0]->uiPhoto.get());
    ASSERT_NE(photo, nullptr) << "the grid's faces fetch photos through the photo view";
    EXPECT_EQ(photo->Url(), kPlatformPhoto);
}

TEST_F(ProfileScreensTest, TheNicknamePopupJudgesTheTypedNameAndSendsAnAcceptedOne) {
    GameData::nickNameChangeFlag = 1;
    UIPlayerInfo* info = OpenDetails();
    Tap(info->btnName.get());
    UINickName* popup = UINickName::instance.get();
    ASSERT_TRUE(popup && Shown(popup));
    engine.RunFor(0.35f);
    Platform::InputField* input = popup->txtInput.get();
    // The popup starts with the current nickname in the input, not empty.
    EXPECT_EQ(input->text(), "Oldname");

    struct Case {
        std::string typed;
        const char* dialog;
        std::string inputAfter;
    };
    // After a banned or too long name the input keeps the text. After an invalid one it shows the
    // current nickname again.
    const Case cases[] = {
        {"xxBADWORDxxxxxxxxxxxxxxxxxxx", "UI_NICKNAME_CONTENT_2", "xxBADWORDxxxxxxxxxxxxxxxxxxx"},
        {"two words", "UI_NICKNAME_CONTENT_3", "Oldname"},
        {"<b>Bold</b>", "UI_NICKNAME_CONTENT_3", "Oldname"},
        {std::string(21, 'a'), "UI_NICKNAME_CONTENT_0", std::string(21, 'a')},
    };
    for (const Case& c : cases) {
        Tap(input);
        // The field still holds the text the row before left in it, and TypeText adds to that, so
        // it is emptied first.
        input->SetText("");
        input->TypeText(c.typed);
        // For "<b>Bold</b>" the label must show the tags themselves. Read as markup they would
        // vanish from the plain text and the player would not see why the name is refused.
        EXPECT_EQ(input->textComponent->PlainText(), c.typed) << "shown as typed, never as markup";
        Tap(popup->btnChange.get());
        ASSERT_TRUE(DialogOpen()) << c.typed;
        EXPECT_EQ(DialogText(), TextDataManager::GetText(c.dialog, false)) << c.typed;
        EXPECT_EQ(input->text(), c.inputAfter) << c.typed;
        // The dialog is closed before the next row, so that row's DialogOpen cannot be satisfied
        // by this one.
        TapDialog();
        engine.RunFor(0.3f);
    }
    // This is checked before the accepted name is sent, so the single request counted below
    // belongs to that name alone.
    EXPECT_TRUE(Changes().empty());

    Reply("Newname", "C002_C1");
    Tap(input);
    input->SetText("");
    input->TypeText("Newname");
    Tap(popup->btnChange.get());
    ASSERT_TRUE(RunUntil([] { return GameData::myNickname == "Newname"; }));
    ASSERT_EQ(Changes().size(), 1u);
    EXPECT_EQ(Changes()[0].nickname, "Newname");
    EXPECT_EQ(Changes()[0].userpic, "C002_C1");
    EXPECT_EQ(GameData::nickNameChangeFlag, 0);
    engine.RunFor(0.3f);
    EXPECT_FALSE(Shown(popup));
    // The name is searched for inside the label, so other text around it does not matter.
    EXPECT_NE(info->txtName->PlainText().find("Newname"), std::string::npos);
}

// The photo view on the photo cache alone: what it shows and whom it tells.
class PhotoViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        photos = engine.CreateObject("PhotoDownloadManager")->AddComponent<PhotoDownloadManager>();
        engine.Frame();
        // The cache key is made from the last two parts of the address: ".../7/picture" is found
        // under "7_picture". With the picture already stored, Init finishes at once and needs no
        // download. Its sides differ, 30 by 20, so swapped width and height would show.
        photos->photoDatabase["7_picture"] = std::make_shared<const Texture2D>(Texture2D(30, 20));
        view = engine.CreateObject("uiPhoto");
        view->AddComponent<Platform::RectTransform>();
        view->AddComponent<Platform::Image>();
        downloader = view->AddComponent<UIPhotoDownloader>();
    }
    Platform::Vector2 Size() const { return view->GetComponent<Platform::RectTransform>()->sizeDelta; }

    Testing::TestEngine engine;
    // The engine owns the objects behind these pointers. Once a test destroys view, neither view
    // nor downloader may be used again.
    PhotoDownloadManager* photos = nullptr;
    Platform::GameObject* view = nullptr;
    UIPhotoDownloader* downloader = nullptr;
    int completes = 0, errors = 0;
};

TEST_F(PhotoViewTest, ThePictureIsShownAtItsOwnOrAFixedSizeAndFailuresAreReported) {
    auto done = [this] { ++completes; };
    auto failed = [this] { ++errors; };
    // Without a given size the view takes the picture's own, 30 by 20.
    downloader->Init("https://cdn.example/7/picture", done, failed);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Size().x, 30);
    EXPECT_EQ(Size().y, 20);
    EXPECT_TRUE(view->activeSelf());

    // The same cached picture is now forced to 64 by 48, and the success callback runs again for
    // it.
    downloader->Init("https://cdn.example/7/picture", 64, 48, done, failed, false);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(Size().x, 64);
    EXPECT_EQ(Size().y, 48);

    for (const char* url : {"", "http://cdn.example/7/picture"}) downloader->Init(url, done, failed);
    EXPECT_EQ(errors, 2) << "an empty or plain-http address";
    EXPECT_EQ(completes, 2);

    // A missing picture is reported through the failure callback of the last Init, which is why
    // the count goes from 2 to 3.
    downloader->InitFacePicture(nullptr);
    EXPECT_EQ(errors, 3);
    EXPECT_FALSE(view->activeSelf()) << "hidden when no picture can be shown";
}

TEST_F(PhotoViewTest, ASocialPictureIsAskedForByItsNumericId) {
    // The client's account layer, wired as the client wires it, asks the social login's graph.
    Testing::FakeSocialLogin social;
    social.Install();
    engine.CreateObject("OrvaneManager")->AddComponent<OrvaneManager>();
    // The wiring comes after the fake login and the manager are in place, and before the first
    // request for a picture.
    Client::WireServices();
    auto done = [this] { ++completes; };
    auto failed = [this] { ++errors; };
    // An empty id, one with letters, a negative one and 2^64, which is one more than an unsigned
    // 64-bit number can hold. They fail before the graph is asked.
    for (const char* id : {"", "12ab", "-5", "18446744073709551616"}) downloader->InitFacebookFace(id, 50, 50, done, failed, false);
    EXPECT_EQ(errors, 4);
    EXPECT_TRUE(social.graph.empty());

    // 2^64 - 1 is the largest id that fits and is passed on unchanged.
    downloader->InitFacebookFace("18446744073709551615", 50, 50, done, failed, false);
    ASSERT_EQ(social.Paths(), std::vector<std::string>{"18446744073709551615/picture?type=large"});
    // The answer is an 8 by 8 picture, so the width of 50 comes from the requested size.
    social.Answer(0, Texture2D(8, 8).EncodeToPNG());
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Size().x, 50);
}

TEST_F(PhotoViewTest, AViewDestroyedBeforeItsPictureArrivesCallsNobody) {
    // Nothing listens there: the download fails once the view is gone.
    ASSERT_TRUE(downloader->InitFace("https://127.0.0.1:1/8/picture", 58, 58, nullptr, [this] { ++errors; }, false));
    // The view goes away while its download is still under way, so the later failure has no view
    // left to report to.
    engine.Destroy(view);
    // The download has to end before the count means anything: zero errors would also be seen
    // while it is still waiting. The manager sits on its own object and outlives the view.
    ASSERT_TRUE(engine.FramesUntil([&] { return photos->downloadObjects.empty(); }, "the download's end"));
    EXPECT_EQ(errors, 0);
}

}  // namespace
}  // namespace Brindle::StartUpTesting
