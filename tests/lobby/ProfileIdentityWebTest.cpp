// The nickname change and the picture choice against the loopback web stand-in: a refused name
// sends nothing and shows its dialog, an accepted one goes with the current picture, a web error
// restores the input; the chooser's list, marks and what its select sends.
#include "lobby/LobbyWebFixture.h"

#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/TextDataManager.h"
#include "lobby/ProfileIdentityFlow.h"
#include "net/web/records/WebRecords.h"

namespace Brindle::StartUpTesting {
namespace {

// The three callbacks stand in for the popup: dialogs, input and changed record what it would have
// been told to show.
class ProfileIdentityWebTest : public LobbyWebFixture {
protected:
    void SetUp() override {
        LobbyWebFixture::SetUp();
        change.showDialog = [this](const std::string& id) { dialogs.push_back(id); };
        change.setInput = [this](const std::string& text) { input = text; };
        change.onChanged = [this] { ++changed; };
        GameData::myNickname = "Oldname";
        GameData::myPhotoURL = "C002_C1";
        // The flag starts at 1 so that its drop to 0 after an accepted change can be seen.
        GameData::nickNameChangeFlag = 1;
        // The word is listed in lower case. The refused name below holds it in capitals and
        // between other letters, so the match ignores case and finds parts of a name.
        TextDataManager::invalidWords = std::vector<std::string>{"badword"};
    }
    // EXPECT_FALSE does not stop the function, so the empty list is handled again before back() is
    // called. A missing or unreadable request yields an empty record, and the caller's comparison
    // then fails.
    ToS_CHANGE_PROFILE LastChange() const {
        const auto requests = peer.Requests("ToS_CHANGE_PROFILE");
        EXPECT_FALSE(requests.empty());
        return requests.empty() ? ToS_CHANGE_PROFILE{} : WebJson::Parse<ToS_CHANGE_PROFILE>(requests.back().body).value_or(ToS_CHANGE_PROFILE{});
    }
    void Reply(const std::string& nickname, const std::string& userpic) {
        ToC_CHANGE_PROFILE reply;
        reply.nickname = nickname;
        reply.userpic = userpic;
        peer.SetReply("ToS_CHANGE_PROFILE", reply);
    }

    NickNameChange change;
    std::vector<std::string> dialogs;
    std::string input = "typed";
    int changed = 0;
};

TEST_F(ProfileIdentityWebTest, RefusedNamesSendNothingAndShowTheirDialog) {
    struct Case {
        std::string typed, dialog, input;
    };
    // Only the invalid names put the current nickname back into the input. Banned and too long
    // ones leave the typed text there for the player to correct.
    const Case cases[] = {
        {"xxBADWORDxxxxxxxxxxxxxxxxxxx", "UI_NICKNAME_CONTENT_2", "typed"},  // banned first, input stays
        {"two words", "UI_NICKNAME_CONTENT_3", "Oldname"},
        {"", "UI_NICKNAME_CONTENT_3", "Oldname"},
        {"<i>me</i>", "UI_NICKNAME_CONTENT_3", "Oldname"},
        {std::string(21, 'a'), "UI_NICKNAME_CONTENT_0", "typed"},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        input = "typed";
        // The same text is passed as typed and as displayed, so the rule against a differing
        // display cannot be what refuses the name.
        change.OnClickChange(c.typed, c.typed);
        EXPECT_EQ(dialogs, std::vector<std::string>{c.dialog}) << c.typed;
        EXPECT_EQ(input, c.input) << c.typed;
    }
    // The wait gives a request that was sent by mistake time to arrive before the list is checked
    // for being empty.
    Wait();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ProfileIdentityWebTest, AnAcceptedNameGoesWithTheCurrentPictureAndAnErrorRestoresTheInput) {
    Reply("Newname", "C002_C1");
    // Twenty one-unit letters are exactly the limit. The reply carries a different name, which
    // shows that the client stores the server's answer and not what was typed.
    change.OnClickChange(std::string(20, 'n'), std::string(20, 'n'));
    ASSERT_TRUE(RunUntil([this] { return changed == 1; }));
    EXPECT_EQ(LastChange().nickname, std::string(20, 'n'));
    EXPECT_EQ(LastChange().userpic, "C002_C1");
    EXPECT_EQ(GameData::myNickname, "Newname");
    EXPECT_EQ(GameData::nickNameChangeFlag, 0);
    EXPECT_TRUE(dialogs.empty());

    // The reply is damaged this time, so the change fails: the input goes back to the stored
    // "Newname" and onChanged is not called again.
    peer.ScheduleFault(Testing::WebFault::NoSeparator, "ToS_CHANGE_PROFILE");
    input = "Other";
    change.OnClickChange("Other", "Other");
    ASSERT_TRUE(RunUntil([this] { return input == "Newname"; }));
    EXPECT_EQ(changed, 1);
}

TEST_F(ProfileIdentityWebTest, TheChooserMarksTheCurrentPictureAndSendsTheChosenOne) {
    ProfilePictureChoice choice;
    choice.pictures = ProfilePictureList("https://pictures.example/me.png");
    // The list has 28 built-in pictures, with the platform photo placed in front of them when its
    // address is not empty.
    ASSERT_EQ(choice.pictures.size(), 29u);
    EXPECT_EQ(choice.pictures[0], "https://pictures.example/me.png");
    EXPECT_EQ(ProfilePictureList("").front(), "C001_C1");

    choice.Open("https://pictures.example/me.png");
    EXPECT_TRUE(choice.IsMarked(0)) << "the platform photo, first and marked";
    ProfilePictureChoice outside;
    outside.pictures = ProfilePictureList("");
    // Nothing was chosen before, so a picture outside the list leaves the index at -1. The same
    // case at the end of the test keeps 6, because there a choice already exists.
    outside.Open("Icon_X");
    EXPECT_EQ(outside.selectIndex, -1) << "no cell marked";
    EXPECT_FALSE(outside.OnClickSelect(nullptr)) << "nothing to send";

    Reply("Oldname", "C003_C2");
    // The platform photo takes cell 0 and moves the built-in pictures up by one, so cell 6 is
    // C003_C2 here. Without the photo that picture is cell 5.
    choice.OnClickProfile(6);
    EXPECT_TRUE(choice.IsMarked(6));
    EXPECT_FALSE(choice.IsMarked(0));
    int done = 0;
    ASSERT_TRUE(choice.OnClickSelect([&done] { ++done; }));
    ASSERT_TRUE(RunUntil([&done] { return done == 1; }));
    EXPECT_EQ(LastChange().userpic, "C003_C2");
    EXPECT_EQ(LastChange().nickname, "Oldname");
    EXPECT_EQ(GameData::myPhotoURL, "C003_C2");
    choice.Open("not listed");
    EXPECT_EQ(choice.selectIndex, 6) << "kept when the current picture is outside the list";
}

}  // namespace
}  // namespace Brindle::StartUpTesting
