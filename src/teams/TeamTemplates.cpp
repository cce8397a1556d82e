// The team screens' layouts on the 720 x 1280 reference canvas: the page with its three views, the
// team room, its row template with one cell of each kind, and the team toast. The package has no
// team art: panels are flat colours, marks and cards are the sprites the resources name.
#include "teams/TeamTemplates.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderData.h"
#include "teams/UILobbyTeam.h"
#include "teams/UILobbyTeamRoom.h"
#include "teams/UITeamChatItem.h"
#include "teams/UITeamCreate.h"
#include "teams/UILobbyTeamSearch.h"
#include "teams/UITeamProfile.h"
#include "teams/UITeamInfo.h"
#include "teams/UITeamMemberList.h"
#include "teams/UITeamRequest.h"
#include "teams/UITeamPlayerInfo.h"
#include "teams/UITeamNotiMessage.h"
#include "ui/RewardPopupLayout.h"
#include "ui/UIOutline.h"

namespace Brindle {

using namespace Platform;

namespace {

constexpr Color kPanel{0.16f, 0.2f, 0.4f, 1};
constexpr Color kInset{0.1f, 0.13f, 0.27f, 1};
constexpr Color kOwnBubble{0.98f, 0.86f, 0.45f, 1};
constexpr Color kBubble{0.93f, 0.94f, 1, 1};
constexpr Color kDarkText{0.12f, 0.13f, 0.2f, 1};
constexpr Color kSoftText{0.78f, 0.82f, 1, 1};
constexpr Color kButton{0.3f, 0.62f, 0.95f, 1};
constexpr Color kGreen{0.3f, 0.78f, 0.42f, 1};
constexpr Color kGray{0.45f, 0.47f, 0.55f, 1};
constexpr Color kGold{1, 0.82f, 0.3f, 1};
constexpr Color kRed{0.9f, 0.2f, 0.2f, 1};

// 690 of the canvas's 720 leaves a margin of 15 at each side.
constexpr float kWidth = 690;
// The header spans 415 - 100 = 315 to 515, and the list's top at 305 starts 10 below it. Changing
// the header's place or height means moving kListTop as well.
constexpr float kHeaderY = 415, kHeaderHeight = 200;
constexpr float kListTop = 305;
constexpr float kChatY = -426;

// The child fills its parent, so later changes to the parent's size carry over to it without new
// numbers here.
GameObject* Stretched(GameObject& parent, const char* name) {
    GameObject* o = parent.AddChild(name);
    o->AddComponent<RectTransform>()->SetStretch();
    return o;
}

// Touch is off unless asked for, so decorative panels let taps through to the button or list they
// are drawn over.
Image* Panel(GameObject& parent, const char* name, Vector2 at, Vector2 size, Color color, bool touch = false) {
    auto* image = AddPlacedChild(parent, name, at, size)->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = touch;
    return image;
}

Label* Text(GameObject& parent, const char* name, Vector2 at, Vector2 size, int fontSize, Color color = Color::white(),
            Label::Alignment alignment = Label::Alignment::MiddleCenter) {
    Label* label = AddPlacedLabel(parent, name, at, size, fontSize, color);
    label->alignment = alignment;
    return label;
}

// The parts of one button that callers still need after building: the button to wire up, the
// caption to fill in and the image as a parent for marks, dots and timers.
struct Captioned {
    Button* button;
    Label* caption;
    Image* image;
};

// The panel is both the look and the touch area, which is why it asks for touch. The caption fills
// the button but refuses touches, otherwise it would take the taps meant for the image beneath. It
// has no text yet: callers set a fixed sign or keep the label for the room to fill.
Captioned AddButton(GameObject& parent, const char* name, Vector2 at, Vector2 size, Color color, int fontSize = 28) {
    Image* image = Panel(parent, name, at, size, color, true);
    auto* button = image->gameObject().AddComponent<Button>();
    button->targetGraphic = image;
    GameObject* c = Stretched(image->gameObject(), "txtCaption");
    auto* caption = c->AddComponent<Label>();
    caption->fontSize = fontSize;
    caption->raycastTarget = false;
    c->AddComponent<UIOutline>();
    return {button, caption, image};
}

// UIFace::Build has to run first: it puts the RectTransform and the UIFace on the object, and both
// are fetched from it right after. Only place and size are set here, always as a square.
UIFace* Face(GameObject& parent, const char* name, Vector2 at, float size) {
    GameObject* o = parent.AddChild(name);
    UIFace::Build(*o);
    auto* rt = o->GetComponent<RectTransform>();
    rt->anchoredPosition = at;
    rt->sizeDelta = {size, size};
    return o->GetComponent<UIFace>();
}

// ---- cells ----

UITeamChat* ChatCell(GameObject& row, const char* name, bool own) {
    // One layout serves both sides of a conversation by mirroring x with `side`. An own line has
    // side 1: face at 290 on the right, time at -250 on the left, texts aligned right. For another
    // player's line the same numbers change sign, so a shift made here moves both kinds in
    // opposite directions.
    GameObject* cell = Stretched(row, name);
    auto* chat = cell->AddComponent<UITeamChat>();
    const float side = own ? 1.0f : -1.0f;
    chat->_face = Face(*cell, "_face", {side * 290, 14}, 88);
    const auto align = own ? Label::Alignment::MiddleRight : Label::Alignment::MiddleLeft;
    chat->_textNickname = Text(*cell, "_textNickname", {side * 60, 50}, {380, 34}, 24, kSoftText, align);
    chat->_textTime = Text(*cell, "_textTime", {-side * 250, 50}, {160, 30}, 20, kSoftText,
                           own ? Label::Alignment::MiddleLeft : Label::Alignment::MiddleRight);
    // The message text is a child of the bubble, so it moves and hides together with it. The
    // bubble is 530 wide and the text 500, which leaves 15 at either end.
    Image* bubble = Panel(*cell, "_imgBg", {side * 25, -18}, {530, 88}, own ? kOwnBubble : kBubble);
    chat->_imgBg = bubble;
    chat->_textDesc = Text(bubble->gameObject(), "_textDesc", {0, 0}, {500, 80}, 26, kDarkText, align);
    return chat;
}

// Member news has a single layout, without the mirroring of chat lines. Both member cells of a row
// are made by this function and differ only in name.
UITeamChatMember* MemberCell(GameObject& row, const char* name) {
    GameObject* cell = Stretched(row, name);
    auto* member = cell->AddComponent<UITeamChatMember>();
    Panel(*cell, "Back", {0, 0}, {kWidth - 20, 136}, kInset);
    member->_face = Face(*cell, "_face", {-290, 0}, 88);
    member->_textDesc = Text(*cell, "_textDesc", {10, 12}, {480, 80}, 26, Color::white(), Label::Alignment::MiddleLeft);
    member->_textTime = Text(*cell, "_textTime", {10, -46}, {480, 30}, 20, kSoftText, Label::Alignment::MiddleLeft);
    member->_imgMark = Panel(*cell, "_imgMark", {290, 0}, {76, 76}, Color::white());
    return member;
}

UITeamChatNotice* NoticeCell(GameObject& row) {
    GameObject* cell = Stretched(row, "_notice");
    auto* notice = cell->AddComponent<UITeamChatNotice>();
    Panel(*cell, "Back", {0, 0}, {560, 96}, {0.07f, 0.09f, 0.2f, 0.85f});
    notice->_textDesc = Text(*cell, "_textDesc", {0, 12}, {540, 50}, 24, kGold);
    notice->_textTime = Text(*cell, "_textTime", {0, -28}, {540, 28}, 18, kSoftText);
    return notice;
}

// Two faces of one button: the normal and the gray, each an image with its caption.
void Faces(GameObject& button, Ref<Image>& normal, Ref<Label>& normalText, Ref<Image>& gray, Ref<Label>& grayText,
           Color color) {
    // Both faces cover the same 170 x 76 area and both stay active here, with the gray one drawn
    // over the normal one until one of them is hidden. Neither takes touches, so taps reach the
    // clear image of the button that holds them.
    Image* n = Panel(button, "Normal", {0, 0}, {170, 76}, color);
    normal = n;
    normalText = Text(n->gameObject(), "Caption", {0, 0}, {160, 70}, 26);
    Image* g = Panel(button, "Gray", {0, 0}, {170, 76}, kGray);
    gray = g;
    grayText = Text(g->gameObject(), "Caption", {0, 0}, {160, 70}, 26, {0.85f, 0.85f, 0.88f, 1});
}

// The trigger starts a chain in which each state names its follower: Open, Turn, Booster, Card and
// back to Idle, 0.15 + 0.15 + 0.15 + 0.2 = 0.65 in all. Idle names no follower, so the card rests
// there until the trigger fires again. A renamed state must be renamed in the state that leads to
// it too.
std::shared_ptr<const AnimatorController> RevealController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle");
    controller->AddState("Open", {}, "Turn", 0.15f);
    controller->AddState("Turn", {}, "Booster", 0.15f);
    controller->AddState("Booster", {}, "Card", 0.15f);
    controller->AddState("Card", {}, "Idle", 0.2f);
    controller->AddTrigger("Open", "Open");
    return controller;
}

// The booster card is built in three parts: the card group at the left that the animator turns,
// the texts with the gauge in the middle, and the two buttons at the right. The component comes
// after the card group, and every part it works with is assigned to it by hand.
UITeamChatBooster* BoosterCell(GameObject& row) {
    GameObject* cell = Stretched(row, "_booster");
    Panel(*cell, "Back", {0, 0}, {kWidth - 20, 144}, kPanel);
    // Card, booster picture and effect share one group, and the animator sits on that group, so
    // the reveal can move them as one piece without touching the texts beside them.
    GameObject* cardGroup = AddPlacedChild(*cell, "_trBoosterReq", {-285, 0}, {100, 130});
    Image* card = Panel(*cardGroup, "_imgCard", {0, 0}, {96, 128}, Color::white());
    Image* booster = Panel(*cardGroup, "_imgBooster", {0, 4}, {76, 76}, Color::white());
    GameObject* effect = Stretched(*cardGroup, "_uiEffect");
    effect->AddComponent<EffectRenderer>();
    auto* uiEffect = effect->AddComponent<UIEffect>();
    // The effect starts hidden, so a freshly made row shows none until something switches it on.
    effect->SetActive(false);
    auto* animator = cardGroup->AddComponent<Animator>();
    animator->controller = RevealController();

    auto* b = cell->AddComponent<UITeamChatBooster>();
    b->_trBoosterReq = cardGroup->GetComponent<RectTransform>();
    b->_imgCard = card;
    b->_imgBooster = booster;
    b->_uiEffect = uiEffect;
    b->_boosterAnimator = animator;
    b->_textNickName = Text(*cell, "_textNickName", {-70, 50}, {300, 34}, 26, kGold, Label::Alignment::MiddleLeft);
    b->_textTitle = Text(*cell, "_textTitle", {-70, 14}, {300, 34}, 24, Color::white(), Label::Alignment::MiddleLeft);
    b->_textSub = Text(*cell, "_textSub", {-70, -20}, {300, 30}, 20, kSoftText, Label::Alignment::MiddleLeft);
    Panel(*cell, "GaugeBack", {-90, -52}, {260, 18}, kInset);
    // With the pivot at its left end the gauge's x means its left edge. The back is centred at -90
    // and 260 wide, so its left edge is -90 - 130 = -220, and a full gauge covers the back
    // exactly. Moving or resizing one of the two needs the same sum again.
    Image* gauge = Panel(*cell, "_imgGauge", {-220, -52}, {260, 18}, kGreen);
    gauge->rectTransform()->pivot = {0, 0.5f};  // grows to the right from the gauge's left end
    b->_imgGauge = gauge;
    b->_textCount = Text(*cell, "_textCount", {75, -52}, {80, 30}, 22);

    // The button's own image is clear and exists to take the taps; what the player sees are the
    // two faces added to it. Help and receive stand on the same spot, with receive drawn over help
    // while both are active, so a bound card should show one of them.
    Image* help = Panel(*cell, "_btnHelp", {240, -6}, {170, 76}, Color::clear(), true);
    b->_btnHelp = help->gameObject().AddComponent<Button>();
    b->_btnHelp->targetGraphic = help;
    Faces(help->gameObject(), b->_imgBtnHelpBg, b->_textBtnHelp, b->_imgBtnHelpBgGray, b->_textBtnHelpGray, kButton);
    Image* receive = Panel(*cell, "_btnReceive", {240, -6}, {170, 76}, Color::clear(), true);
    b->_btnReceive = receive->gameObject().AddComponent<Button>();
    b->_btnReceive->targetGraphic = receive;
    Faces(receive->gameObject(), b->_imgBtnReceiveBg, b->_textBtnReceive, b->_imgBtnReceiveBgGray,
          b->_textBtnReceiveGray, kGreen);
    Image* bubble = Panel(*cell, "_objBubble", {240, 52}, {150, 36}, kGold);
    b->_objBubble = &bubble->gameObject();
    bubble->gameObject().SetActive(false);  // a help-able card shows it; the requester's leaves it as it was
    b->_textGoldCnt = Text(bubble->gameObject(), "_textGoldCnt", {0, 0}, {140, 32}, 22, kDarkText);
    return b;
}

}  // namespace

// The list is a fixed window that clips its rows, with a content object inside it that does the
// scrolling. Place and row template vary by caller, while width and height are the same for all
// lists made here.
Scrolldrag_TeamLobby* BuildTeamList(GameObject& parent, const char* name, Vector2 at,
                                    const std::function<void(GameObject&)>& rowBuilder) {
    GameObject* listObj = AddPlacedChild(parent, name, at, {kWidth, Scrolldrag_TeamLobby::kViewHeight});
    // The clip rectangle is given as corner and size around the list's centre, so its corner lies
    // half a width and half a height back: x runs from -345 to 345.
    listObj->AddComponent<RenderClip>()->rect = {-kWidth / 2, -Scrolldrag_TeamLobby::kViewHeight / 2, kWidth,
                                                  Scrolldrag_TeamLobby::kViewHeight};
    GameObject* contentObj = listObj->AddChild("content");
    auto* content = contentObj->AddComponent<RectTransform>();
    // Anchor and pivot both lie at the top centre, so the content hangs from the window's top edge
    // and grows downward when it gets taller. With a centred pivot, added rows would push the
    // first one out above the window.
    content->anchorMin = content->anchorMax = {0.5f, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {kWidth, Scrolldrag_TeamLobby::kViewHeight};
    auto* list = listObj->AddComponent<Scrolldrag_TeamLobby>();
    list->content = content;
    // Without a builder the list keeps no row template, and the caller has to provide one before
    // rows can be copied.
    if (rowBuilder) {
        // Made by a builder, so that the list can copy it for every row.
        GameObject* row = Engine::Get().Build("scrollItem", rowBuilder, &listObj->transform());
        // The template is hidden so that it does not appear as a row of its own. The builder must
        // put a component derived from ScrollItem on the object, since that is what the list looks
        // up next.
        row->SetActive(false);
        list->scrollItem = row->GetComponent<ScrollItem>();
    }
    return list;
}

// The panel is the field's touch area and target graphic. Text and placeholder fill the same
// rectangle, 30 narrower and 10 lower than the panel, so typed text appears exactly where the
// placeholder stood.
TeamInputField BuildTeamInputField(GameObject& parent, const char* name, Vector2 at, Vector2 size, int fontSize) {
    Image* back = Panel(parent, name, at, size, kBubble, true);
    auto* field = back->gameObject().AddComponent<InputField>();
    field->targetGraphic = back;
    Label* text = Text(back->gameObject(), "Text", {0, 0}, {size.x - 30, size.y - 10}, fontSize, kDarkText,
                       Label::Alignment::MiddleLeft);
    Label* placeholder = Text(back->gameObject(), "Placeholder", {0, 0}, {size.x - 30, size.y - 10}, fontSize, kGray,
                              Label::Alignment::MiddleLeft);
    field->textComponent = text;
    field->placeholder = placeholder;
    return {field, text, placeholder};
}

// A row carries one cell of every kind and is reused for any entry by showing the fitting cell, so
// nothing has to be built while scrolling. Like the list's content it hangs from the top centre,
// so its y is measured down from the top of the content.
void UITeamChatItem::Build(GameObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {kWidth, Scrolldrag_TeamLobby::kRowHeight};
    auto* item = root.AddComponent<UITeamChatItem>();
    item->mRectTrm = rt;
    // Index 0 is the player's own line on the right, index 1 another player's on the left; code
    // that picks a chat cell relies on this order.
    item->_chat[0] = ChatCell(root, "_chat0", true);
    item->_chat[1] = ChatCell(root, "_chat1", false);
    item->_member[0] = MemberCell(root, "_member0");
    item->_member[1] = MemberCell(root, "_member1");
    item->_notice = NoticeCell(root);
    item->_booster = BoosterCell(root);
    // The cells stay active here so that each wakes with its row (the card takes its gauge's full
    // width then); the first binding hides all but one.
}

// Objects are made first, in drawing order, and the room component is added at the end and given
// its parts. A widget added here stays unknown to the room until it is also assigned in that last
// block.
UILobbyTeamRoom* UILobbyTeamRoom::Build(GameObject& parent) {
    GameObject* root = Stretched(parent, "_teamRoom");
    // The list first: the header and the chat button, drawn later, take the touches over rows that
    // scroll beneath them.
    Scrolldrag_TeamLobby* list =
        BuildTeamList(*root, "scrollDrag_TeamLobby", {0, kListTop - Scrolldrag_TeamLobby::kViewHeight / 2},
                  [](GameObject& row) { UITeamChatItem::Build(row); });
    // The empty-list text is a sibling of the list, not a row in it, so it neither scrolls nor
    // gets clipped. It stands 300 below the list's top, at y = 5.
    Label* noList = Text(*root, "_textNoList", {0, kListTop - 300}, {600, 80}, 28, kSoftText);

    Image* header = Panel(*root, "Header", {0, kHeaderY}, {kWidth, kHeaderHeight}, kPanel);
    GameObject& h = header->gameObject();
    // The button behind the mark is 124 square and the mark 110, so a frame of 7 stays visible
    // around it. The mark is a separate image, which lets its sprite change without touching the
    // button's own graphic.
    Captioned mark = AddButton(h, "_btnTeamMark", {-280, 20}, {124, 124}, kInset);
    Image* markImage = Panel(mark.image->gameObject(), "_imgTeamMark", {0, 0}, {110, 110}, Color::white());
    Label* name = Text(h, "_textTeamName", {-40, 62}, {300, 44}, 32, Color::white(), Label::Alignment::MiddleLeft);
    Panel(h, "TrophyIcon", {-175, 12}, {28, 28}, kGold);
    Label* trophies = Text(h, "_textTeamTrophyCnt", {-30, 12}, {250, 36}, 26, kGold, Label::Alignment::MiddleLeft);
    Panel(h, "OnlineIcon", {-175, -36}, {24, 24}, kGreen);
    Label* online = Text(h, "_textTeamCnt", {-30, -36}, {250, 36}, 26, kSoftText, Label::Alignment::MiddleLeft);
    // This button fits under the mark: the mark's button ends at 20 - 62 = -42 and this one starts
    // at -70 + 22 = -48, a gap of 6.
    Captioned info = AddButton(h, "_btnTeamInfo", {-280, -70}, {124, 44}, kButton, 26);
    info.caption->text = "i";
    Captioned members = AddButton(h, "_btnTeamMember", {115, 50}, {96, 60}, kButton, 34);
    members.caption->text = "\u2261";
    Captioned apply = AddButton(h, "_btnApply", {115, -30}, {96, 60}, kButton, 34);
    apply.caption->text = "+";
    // As a child of the apply button the dot follows it, sitting near its upper right corner. It
    // starts hidden until the room has reason to show it.
    Image* redot = Panel(apply.image->gameObject(), "imgRedot", {40, 24}, {24, 24}, kRed);
    redot->gameObject().SetActive(false);
    Captioned request = AddButton(h, "_btnRequest", {255, 30}, {160, 96}, kGreen, 24);
    // The cool-time button has the place and size of the request button and is drawn over it, so
    // the two are meant to take turns. Keep their rectangles equal, or the button will seem to
    // jump when they change.
    Captioned coolTime = AddButton(h, "_btnRequestCoolTime", {255, 30}, {160, 96}, kGray, 22);
    // The caption moves up by 18 to make room for the countdown, which sits 22 below the middle of
    // the same button.
    coolTime.caption->transform().rectTransform()->anchoredPosition = {0, 18};
    GameObject* leftTimer = AddPlacedChild(coolTime.image->gameObject(), "uiLeftTimer", {0, -22}, {150, 40});
    auto* leftTimerLabel = leftTimer->AddComponent<Label>();
    leftTimerLabel->fontSize = 26;
    // The countdown lies on the button, so its label must refuse touches or it would take taps
    // from the button.
    leftTimerLabel->raycastTarget = false;
    auto* requestTimer = leftTimer->AddComponent<UITimerTeam>();
    // The timer writes into the label it is given here, which sits on the timer's own object;
    // hiding that object hides the text as well.
    requestTimer->txtTime = leftTimerLabel;
    Label* helps = Text(h, "_textHelpCnt", {255, -55}, {200, 36}, 22, kSoftText);
    // Help count and help countdown occupy the same 200 x 36 rectangle, so showing both at once
    // would print one text over the other.
    GameObject* helpTimer = AddPlacedChild(h, "uiBoosterLeftTimer", {255, -55}, {200, 36});
    auto* helpTimerLabel = helpTimer->AddComponent<Label>();
    helpTimerLabel->fontSize = 24;
    helpTimerLabel->color = kSoftText;
    helpTimerLabel->raycastTarget = false;
    auto* helpCountdown = helpTimer->AddComponent<UITimerTeam>();
    helpCountdown->txtTime = helpTimerLabel;

    Captioned chat = AddButton(*root, "_btnChat", {0, kChatY}, {640, 88}, kButton, 30);
    // The input field covers exactly the chat button's rectangle and starts inactive, so the
    // button is what shows and takes taps at first.
    GameObject* input = AddPlacedChild(*root, "_editorInputField", {0, kChatY}, {640, 88});
    input->AddComponent<InputField>();
    input->SetActive(false);

    auto* room = root->AddComponent<UILobbyTeamRoom>();
    room->scrollDrag_TeamLobby = list;
    room->_textNoList = noList;
    room->_imgTeamMark = markImage;
    room->_btnTeamMark = mark.button;
    room->_textTeamName = name;
    room->_textTeamTrophyCnt = trophies;
    room->_textTeamCnt = online;
    room->_btnTeamInfo = info.button;
    room->_btnTeamMember = members.button;
    room->_btnApply = apply.button;
    room->imgRedot = redot;
    room->_btnRequest = request.button;
    room->_textRequest = request.caption;
    room->_btnRequestCoolTime = coolTime.button;
    room->_textCoolTimeRequest = coolTime.caption;
    room->uiLeftTimer = requestTimer;
    room->_textHelpCnt = helps;
    room->uiBoosterLeftTimer = helpCountdown;
    room->_btnChat = chat.button;
    room->_textChat = chat.caption;
    room->_editorInputField = input;
    return room;
}

// The page object itself becomes the root and receives the UILobbyTeam component; no extra level
// is added. The three views lie over each other and are all left active, and
// UILobbyTeam::OpenProcess hides them on the first opening before it picks one.
UILobbyTeam* UILobbyTeam::Build(GameObject& page) {
    GameObject* root = &page;

    GameObject* unlockObj = Stretched(*root, "_teamUnlock");
    auto* unlock = unlockObj->AddComponent<UILobbyTeamUnlock>();
    Panel(*unlockObj, "Back", {0, 40}, {640, 700}, kPanel);
    // A half-transparent black copy of the title, 3 to the right and 3 below the gold one, serves
    // as its shadow. It must be made first to be drawn behind, and both labels need the same text.
    unlock->_textTeamBack = Text(*unlockObj, "_textTeamBack", {3, 287}, {600, 70}, 46, {0, 0, 0, 0.5f});
    unlock->_textTeamFront = Text(*unlockObj, "_textTeamFront", {0, 290}, {600, 70}, 46, kGold);
    unlock->_textTeamDesc1 = Text(*unlockObj, "_textTeamDesc1", {0, 170}, {580, 110}, 28);
    unlock->_textTeamDesc2 = Text(*unlockObj, "_textTeamDesc2", {0, 40}, {580, 110}, 26, kSoftText);
    Panel(*unlockObj, "TrophyIcon", {-60, -110}, {44, 44}, kGold);
    unlock->_textTeamTrophyCount = Text(*unlockObj, "_textTeamTrophyCount", {30, -110}, {160, 56}, 40, kGold);
    unlock->_textTeamUnlock = Text(*unlockObj, "_textTeamUnlock", {0, -200}, {400, 50}, 30);
    GameObject* effect = AddPlacedChild(*unlockObj, "effUnlockTeam", {0, -110}, {260, 100});
    effect->AddComponent<EffectRenderer>()->loop = true;
    // The looping effect waits inactive; OpenProcess switches it on partway through the unlock
    // animation.
    effect->SetActive(false);
    unlock->effUnlockTeam = effect;

    UILobbyTeamSearch* search = UILobbyTeamSearch::Build(*root);

    UILobbyTeamRoom* room = UILobbyTeamRoom::Build(*root);

    auto* team = root->AddComponent<UILobbyTeam>();
    team->_teamUnlock = unlock;
    team->_teamSearch = search;
    team->_teamRoom = room;
    return team;
}

// Must run before a popup is first asked for: GetTeamPopup loads by the same RESOURCE_PATH, and
// without a template there it logs an error and returns null. Three classes have their Build
// paired with a path here, the others register themselves, so a new popup needs a line here either
// way.
void RegisterTeamTemplates(Resources& resources) {
    resources.RegisterTemplate(UITeamNotiMessage::RESOURCE_PATH, UITeamNotiMessage::Build);
    resources.RegisterTemplate(UITeamCreate::RESOURCE_PATH, UITeamCreate::Build);
    resources.RegisterTemplate(UITeamProfile::RESOURCE_PATH, UITeamProfile::Build);
    UITeamInfo::RegisterTemplate(resources);
    UITeamMemberList::RegisterTemplate(resources);
    UITeamRequest::RegisterTemplate(resources);
    UITeamPlayerInfo::RegisterTemplate(resources);
}

}  // namespace Brindle
