/*
 * Shows the player among their friends ranked by trophies, with buttons to invite and to sign in
 * to Facebook. Open resets the view and asks the server for the user's details, while SendFriends
 * reports the friends added and removed. Its reply reaches OnCompleteFriendsRequest, which adds
 * the player's own entry, sorts, works out the places and has the scroll list ask OnUpdateItem for
 * each row. lstFriend and dicRank must therefore be complete before the list is filled. A finished
 * platform link opens the popup again, so everything is fetched anew. The builders at the end
 * create the widgets, and the methods check these for null before using them.
 */
#include "progression/UIFriends.h"

#include <algorithm>

#include "data/AudioManager.h"
#include "data/GameData.h"
#include "data/PlatformBridge.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "lobby/UILobby.h"
#include "net/web/WebServer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/AccountServices.h"
#include "ui/ProgressLayout.h"
#include "progression/ProgressLinks.h"
#include "progression/UIPlayerInfo.h"
#include "ui/RewardPopupLayout.h"
#include "ui/UISystemPopup.h"

namespace Brindle {

using namespace Platform;
using ProgressLayout::PlayClick;
using ProgressLayout::SetShown;

UIFriends* UIFriends::instance = nullptr;

namespace {

std::string Tagged(std::string_view id) { return TextDataManager::GetText(id, true); }

// Empty without a server object. No number turns into an empty text, so IsOwn then answers false
// for each row.
std::string OwnUserIdText() { return WebServer::instance ? WebServer::instance->userID() : std::string(); }


}  // namespace

// ---- UIFriendsItem ----

void UIFriendsItem::Awake() {
    ScrollItem::Awake();
    // The built positions are saved before SetData first moves a label. SetData works from them
    // and not from the current place, so a reused row can return to its two-line layout.
    if (auto* l = txtMyName.get()) posMyName = l->rectTransform()->anchoredPosition;
    if (auto* l = txtFriendName.get()) posFriendName = l->rectTransform()->anchoredPosition;
    if (auto* b = btnFace.get()) b->onClick.AddListener(Bind([this] { OnClickFace(); }));
}

bool UIFriendsItem::IsOwn() const { return std::to_string(mData.userId) == OwnUserIdText(); }

void UIFriendsItem::SetData(int ranking, const P_FriendData& data) {
    mData = data;
    if (auto* l = txtRank.get()) l->text = std::to_string(ranking);
    // An entry without a picture gets the face C001_C1.
    if (auto* f = uiFace.get()) f->SetData(data.userPic.empty() ? "C001_C1" : data.userPic, "", false);
    const bool own = IsOwn();
    // Fits the name into the label of the side about to be shown. The other label keeps its former
    // text, which stays unseen because its group is hidden.
    Util::ResizeNickName(own ? txtMyName.get() : txtFriendName.get(), data.nickName, nameWidthLimit);
    SetShown(objMy, own);
    SetShown(objFriend, !own);
    for (auto* l : {txtMyTeam.get(), txtFriendTeam.get()})
        if (l) l->text = data.guildName;
    if (auto* l = txtTrophy.get()) l->text = Util::GetCommaString(data.trophy);
    // A name without a team sits in the middle of the row.
    auto place = [&data](Label* label, Vector2 rest) {
        if (!label || !label->rectTransform()) return;
        // With a team the name returns to its built place, at y 16; without one it takes the same
        // x but NO_TEAM_NAME_Y.
        label->rectTransform()->anchoredPosition = data.guildName.empty() ? Vector2{rest.x, NO_TEAM_NAME_Y} : rest;
    };
    place(txtMyName.get(), posMyName);
    place(txtFriendName.get(), posFriendName);
}

// Opens the full player popup for the player's own row and the friend popup for the others. In
// both cases Open comes before the data is set.
void UIFriendsItem::OnClickFace() {
    PlayClick();
    if (IsOwn()) {
        if (UIPlayerInfo* info = UIPlayerInfo::Get()) {
            info->Open();
            if (GameData::myData) info->SetData(*GameData::myData, true);
            else info->SetDataMissing();
        }
        // Leaves even if the player popup could not be had, so the own entry is never shown as a
        // friend.
        return;
    }
    if (UIPlayerInfoFriend* info = UIPlayerInfoFriend::Get()) {
        info->Open();
        info->SetData(mData);
    }
}

// ---- UIFriends ----

UIFriends* UIFriends::Get() {
    static Ref<UIFriends> held;
    return LoadOnce(held, RESOURCE_PATH);
}

void UIFriends::Awake() {
    UIPopupBase::Awake();
    // The first popup to wake keeps the place; a further one does not replace it.
    if (!instance) instance = this;
    if (auto* b = btnFacebook.get()) b->onClick.AddListener(Bind([this] { OnClickFacebook(); }));
    for (auto* b : {btnInvite1.get(), btnInvite2.get()})
        if (b) b->onClick.AddListener(Bind([this] { OnClickInvite(); }));
}

void UIFriends::OnDestroy() {
    // Clears the pointer only if it is this object, so that destroying a second popup does not
    // unregister the first.
    if (instance == this) instance = nullptr;
}

void UIFriends::Open() {
    UIPopupBase::Open();
    UpdateText();
    // Neither the list nor the note for having no friends shows until the reply decides between
    // them. Without a server object both stay hidden.
    SetShown(objZeroFriends, false);
    SetShown(scrollDrag, false);
    RefreshPlatform();
    // The icon is placed once per popup, because PlaceFacebookIcon adds to the caption's x and a
    // second run would push it further right.
    if (!isTextPos) {
        isTextPos = true;
        StartRoutine("PlaceFacebookIcon", [this] { return PlaceFacebookIcon(); });
    }
    dicRank.clear();
    lstFriend.clear();
    if (WebServer* web = WebServer::instance)
        web->SendRequestUserDetail(Util::ParseLong(web->userID()), Bind([this] { OnCompletRequestUserDetail(); }));
}

Routine UIFriends::PlaceFacebookIcon() {
    // UpdateText has only just set the caption; waiting a frame lets the layout settle before its
    // width is measured.
    co_await NextFrame();
    Label* label = textFacebook.get();
    Image* icon = imgFacebookIcon.get();
    if (!label || !icon || !label->rectTransform() || !icon->rectTransform()) co_return;
    const float w = PlatformBridge::PreferredWidth(*label);
    const float iw = icon->rectTransform()->size().x;
    // Centres icon and caption as one group, with a gap of 5. For a caption 150 wide and an icon
    // 44 wide the group spans -97 to 97: the icon's centre goes to -97 + 22 - 5 = -80, and the
    // caption moves right by 22.
    icon->rectTransform()->anchoredPosition.x = (-w - iw) * 0.5f + iw * 0.5f - 5;
    label->rectTransform()->anchoredPosition.x += iw * 0.5f;
}

void UIFriends::UpdateText() {
    if (auto* l = textTitle.get()) l->text = Tagged("UI_FRIEND_TITLE");
    if (auto* l = textFacebook.get()) l->text = Tagged("UI_SETTING_CONTENT_1");
    for (auto* l : {textInvite1.get(), textInvite2.get()})
        if (l) l->text = Tagged("UI_FRIEND_INVITE_BTN_INVITE");
    if (auto* l = textFacebookGold.get()) l->text = Util::AddTagText("x200");
    for (auto* l : {textInvite1Gold.get(), textInvite2Gold.get()})
        if (l) l->text = Util::AddTagText("x300");
    if (auto* l = textZeroTitle.get()) l->text = Tagged("TEXT_MAIL_EVENT_INVITE_TITLE");
    if (auto* l = textZeroReward.get()) {
        // The same amount as the x300 on the invite buttons; change them together. The tag is
        // added after the number is filled in, hence the untagged GetText.
        const std::string args[] = {"300"};
        l->text = Util::AddTagText(TextDataManager::GetText("UI_COMMON_REWARD_N_GOLD", false, args));
    }
}

// Signed in, one wide invite button stands alone; signed out, the login button and a narrower
// invite button stand side by side.
void UIFriends::RefreshPlatform() {
    const bool facebook = ProgressLinks::Accounts().IsFaceBookLogin();
    SetShown(btnInvite2, facebook);
    SetShown(btnFacebook, !facebook);
    SetShown(btnInvite1, !facebook);
}

void UIFriends::SendFriends() {
    // Works out the added and deleted lists, so it has to come before they are read below.
    friendStorage.LoadLocalFriendAndMakeList();
    WebServer* web = WebServer::instance;
    if (!web) return;
    // Once the server has taken the friends added and removed, the social friend table is stored
    // as the new starting point, so that the same changes are not sent again at every opening.
    const bool changes = !friendStorage.lstAddFriend().empty() || !friendStorage.lstDeleteFriend().empty();
    // Sent even when both lists are empty, since the reply is what leads on to showing the
    // friends.
    web->SendFriendsRequest(friendStorage.lstAddFriend(), friendStorage.lstDeleteFriend(), Bind([this, changes] {
        if (changes) friendStorage.SaveFriendData();
        OnCompleteFriendsRequest();
    }));
}

// Needs its input sorted by trophies. Equal trophies share a place and the next place skips as
// many: 90, 80, 80, 70 gives 1, 2, 2, 4, because run grows to 2 over the tie and is then added to
// rank.
std::map<std::int64_t, std::int64_t> UIFriends::Ranks(const std::vector<P_FriendData>& sorted) {
    std::map<std::int64_t, std::int64_t> ranks;
    std::int64_t rank = 1, run = 1;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const std::int64_t id = sorted[i].userId;
        // An id that turns up twice keeps its first place; the repeat is logged.
        if (ranks.count(id)) {
            Log::Error("#UIFriends-OnCompleteFriendsRequest() 중복 " + std::to_string(id));
            continue;
        }
        ranks[id] = rank;
        if (i + 1 < sorted.size()) {
            if (sorted[i].trophy == sorted[i + 1].trophy) {
                ++run;
            } else {
                rank += run;
                run = 1;
            }
        }
    }
    return ranks;
}

void UIFriends::OnCompleteFriendsRequest() {
    const std::string me = OwnUserIdText();
    P_FriendData own;
    own.userId = Util::ParseLong(me);
    own.nickName = GameData::myNickname;
    own.userPic = GameData::myPhotoURL;
    own.trophy = GameData::trophy;
    own.country = GameData::myCountryCode;
    // Without statistics the entry keeps its default figures, and the ranking still works because
    // the trophies are set above.
    if (const auto& stats = GameData::playerStatsData) {
        own.rank = stats->rank;
        own.gameCnt = stats->gameCnt;
        own.winCnt = stats->winCnt;
        own.bestScore = stats->bestScore;
        own.averageScore = stats->averageScore;
        own.bestStraightWinCnt = stats->bestStraightWinCnt;
        own.StraightWinCnt = stats->StraightWinCnt;
    }
    if (!GameData::lstFriends) GameData::lstFriends.emplace();
    GameData::lstFriends->push_back(own);
    Log::Warning("OnCompleteFriendsRequest1 " + std::to_string(GameData::lstFriends->size()));
    // The own entry has just been added, so a size of 1 means there are no friends. The player's
    // row is then shown alone with rank 0, and the list stays hidden.
    if (GameData::lstFriends->size() == 1) {
        SetShown(objZeroFriends, true);
        if (UIFriendsItem* row = myData.get()) {
            P_FriendData shown;
            shown.userId = own.userId;
            shown.nickName = GameData::myNickname;
            shown.userPic = GameData::myPhotoURL;
            shown.trophy = GameData::trophy;
            row->SetData(0, shown);
        }
        return;
    }
    // A copy, so that sorting leaves the order in GameData as it was.
    lstFriend = *GameData::lstFriends;
    // The stable sort keeps equal trophies in their former order. The own entry was appended last,
    // so the player comes after friends with the same count, though with the same place number.
    std::stable_sort(lstFriend.begin(), lstFriend.end(),
                     [](const P_FriendData& a, const P_FriendData& b) { return a.trophy > b.trophy; });
    dicRank = Ranks(lstFriend);
    SetShown(scrollDrag, true);
    // Drops the pointers to the rows of the last filling before the new ones are collected.
    lstFriendsItem.clear();
    if (auto* list = scrollDrag.get())
        for (ScrollItem* row : list->SetItems(static_cast<int>(lstFriend.size()), [this](int k, ScrollItem* r) { OnUpdateItem(k, r); }))
            if (auto* item = dynamic_cast<UIFriendsItem*>(row)) lstFriendsItem.push_back(item);
}

void UIFriends::OnUpdateItem(int k, ScrollItem* row) {
    auto* item = dynamic_cast<UIFriendsItem*>(row);
    // An index outside the list is logged and the row left as it is, so no entry is read past the
    // end.
    if (!item || k < 0 || k >= static_cast<int>(lstFriend.size())) {
        Log::Error("초과 idx" + std::to_string(k) + " / " + std::to_string(lstFriend.size()));
        return;
    }
    const P_FriendData& data = lstFriend[static_cast<std::size_t>(k)];
    auto it = dicRank.find(data.userId);
    item->SetmIndex(k);
    // An id without a place is shown with rank 0.
    item->SetData(it == dicRank.end() ? 0 : static_cast<int>(it->second), data);
}

void UIFriends::OnClickInvite() {
    PlayClick();
    const std::string args[] = {GameData::myNickname, OwnUserIdText()};
    ProgressLinks::Accounts().Share(TextDataManager::GetText("TEXT_FRIEND_INVITEURL", false, args));
}

void UIFriends::OnClickFacebook() {
    PlayClick();
    ProgressAccounts& accounts = ProgressLinks::Accounts();
    if (accounts.IsFaceBookLogin()) return;
    // The login may finish after the popup is gone; the Ref then yields null and the result is
    // dropped.
    accounts.FacebookLogin([self = Ref<UIFriends>(this)](bool ok) {
        if (UIFriends* popup = self.get()) popup->OnCompleteFacebookLogin(ok);
    });
}

void UIFriends::OnCompleteFacebookLogin(bool success) {
    Log::Info(std::string("UIFriends-OnCompleteFacebookLogin(") + (success ? "True" : "False") + ")");
    if (!success) return;
    AddLinkPlatformData(0);
    const auto own = ProgressLinks::Accounts().GetMyPlatformData();
    // The nickname stays the same; the request is there to send the picture address with it. It
    // goes out only if the player's first account entry is of platform 0, the one just signed in.
    if (own && own->platformtype == 0)
        if (WebServer* web = WebServer::instance)
            web->SendRequestChangeNickName(GameData::myNickname, own->url, Bind([this] { OnCompleteChangeNickName(); }),
                                           nullptr);
}

// Accepted and refused links run the same handler, because a refusal signs the platform out on
// this device and the buttons have to follow that too.
void UIFriends::AddLinkPlatformData(int type) {
    Log::Info("UIFriends-AddLinkPlatformData(" + std::to_string(type) + ")");
    Ref<UIFriends> self(this);
    PlatformLinking::SendLink(
        type,
        [self] {
            if (UIFriends* p = self.get()) p->OnCompleteLoginPlatform(true);
        },
        [self] {
            if (UIFriends* p = self.get()) p->OnCompleteLoginPlatform(true);
        },
        [self] {
            // Again, now with the social friends: the friend store had not run before the login.
            if (UIFriends* p = self.get()) p->Open();
        });
}

// Signs out on this device and updates the buttons at once, without waiting for a reply.
void UIFriends::PlatformLogOut(int type) {
    Log::Info("UIFriends-PlatformLogOut(" + std::to_string(type) + ")");
    PlatformLinking::LocalUnlink(type);
    OnCompleteLoginPlatform(true);
}

void UIFriends::OnCompleteLoginPlatform(bool success) {
    Log::Info(std::string("UIFriends-OnCompleteLoginPlatform(") + (success ? "True" : "False") + ")");
    if (success) RefreshPlatform();
}

void UIFriends::OnCompleteChangeNickName() {
    Log::Info("UIFriends-OnCompleteChangeNickName()");
    // The new picture also belongs on the lobby's profile, if the lobby exists.
    if (UILobby* lobby = UILobby::instance.get()) lobby->RefreshProfile();
}

// ---- builders ----

namespace {

using namespace ProgressLayout;

}  // namespace

void UIFriendsItem::Build(GameObject& root) {
    RowRect(root, {620, 110});
    auto* row = root.AddComponent<UIFriendsItem>();
    GameObject& bg = AddPanel(root, "Body", {0, 0}, {610, 100}, kRowColor)->gameObject();
    row->txtRank = AddText(bg, "txtRank", {-270, 0}, {60, 60}, 30);
    GameObject* face = Engine::Get().Build("uiFace", UIFace::Build, &bg.transform());
    if (auto* rt = face->GetComponent<RectTransform>()) {
        rt->anchoredPosition = {-195, 0};
        rt->sizeDelta = {80, 80};
    }
    row->uiFace = face->GetComponent<UIFace>();
    // Adds a clear surface for taps only when the face builder brought no image, so a visible one
    // is not recoloured.
    if (!face->GetComponent<Image>()) face->AddComponent<Image>()->color = Color::clear();
    row->btnFace = face->AddComponent<Button>();
    GameObject* my = AddPlacedChild(bg, "objMy", {20, 0}, {300, 100});
    row->txtMyName = AddText(*my, "txtMyName", {0, 16}, {300, 40}, 26, kTabOnColor);
    row->txtMyTeam = AddText(*my, "txtMyTeam", {0, -22}, {300, 30}, 18);
    // Takes the same place as objMy, where the own name has a different colour; SetData shows one
    // of the two.
    GameObject* other = AddPlacedChild(bg, "objFriend", {20, 0}, {300, 100});
    row->txtFriendName = AddText(*other, "txtFriendName", {0, 16}, {300, 40}, 26);
    row->txtFriendTeam = AddText(*other, "txtFriendTeam", {0, -22}, {300, 30}, 18);
    row->objMy = my;
    row->objFriend = other;
    row->txtTrophy = AddText(bg, "txtTrophy", {230, 0}, {140, 40}, 26);
    row->imgNation = AddPanel(bg, "imgNation", {280, 30}, {36, 24}, Color::white());
}

void UIFriends::Build(GameObject& root) {
    Frame frame = BuildPopupFrame(root, {680, 1080});
    GameObject& panel = *frame.panel;
    auto* popup = root.AddComponent<UIFriends>();
    frame.BindTo(*popup);
    popup->textTitle = frame.title;
    popup->btnClose2 = frame.close;
    CaptionButton facebook = AddButton(panel, "btnFacebook", {-160, -455}, {300, 90}, {0.23f, 0.35f, 0.6f, 1}, 24);
    popup->btnFacebook = facebook.button;
    popup->textFacebook = facebook.label;
    popup->imgFacebookIcon = AddPanel(facebook.button->gameObject(), "imgIcon", {-110, 0}, {44, 44}, Color::white());
    popup->textFacebookGold = AddText(facebook.button->gameObject(), "textGold", {0, -34}, {200, 24}, 18, kTabOnColor);
    CaptionButton invite1 = AddButton(panel, "btnInvite1", {160, -455}, {300, 90}, kButtonColor, 24);
    popup->btnInvite1 = invite1.button;
    popup->textInvite1 = invite1.label;
    popup->textInvite1Gold = AddText(invite1.button->gameObject(), "textGold", {0, -34}, {200, 24}, 18, kTabOnColor);
    // Spans x -200 to 200 and would lie over both other buttons, which reach from -310 to -10 and
    // from 10 to 310. RefreshPlatform never shows it together with them.
    CaptionButton invite2 = AddButton(panel, "btnInvite2", {0, -455}, {400, 90}, kButtonColor, 24);
    popup->btnInvite2 = invite2.button;
    popup->textInvite2 = invite2.label;
    popup->textInvite2Gold = AddText(invite2.button->gameObject(), "textGold", {0, -34}, {200, 24}, 18, kTabOnColor);
    GameObject* zero = AddPlacedChild(panel, "objZeroFriends", {0, 80}, {640, 600});
    // Built by the same function as the list's rows, so SetData fills it in the same way.
    GameObject* own = Engine::Get().Build("myData", UIFriendsItem::Build, &zero->transform());
    if (auto* rt = own->GetComponent<RectTransform>()) rt->anchoredPosition = {0, 250};
    popup->myData = own->GetComponent<UIFriendsItem>();
    popup->textZeroTitle = AddText(*zero, "textZeroTitle", {0, 0}, {600, 50}, 28);
    popup->textZeroReward = AddText(*zero, "textZeroReward", {0, -60}, {600, 40}, 24, kTabOnColor);
    popup->objZeroFriends = zero;
    zero->SetActive(false);
    popup->scrollDrag = AddList(panel, "scrollDrag", {0, 20}, {640, 800}, UIFriendsItem::Build);
}

void UIFriends::RegisterTemplate(Resources& resources) { resources.RegisterTemplate(RESOURCE_PATH, Build); }

}  // namespace Brindle
