/*
 * Builds the in-game display as a tree of widgets and passes the match's calls on to them. The
 * constructor creates, wires and places the widgets, OnFirstShown binds the buttons, and Init sets
 * the start of a match from GamePlayData. Later calls are mostly thin forwards that test their
 * widget first, so a missing one makes the call a no-op. Skills are the exception: a button has a
 * copy drawn above the dark covers, and showing, using and hiding a skill work on both. Callbacks
 * that capture this object are cleared in its destructor.
 */
#include "match/InGameWidgets.h"

#include <algorithm>
#include <string>

#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "data/Util.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/MatchStartUp.h"
#include "match/MatchTutorial.h"
#include "match/UIGame.h"
#include "match/UIGameLooks.h"
#include "match/UIGameModeInfoPopup.h"
#include "net/socket/MatchServerLink.h"
#include "net/socket/SocketManager.h"
#include "net/web/MatchWebLink.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Input.h"

namespace Brindle {

using Platform::GameObject;
using Platform::Vector2;

namespace {
// Side 0 is the local player and side 1 the opponent, and a turn number uses the same values. The
// per-side arrays hold two entries, so an index handed in from outside has to pass this check
// before it reaches them.
bool ValidSide(int side) { return side == 0 || side == 1; }
// Slots count from 0 here, although the widget names and the skill number given to SetUseSkill
// count from 1.
bool ValidSlot(int slot) { return slot == 0 || slot == 1; }

// The one skill that gets a flow of its own: it needs a piece to be picked, so the display
// darkens, shows a panel and, on the local turn, raises the button until HideSkillInfo puts it
// back.
constexpr const char* HAMMER = "SK001";
constexpr float CANVAS_WIDTH = 720, CANVAS_HEIGHT = 1280;

// For pictures that only decorate: with raycastTarget off, a touch goes through to whatever lies
// behind. A picture that has to be pressed must switch it on again, as the faces of the corner
// buttons do.
Platform::Image* AddImage(GameObject& parent, const char* name, Vector2 size, Vector2 anchor = {0, 0}) {
    GameObject* object = parent.AddChild(name);
    auto* rect = object->AddComponent<Platform::RectTransform>();
    rect->sizeDelta = size;
    rect->anchoredPosition = anchor;
    auto* image = object->AddComponent<Platform::Image>();
    image->raycastTarget = false;
    return image;
}

// Without its theme's art a background part stays clear and a bar a dark band.
constexpr Platform::Color kNoArt = Platform::Color::clear(), kNoBarArt{0, 0, 0, 0.35f};

// The colour is chosen before the sprite is moved out of the parameter; after the move the test
// would find it empty and treat every picture as missing. White leaves the art in its own colours.
void SetThemeSprite(Platform::Image& image, std::shared_ptr<const Platform::Sprite> sprite, Platform::Color withoutArt) {
    image.color = sprite ? Platform::Color::white() : withoutArt;
    image.sprite = std::move(sprite);
}

// Canvas positions (origin at the canvas centre, y up). The board sits in world space between y of
// about +180 and -490 on the 720 x 1280 canvas. Each side has a row panel: the local side's fills
// the bottom band (skill buttons, name and score, gauge over its moves, the use-booster button),
// the opponent's the top band above the clock, mirrored. Above it the mode panel, and on top the
// round flags between the emoticon and option buttons.
struct Place {
    const char* widget;  // a path under the display's root
    Vector2 at;
};
// The row centres fit the panels into the space the board leaves. The local panel is 144 high
// around -565, so it spans -637 to -493, between the canvas edge at -640 and the board. The
// opponent's, 134 high around 345, spans 278 to 412, above the clock at 222.
constexpr float kMyRowY = -565, kEnemyRowY = 345, kNameWidth = 160;
constexpr Vector2 kMyPanelSize{712, 144}, kEnemyPanelSize{712, 134};
// Layout looks these up by path, so a name here has to match the one its widget was created with;
// one that isn't found is skipped without notice. Rows are offsets from the row centre: MyBooster
// lands at -565 + 25 = -540 and MyMoves at -565 - 35 = -600. The sides mirror in x, as with skill
// 1 at -315 and 315.
constexpr Place kLayout[] = {
    {"btnEmoticon", {-320, 600}},
    {"UIRoundFlags", {0, 600}},
    {"btnOption", {320, 600}},
    {"UIGameMode_InGame", {0, 505}},
    {"imgEnemyPanel", {0, kEnemyRowY}},
    {"EnemySkill_1", {315, kEnemyRowY}},
    {"EnemySkill_2", {237, kEnemyRowY}},
    {"txtEnemyName", {110, kEnemyRowY + 45}},
    {"UIGameScore/EnemyScore", {110, kEnemyRowY + 5}},
    {"EnemyBooster", {-21, kEnemyRowY + 25}},
    {"UIGameMove/EnemyMoves", {-150, kEnemyRowY - 35}},  // its icons run rightwards
    {"EnemySlowNetwork", {-300, kEnemyRowY}},
    {"UIGameTimer", {0, 222}},
    {"imgMyPanel", {0, kMyRowY}},
    {"MySkill_1", {-315, kMyRowY}},
    {"MySkill_2", {-237, kMyRowY}},
    {"txtMyName", {-110, kMyRowY + 45}},
    {"UIGameScore/MyScore", {-110, kMyRowY + 5}},
    {"MyBooster", {95, kMyRowY + 25}},
    {"UIGameMove/MyMoves", {150, kMyRowY - 35}},  // its icons run leftwards
    {"UIGameUseBooster", {272, kMyRowY}},
    {"MySlowNetwork", {272, kMyRowY}},
    {"UIGameNotMyTurn", {0, -380}},
};

// An object with a rect is placed relative to its anchor, a plain one by its local position, which
// also sets its depth to 0.
void PlaceAt(GameObject& object, Vector2 at) {
    if (auto* rect = object.transform().rectTransform()) rect->anchoredPosition = at;
    else object.transform().SetLocalPosition({at.x, at.y, 0});
}
}  // namespace

// Creation order matters twice. Later siblings are drawn over earlier ones, so the background
// comes first and the covers precede the copies and notices shown above them. Widgets that are
// handed others also need those to exist: the use-booster area takes the local gauge, the turn
// banner both gauges, the character panel the names and network icons. Layout comes last because
// it searches the finished tree.
InGameWidgets::InGameWidgets(GameObject& parent) : parent_(&parent) {
    GameObject* root = parent.AddChild("InGameWidgets");
    root->AddComponent<Platform::RectTransform>()->SetStretch();

    // The background, behind everything else.
    imgBackground = AddImage(*root, "imgBackground", {CANVAS_WIDTH, 320}, {0, CANVAS_HEIGHT / 2 - 160});
    // Each theme cover fills one half of the canvas: 640 high around +320 spans 0 to 640, its
    // partner 0 to -640, and the two meet at the centre line.
    imgBackgroundThemeCoverTop = AddImage(*root, "imgBackgroundThemeCoverTop", {CANVAS_WIDTH, 640}, {0, 320});
    imgBackgroundThemeCoverBottom = AddImage(*root, "imgBackgroundThemeCoverBottom", {CANVAS_WIDTH, 640}, {0, -320});
    // Left and right parts are half the canvas width, 360, centred at -180 and +180, so they touch
    // at x = 0 without overlapping.
    imgBackgroundFront_Left = AddImage(*root, "imgBackgroundFront_Left", {CANVAS_WIDTH / 2, 120}, {-CANVAS_WIDTH / 4, -580});
    imgBackgroundFront_Right = AddImage(*root, "imgBackgroundFront_Right", {CANVAS_WIDTH / 2, 120}, {CANVAS_WIDTH / 4, -580});
    imgTheme_TopBarLeft = AddImage(*root, "imgTheme_TopBarLeft", {CANVAS_WIDTH / 2, 90}, {-CANVAS_WIDTH / 4, 595});
    imgTheme_TopBarRight = AddImage(*root, "imgTheme_TopBarRight", {CANVAS_WIDTH / 2, 90}, {CANVAS_WIDTH / 4, 595});
    // The covers stay invisible until ChangeBackground gives them the theme's colours.
    for (auto* cover : {imgBackgroundThemeCoverTop.get(), imgBackgroundThemeCoverBottom.get()}) cover->color = Platform::Color::clear();
    for (auto* part : {imgBackground.get(), imgBackgroundFront_Left.get(), imgBackgroundFront_Right.get()}) part->color = kNoArt;
    GameObject* body = root->AddChild("bottomBody");
    bottomBody = body->AddComponent<Platform::RectTransform>();
    // Anchored along the whole bottom edge, so a width of 0 in sizeDelta means as wide as the
    // parent. The pivot at the bottom makes a change of height grow upwards, which SetResolution
    // relies on when it enlarges the bar.
    bottomBody->SetAnchors({0, 0}, {1, 0});
    bottomBody->pivot = {0.5f, 0};
    bottomBody->sizeDelta = {0, 102};
    imgTheme_BottomBar = AddImage(*body, "imgTheme_BottomBar", {0, 102});
    imgTheme_BottomBar->rectTransform()->SetAnchors({0, 0}, {1, 0});
    imgTheme_BottomBar->rectTransform()->pivot = {0.5f, 0};
    for (auto* bar : {imgTheme_TopBarLeft.get(), imgTheme_TopBarRight.get(), imgTheme_BottomBar.get()}) bar->color = kNoBarArt;

    // Each side's panel behind its widgets, with a name in place of the players' panel.
    for (int side = 0; side < 2; ++side) {
        const bool my = side == 0;
        panels[side] = UIGameLooks::AddPanel(*root, my ? "imgMyPanel" : "imgEnemyPanel", my ? kMyPanelSize : kEnemyPanelSize,
                                             UIGameLooks::Shaded(UIGameLooks::SideColor(side), 0.4f, 0.85f));
        GameObject* name = root->AddChild(my ? "txtMyName" : "txtEnemyName");
        names[side] = name->AddComponent<Platform::Label>();
        names[side]->fontSize = 24;
    }
    score = UIGameScore::Create(*root);
    timer = UIGameTimer::Create(*root);
    boosterGauges = {UIGameBoosterButton::Create(*root, "MyBooster"), UIGameBoosterButton::Create(*root, "EnemyBooster")};
    useBooster = UIGameUseBooster::Create(*root);
    // The use-booster area and the local gauge know each other: the area reads the gauge, and the
    // gauge gets the area's animator. The opponent's gauge has no such partner.
    useBooster->myGauge = boosterGauges[0];
    // The widgets hang in the scene tree and can outlive this object. A callback that captures
    // this, here or further down, therefore needs a matching line in the destructor that clears
    // it.
    useBooster->playSound = [this](const std::string& name) { PlaySound(name); };
    boosterGauges[0]->animatorMyBooster = useBooster->animatorMyBooster;
    for (int side = 0; side < 2; ++side) {
        for (int slot = 0; slot < 2; ++slot) {
            // Slot 0 becomes MySkill_1 and slot 1 MySkill_2, the names kLayout uses.
            const std::string name = std::string(side == 0 ? "MySkill_" : "EnemySkill_") + std::to_string(slot + 1);
            skillButtons[side][slot] = UIGameSkillButton::Create(*root, name);
        }
    }
    roundFlags = UIRoundFlags::Create(*root);
    moves = UIGameMove::Create(*root);
    modePanel = UIGameMode_InGame::Create(*root);
    // Holds pointers to the members to fill, so that one loop can create both corner buttons and
    // still store each button and icon in its own field.
    struct Corner {
        const char* name;
        Platform::Ref<Platform::Button>* button;
        Platform::Ref<Platform::Image>* icon;
        const char* iconPath;
    };
    for (const Corner& c : {Corner{"btnEmoticon", &btnEmoticon, &imgEmoticonIcon, "UIResources/UIGame/icon_emoticon"},
                            Corner{"btnOption", &btnOption, &imgOptionIcon, "UIResources/UIGame/icon_option"}}) {
        Platform::Image* face = UIGameLooks::AddPanel(*root, c.name, {64, 64}, {0.35f, 0.4f, 0.55f, 0.8f});
        // The face is what the button is pressed through, so it has to receive touches.
        face->raycastTarget = true;
        *c.button = face->gameObject().AddComponent<Platform::Button>();
        (*c.button)->targetGraphic = face;
        *c.icon = UIGameLooks::AddIcon(face->gameObject(), "imgIcon", {46, 46}, c.iconPath);
    }
    slowNetworkIcons = {root->AddChild("MySlowNetwork"), root->AddChild("EnemySlowNetwork")};
    for (auto& icon : slowNetworkIcons) icon->SetActive(false);

    // The covers, the skill panels and the copies above the covers, then what shows over them.
    imgCoverTop = AddImage(*root, "imgCoverTop", {CANVAS_WIDTH, 460}, {0, 410});
    // The covers leave the board open between them: this one, 150 high around -565, spans -640 to
    // -490, and the top one, 460 high around 410, spans 180 to 640.
    imgCoverBottom = AddImage(*root, "imgCoverBottom", {CANVAS_WIDTH, 150}, {0, -565});
    for (auto* cover : {imgCoverTop.get(), imgCoverBottom.get()}) {
        cover->color = Platform::Color::black();
        cover->gameObject().SetActive(false);
    }
    // Three levels are switched separately: objSkillInfo for a skill of either kind, the hammer
    // panel inside it only for the hammer, and below that the local or the opponent's version.
    // Switching off an outer level hides what is inside whatever the inner switches say.
    objSkillInfo = root->AddChild("objSkillInfo");
    objSkillInfo_Hammer = objSkillInfo->AddChild("objSkillInfo_Hammer");
    objSkillInfo_Hammer_My = objSkillInfo_Hammer->AddChild("objSkillInfo_Hammer_My");
    objSkillInfo_Hammer_Enemy = objSkillInfo_Hammer->AddChild("objSkillInfo_Hammer_Enemy");
    GameObject* caption = objSkillInfo_Hammer_My->AddChild("txtSkillInfo");
    // Over the covered bottom band, right of the raised hammer button.
    UIGameLooks::Sized(*caption, {560, 40}, {40, -512});
    txtSkillInfo = caption->AddComponent<Platform::Label>();
    objSkillInfo->SetActive(false);
    objSkillBtnUpperRoot = root->AddChild("objSkillBtnUpperRoot");
    boosterCharacter = UIGameBoosterCharacter::Create(*root);
    turnChange = UITurnChange::Create(*root);
    turnChange->boosterGauges = boosterGauges;
    timeUp = UIGameTimeUp::Create(*root);
    notMyTurn = UIGameNotMyTurn::Create(*root);
    notMyTurn->playSound = [this](const std::string& name) { PlaySound(name); };
    compliment = UIGameCompliment::Create(*root);
    topLayer = UIGameTopLayer::Create(*root);
    characterInfo = UIGameCharacterInfo::Create(*root, {names[0].get(), names[1].get()},
                                                {slowNetworkIcons[0].get(), slowNetworkIcons[1].get()});
    uiGameChatBox = {UIGameChatBox::Create(*root, "uiGameChatBoxMy", false, {-170, -400}),
                     UIGameChatBox::Create(*root, "uiGameChatBoxEnemy", true, {170, 260})};

    // The mode explanation and the result screen sit on the canvas itself, over the whole display.
    modePanel->infoPopup = UIGameModeInfoPopup_InGame::Create(parent);
    // The opening is created only a few lines further down. IsOpeningShowing tests for it, so a
    // question asked before then is answered with false.
    modePanel->isOpeningShown = [this] { return IsOpeningShowing(); };
    modePanel->playSound = [this](const std::string& name) { PlaySound(name); };
    uiOpening = UIGameOpening::Create(parent);
    // The opening gets functions instead of values because the names and skill icons are filled in
    // by Init, after this constructor has ended; it has to read them at the moment it needs them.
    // The arrays list the local side first: skill buttons come as local 1, local 2, opponent 1,
    // opponent 2.
    auto& sources = uiOpening->sources;
    sources.skillButtons = [this] {
        return std::array<UIGameSkillButton*, 4>{skillButtons[0][0].get(), skillButtons[0][1].get(), skillButtons[1][0].get(),
                                                 skillButtons[1][1].get()};
    };
    sources.boosterIcons = [this] {
        // A missing gauge gives a null entry and a missing label an empty name, so the positions
        // in the arrays keep their meaning and the reader has to test the pointers.
        auto icon = [this](int side) { return boosterGauges[side] ? boosterGauges[side]->imgBoosterIcon.get() : nullptr; };
        return std::array<Platform::Image*, 2>{icon(0), icon(1)};
    };
    sources.names = [this] {
        return std::array<std::string, 2>{names[0] ? names[0]->text : std::string(), names[1] ? names[1]->text : std::string()};
    };
    sources.playSound = [this](const std::string& name) { PlaySound(name); };
    // The side isn't decided here: the match's UIGame picks it, and without a running match no
    // badge is shown.
    sources.showFirstBadge = [] {
        if (GamePlay* play = GamePlay::instance) play->uiGame->ShowFirstBadge();
    };
    uiGameChat = UIGameChat::Create(parent);
    uiGameOption = UIGameOption::Create(parent);
    uiGameOption->turnOnTopUILayer = [this] { TurnOnTopUILayer(); };
    uiGameOption->turnOffTopUILayer = [this] { TurnOffTopUILayer(); };
    uiGameResult = UIGameResult::Create(parent);
    uiGameReview = UIGameReview::Create(parent);
    uiTutorialFinger = UITutorialFinger::Create(parent, "uiTutorialFinger", {0, 0});
    // Needed only to convert board points for the tutorial finger. It stays null if the parent
    // carries no canvas, and SetTutorialFingerWorldXY then uses the point unconverted.
    canvas_ = parent.GetComponent<Platform::Canvas>();
    // The result screen reaches the network and the tutorial only through these functions. Links
    // are looked up when a function is called, not now, because they can come and go during a
    // match; without a link the request is dropped, and a completion callback passed with it is
    // not run here.
    auto& services = uiGameResult->services;
    services.playSound = [this](const std::string& name) { PlaySound(name); };
    services.isTutorial = [] { return MatchTutorial::Get().IsTutorialing(); };
    services.setTutorialStep = [](int step) { MatchTutorial::Get().SaveTutorialStep(static_cast<TUTORIAL_STEP>(step)); };
    services.screenAspectRatio = [] { return ScreenAspectRatio(); };
    // Answers whether there is a link to the match server; SocketManager itself is not consulted.
    services.hasSocketManager = [] { return MatchServerLink::current() != nullptr; };
    services.sendReviewPopup = [](std::function<void()> onComplete) {
        if (auto* web = MatchWebLink::current()) web->SendReviewPopup(std::move(onComplete));
    };
    services.openReview = [this](std::function<void()> onClickClose) {
        if (uiGameReview) uiGameReview->Open(std::move(onClickClose));
    };
    // The exit message goes out before the link closes, one frame later.
    services.requestExitGame = [] {
        if (auto* link = MatchServerLink::current()) link->RequestExitGame();
    };
    services.gameSocketDestroy = [] {
        if (auto* link = MatchServerLink::current()) link->GameSocketDestroyAfterSending();
    };
    services.commSocketDestroy = [] {
        if (SocketManager* sockets = SocketManager::instance) sockets->CommSocketDestory();
    };
    services.sendAd = [](int type, std::function<void()> onComplete) {
        if (auto* web = MatchWebLink::current()) web->SendAd(type, std::move(onComplete));
    };
    // Sends the emotion to the other player and shows it on the local one. For example,
    // front_emotion_curious goes out as number 102 and then plays on side 0. A name outside the
    // table sends nothing, and neither does a match without a server link, but the local figure
    // still gets the animation.
    services.sendEmotion = [this](const std::string& emotion) {
        static constexpr std::pair<const char*, int> kNumbers[] = {{"front_emotion_happy", 100}, {"front_emotion_confusion", 101},
                                                                   {"front_emotion_curious", 102}, {"front_emotion_special", 103}};
        for (auto [name, number] : kNumbers)
            if (auto* link = MatchServerLink::current(); emotion == name && link) link->SendGameEmotion(number);
        StartEmotion(0, emotion);
    };
    Layout();
}

// Clears the callbacks that point back at this object, since a widget that is still alive could
// otherwise call into freed memory. The other result services capture nothing and can stay. A new
// callback that captures this in the constructor has to be added here too.
InGameWidgets::~InGameWidgets() {
    if (auto* notice = notMyTurn.get()) notice->playSound = nullptr;
    if (auto* area = useBooster.get()) area->playSound = nullptr;
    if (auto* opening = uiOpening.get()) opening->sources = {};
    if (auto* option = uiGameOption.get()) option->turnOnTopUILayer = option->turnOffTopUILayer = nullptr;
    if (auto* panel = modePanel.get()) {
        panel->isOpeningShown = nullptr;
        panel->playSound = nullptr;
    }
    if (auto* result = uiGameResult.get()) {
        result->services.playSound = result->services.sendEmotion = nullptr;
        result->services.openReview = nullptr;
    }
}

// The display's root isn't kept in a field; it is found as the parent of bottomBody, so that
// object has to remain a direct child of the root. Without it nothing is moved.
void InGameWidgets::Layout() {
    GameObject* root = bottomBody ? bottomBody->gameObject().parent() : nullptr;
    if (!root) return;
    for (const Place& p : kLayout) {
        if (Platform::Transform* t = root->transform().Find(p.widget)) PlaceAt(t->gameObject(), p.at);
    }
}

// Has to run after the icons are set and the skill button copies are made, which is why Init calls
// it last: the copies are new each time and would otherwise miss the side's colours.
void InGameWidgets::DressSides() {
    using namespace UIGameLooks;
    for (int side = 0; side < 2; ++side) {
        const Platform::Color own = SideColor(side);
        if (UIGameBoosterButton* gauge = boosterGauges[side].get()) {
            if (gauge->imgBoosterCard) Dress(*gauge->imgBoosterCard, Faded(own, 0.45f));
            if (gauge->imgBoosterIcon) Dress(*gauge->imgBoosterIcon, Faded(Platform::Color::white(), 0.5f));
            if (gauge->imgBoosterGauge) gauge->imgBoosterGauge->color = own;
        }
        // Originals and copies get the same look, because a copy stands exactly over its original
        // while its skill acts and a difference would show as a jump.
        for (auto* set : {&skillButtons[side], &skillButtonCopies[side]}) {
            for (auto& ref : *set) {
                UIGameSkillButton* button = ref.get();
                if (!button) continue;
                if (button->imgBackground_On) button->imgBackground_On->color = own;
                if (button->imgIcon_On) Dress(*button->imgIcon_On, Faded(Platform::Color::white(), 0.6f));
                if (button->imgIcon_Off) Dress(*button->imgIcon_Off, Faded(Platform::Color::white(), 0.25f));
            }
        }
    }
    // Only the local side has a use-booster area, so it stands outside the loop over the sides.
    if (UIGameUseBooster* area = useBooster.get()) {
        if (area->imgBoosterCard) Dress(*area->imgBoosterCard, kPanel);
        if (area->imgBoosterIcon) Dress(*area->imgBoosterIcon, Faded(Platform::Color::white(), 0.5f));
    }
}

// The match's moves per turn as its board's mode gives them: the display is set up before the
// controller takes them over.
int InGameWidgets::MovesOfRunningMode() {
    const GamePlay* play = GamePlay::instance;
    // Three sources in order of preference: the mode data of the running board, the controller's
    // own maximum when the board or its mode data isn't there yet, and 2 when no match is running.
    const auto* engine = play && play->gameBoard ? play->gameBoard->coreLogic() : nullptr;
    if (engine && engine->gameModeData) return engine->gameModeData->move;
    return play ? play->maxTurnEnergy : 2;
}

float InGameWidgets::ScreenAspectRatio() { return MatchStartUp::ScreenAspectRatio(); }

// Grows the background with the height of the screen. At 1.78 the bracket is 0 and the height 320;
// at 2.0 it is about 0.124, which gives 0.124 * 555 + 320, about 389. Wider screens would come out
// lower and are held at 320.
float InGameWidgets::BackgroundHeight(float aspect) { return std::max(320.0f, (aspect / 1.78f - 1) * 555 + 320); }

// Can be called more than once: the layout and the hiding are repeated, the button binding is not.
void InGameWidgets::OnFirstShown(UIGame& ui) {
    SetResolution();
    for (auto& cover : {imgCoverTop, imgCoverBottom})
        if (cover) cover->gameObject().SetActive(false);
    // A second round of listeners would run each handler twice per press. The flag also means that
    // the buttons stay bound to the ui of the first call. The opponent's skill buttons get no
    // listener.
    if (!buttonsBound_) {
        buttonsBound_ = true;
        if (btnEmoticon) btnEmoticon->onClick.AddListener(ui.Bind([&ui] { ui.OnClickEmoticon(); }));
        if (btnOption) btnOption->onClick.AddListener(ui.Bind([&ui] { ui.OnClickOption(); }));
        if (auto* skill = skillButtons[0][0].get()) skill->AddListener(ui.Bind([&ui] { ui.OnClickSkillButton_My_1(); }));
        if (auto* skill = skillButtons[0][1].get()) skill->AddListener(ui.Bind([&ui] { ui.OnClickSkillButton_My_2(); }));
        if (useBooster && useBooster->btnUseBooster)
            useBooster->btnUseBooster->onClick.AddListener(ui.Bind([&ui] { ui.OnClickMyBooster(); }));
    }
    if (uiGameResult) uiGameResult->gameObject().SetActive(false);
    if (notMyTurn) notMyTurn->Hide();
    if (timeUp) timeUp->Hide();
    if (timer) timer->SetUp();
    if (useBooster && useBooster->txtUseBooster) useBooster->txtUseBooster->text = UIGame::GetText("UI_GAME_BTN_BOOSTER_READY");
}

// Resets the widgets for a new match, so the ready values in GamePlayData must be filled in
// before. The order counts towards the end: InitSkill makes the button copies, and DressSides then
// colours them together with the originals.
void InGameWidgets::Init() {
    if (timer) timer->AllEffectsOff();
    if (moves) moves->Init(MovesOfRunningMode());
    if (score) score->Init();
    if (modePanel) modePanel->Init();
    if (boosterGauges[0]) boosterGauges[0]->Init(GamePlayData::readyBoosterID, true);
    if (boosterGauges[1]) boosterGauges[1]->Init(GamePlayData::readyEnemyBoosterID, false);
    if (useBooster) useBooster->Init(GamePlayData::readyBoosterID);
    if (boosterCharacter) boosterCharacter->Hide();
    InitSkill();
    if (compliment) compliment->Hide();
    if (notMyTurn) notMyTurn->Hide();
    if (timeUp) timeUp->Hide();
    // The turn banner carries a row of round flags of its own. Both rows get the same number of
    // rounds and the same starting round, or the banner would disagree with the display.
    for (auto* flags : {roundFlags.get(), turnChange ? turnChange->roundFlags.get() : nullptr}) {
        if (!flags) continue;
        flags->SetLastRound(GamePlayData::readyGameTurnCount);
        flags->SetRound(0);
    }
    // Only the tutorial's first step starts without gauges and skill buttons. The state is written
    // in both cases, so a match after that step gets back what the step had hidden.
    const bool hidden = MatchTutorial::Get().IsTutorialStep(TUTORIAL_STEP::STEP_1_LOBBY);
    for (auto& gauge : boosterGauges)
        if (gauge) gauge->gameObject().SetActive(!hidden);
    for (auto& side : skillButtons)
        for (auto& button : side)
            if (button) button->gameObject().SetActive(!hidden);
    if (uiOpening) uiOpening->Hide();
    if (uiGameChat) uiGameChat->Close();
    if (uiGameOption) uiGameOption->Close();
    // Without a web login there is no nickname of ours; the opponent's comes from the match setup
    // (the bot game draws one).
    const bool loggedIn = MatchWebLink::current() != nullptr;
    const std::string& enemy = GamePlayData::readyEnemyNickName;
    // A match without a login shows the name its scene gave the player (the offline match: the
    // device's last account), else the placeholder.
    const std::string myName = loggedIn || !GameData::myNickname.empty() ? GameData::myNickname : std::string("PlayerPlayerPlayerPlayerPlayer");
    // The placeholder needs both conditions, no login and no name. With a login an empty name is
    // shown as empty.
    const std::string enemyName = loggedIn || !enemy.empty() ? enemy : std::string("EnemyEnemyEnemyEnemyEnemyEnemy");
    if (UIGameCharacterInfo* info = characterInfo.get()) {
        info->Init();
        info->SetPlayerName(myName, enemyName);
        info->SetPlayerNation(GameData::myCountryCode, GamePlayData::readyEnemyCountryCode);
        info->SetPlayerPhoto();
        info->SetCharacter();
        for (auto* figure : {&info->uiCharacter, &info->uiCharacterEnemy})
            if (figure->glyph) figure->glyph->text.clear();
    } else {
        // Without the character panel the names go straight into their labels, fitted to a width
        // of 160.
        Util::ResizeNickName(names[0].get(), myName, kNameWidth);
        Util::ResizeNickName(names[1].get(), enemyName, kNameWidth);
    }
    DressSides();
}

// Gives each skill button its icon and builds the copy that later moves above the covers. It needs
// the holder for the copies; without it the originals aren't touched either.
void InGameWidgets::InitSkill() {
    if (!objSkillBtnUpperRoot) return;
    const std::array<const std::optional<GamePlayData::SkillPair>*, 2> skills{&GamePlayData::readyCharSkill,
                                                                             &GamePlayData::readyEnemyCharSkill};
    for (int side = 0; side < 2; ++side) {
        for (int slot = 0; slot < 2; ++slot) {
            UIGameSkillButton* button = skillButtons[side][slot].get();
            if (!button) continue;
            // The array holds pointers to optionals, hence the two stars: the first follows the
            // pointer, the second opens the pair. A side without a pair gets an empty name, and
            // its button then keeps the icon it had.
            const std::string skill = skills[side]->has_value() ? (**skills[side])[slot] : std::string();
            if (!skill.empty()) button->SetSkillIcon(skill, side == 1);
            button->SetActiveButton(true);
            // A fresh copy each match, where the button stands, hidden until its skill acts.
            if (auto* old = skillButtonCopies[side][slot].get()) Platform::Destroy(old->gameObject().parent());
            GameObject* holder = objSkillBtnUpperRoot->AddChild(button->gameObject().name() + "_Copy");
            // The holder hangs under another parent than the button, so the world position is
            // copied; a local one would be read against the wrong origin. Layout has to have
            // placed the buttons by now, which the constructor sees to.
            holder->transform().SetPosition(button->transform().position());
            UIGameSkillButton* copy = UIGameSkillButton::Create(*holder, button->gameObject().name());
            copy->transform().SetLocalScale(button->transform().localScale());
            if (!skill.empty()) copy->SetSkillIcon(skill, side == 1);
            copy->SetActiveButton(true);
            copy->gameObject().SetActive(false);
            skillButtonCopies[side][slot] = copy;
        }
    }
}

// Screens at least twice as high as wide count as tall: the bottom part moves up by 70 and its bar
// grows from 102 to 172. The values are absolute, so repeated calls don't add up and a return to a
// normal screen undoes the change. The x values are carried over unchanged.
void InGameWidgets::SetResolution() {
    const float a = ScreenAspectRatio();
    const bool tall = a >= 2;
    if (bottomBody) bottomBody->anchoredPosition = {bottomBody->anchoredPosition.x, tall ? 70.0f : 0.0f};
    if (auto* bar = imgTheme_BottomBar ? imgTheme_BottomBar->rectTransform() : nullptr) bar->sizeDelta = {bar->sizeDelta.x, tall ? 172.0f : 102.0f};
    if (auto* background = imgBackground ? imgBackground->rectTransform() : nullptr)
        background->sizeDelta = {background->sizeDelta.x, BackgroundHeight(a)};
}

// The first index picks the background and the ground, the second the bars at the top and bottom.
// The cover colours need no art and are set first, so they change even when there is no resource
// manager; the pictures then stay as they were.
void InGameWidgets::ChangeBackground(int bgIndex, int uiBarIndex, Color32 top, Color32 bottom) {
    if (imgBackgroundThemeCoverTop) imgBackgroundThemeCoverTop->color = top.ToColor();
    if (imgBackgroundThemeCoverBottom) imgBackgroundThemeCoverBottom->color = bottom.ToColor();
    if (!ResourceManager::instance) return;
    if (imgBackground) SetThemeSprite(*imgBackground, ResourceManager::GetInGameBG(bgIndex), kNoArt);
    for (auto* ground : {imgBackgroundFront_Left.get(), imgBackgroundFront_Right.get()})
        if (ground) SetThemeSprite(*ground, ResourceManager::GetInGameGround(bgIndex), kNoArt);
    for (auto* bar : {imgTheme_TopBarLeft.get(), imgTheme_TopBarRight.get()})
        if (bar) SetThemeSprite(*bar, ResourceManager::GetInGameTopBar(uiBarIndex), kNoBarArt);
    if (imgTheme_BottomBar) SetThemeSprite(*imgTheme_BottomBar, ResourceManager::GetInGameBottomBar(uiBarIndex), kNoBarArt);
}

void InGameWidgets::CloseAll() {
    if (uiGameResult) uiGameResult->gameObject().SetActive(false);
    if (uiGameReview) uiGameReview->gameObject().SetActive(false);
    if (turnChange) turnChange->gameObject().SetActive(false);
}

// Chat and options are closed before the clock is tested, so a display without a clock still
// closes them. The clock is emptied and its effects stopped, which keeps the last-seconds effects
// from running on into the end of the game.
void InGameWidgets::StopAllUIs_BeforeEndGame() {
    if (uiGameChat) uiGameChat->Close();
    if (uiGameOption) uiGameOption->Close();
    if (!timer) return;
    timer->SetValue(0);
    timer->AllEffectsOff();
}

// Skill state is spread over panels, raised buttons and copies, so both slots are hidden without
// asking which was open. HideSkillInfo also returns a raised hammer button to its row, which
// switching off the panel alone would not do.
void InGameWidgets::StopForBackground() {
    SetCoverAlpha(0, false);
    HideBoosterCharacter();
    if (turnChange) turnChange->gameObject().SetActive(false);
    HideSkillInfo(0);
    HideSkillInfo(1);
    if (objSkillInfo_Hammer) objSkillInfo_Hammer->SetActive(false);
    StopAllSkillBtnsActiveMotion();
    for (auto* set : {&skillButtons, &skillButtonCopies})
        for (auto& side : *set)
            for (auto& button : side)
                if (button) button->StopIdleEffect();
    // Only the originals are handled here, because the hammer's hit effect is started on them and
    // not on the copies.
    for (auto& side : skillButtons)
        for (auto& button : side)
            if (button) button->HideEffectImages();
}

void InGameWidgets::TurnOnTopUILayer() {
    if (topLayer) topLayer->TurnOn();
}

void InGameWidgets::TurnOffTopUILayer() {
    if (topLayer) topLayer->TurnOff();
}

void InGameWidgets::StartOpening() {
    if (uiOpening) uiOpening->StartSetFirstTurn();
}

void InGameWidgets::StopGameOpening() {
    if (uiOpening) uiOpening->StopOpening();
}

bool InGameWidgets::IsOpeningShowing() const { return uiOpening && uiOpening->IsShowing(); }

void InGameWidgets::HideOpening() {
    if (uiOpening) uiOpening->Hide();
}

void InGameWidgets::SetOpeningShowingFalse() {
    if (uiOpening) uiOpening->SetShowingFalse();
}

void InGameWidgets::ShowFirstBadge(int side) {
    if (!characterInfo) return;
    if (side == 0) characterInfo->ShowMyFirstBadge();
    else characterInfo->ShowEnemyFirstBadge();
}

void InGameWidgets::OpenOptionMenu() {
    if (uiGameOption) uiGameOption->Open();
}

void InGameWidgets::OpenChat() {
    if (uiGameChat) uiGameChat->Open();
}

void InGameWidgets::StartChat(int side, const std::string& msg) {
    if (ValidSide(side) && uiGameChatBox[side]) uiGameChatBox[side]->StartChatbox(msg);
}

// A turn other than 0 counts as the opponent's for the character effects, while the score and the
// clock receive the number as it is.
void InGameWidgets::SetTurn(int turn, bool isRefresh) {
    if (characterInfo) {
        if (turn == 0) characterInfo->StartMyTurnEffect();
        else characterInfo->StartEnemyTurnEffect();
    }
    if (score) score->SetTrun(turn, 0, isRefresh);
    if (timer) timer->SetSide(turn);
}

void InGameWidgets::SetRound(int round) {
    if (roundFlags) roundFlags->SetRound(round);
}

std::optional<int> InGameWidgets::NextRound() {
    if (!roundFlags) return std::nullopt;
    return roundFlags->NextRound();
}

void InGameWidgets::ResetMoves() {
    if (!moves) return;
    moves->ResetMoves_My();
    moves->ResetMoves_Enemy();
}

void InGameWidgets::ResetMoves_My() {
    if (moves) moves->ResetMoves_My();
}

void InGameWidgets::ResetMoves_Enemy() {
    if (moves) moves->ResetMoves_Enemy();
}

void InGameWidgets::SetUseMove(int turn, int movesLeft, bool isRefresh) {
    if (moves) moves->SetUseMove(turn, movesLeft, isRefresh);
}

void InGameWidgets::SetPlusMove(int turn, int slot) {
    if (moves) moves->SetPlusMove(turn, slot);
}

// On true, done belongs to the banner, which has to call it when it closes. On false nothing was
// started and done isn't called, so the caller must time the turn itself.
bool InGameWidgets::StartTurnBanner(int round, int turn, std::function<void()> done) {
    if (!turnChange) return false;
    turnChange->StartShowing(round, turn, std::move(done));
    // Without art the banner is one light band in the colour of the side to move: the board shows through.
    if (ValidSide(turn)) {
        // Without art only the band at index 1 gets the side's colour and the others go clear. A
        // band with art is set to white, because a tint left from an earlier turn would colour the
        // picture.
        auto& bands = turnChange->bgRenderers;
        for (std::size_t i = 0; i < bands.size(); ++i)
            if (Platform::Image* band = bands[i].get())
                band->color = UIGameLooks::HasArt(*band) ? Platform::Color::white()
                              : i == 1                  ? UIGameLooks::Faded(UIGameLooks::SideColor(turn), 0.4f)
                                                        : Platform::Color::clear();
    }
    return true;
}

bool InGameWidgets::IsTurnBannerShowing() const { return turnChange && turnChange->IsShow(); }

void InGameWidgets::UpdateScoreMultple(int myMultiple, int enemyMultiple) {
    if (modePanel) modePanel->UpdateScoreMultple(myMultiple, enemyMultiple);
}

void InGameWidgets::RefreshRoundMultple(int round) {
    if (modePanel) modePanel->RefreshRoundMultple(round);
}

void InGameWidgets::RefreshMyMultple(int myMultiple) {
    if (modePanel) modePanel->RefreshMyMultple(myMultiple);
}

void InGameWidgets::RefreshEmemyMultple(int enemyMultiple) {
    if (modePanel) modePanel->RefreshEmemyMultple(enemyMultiple);
}

void InGameWidgets::SetTimerValue(float value) {
    if (timer) timer->SetValue(value);
}

void InGameWidgets::SetClockEffect(ClockEffect effect, bool on) {
    if (timer) timer->SetEffect(effect, on);
}

void InGameWidgets::PlaceClockEffect(ClockEffect effect, float x) {
    if (timer) timer->PlaceEffect(effect, x);
}

// The local side's energy goes to two widgets: the gauge, which may animate, and the use-booster
// area, which gets the new amount at once. Cost and booster are read from GamePlayData on each
// call, so a change there takes effect with the next update of the energy.
void InGameWidgets::SetBooster(int side, int energy, bool isAnimation, bool isRefresh) {
    if (!ValidSide(side)) return;
    if (boosterGauges[side]) boosterGauges[side]->SetBooster(energy, isAnimation, isRefresh);
    if (side == 0 && useBooster) useBooster->SetEnergy(energy, GamePlayData::readyBoosterCost, GamePlayData::readyBoosterID);
}

void InGameWidgets::SetBoosterMax(int side, int size) {
    if (ValidSide(side) && boosterGauges[side]) boosterGauges[side]->SetBoosterMax(size);
}

void InGameWidgets::SetBoosterMaxIncDec(int side, int oldSize, int newSize) {
    if (ValidSide(side) && boosterGauges[side]) boosterGauges[side]->SetBoosterMaxIncDec(oldSize, newSize);
}

void InGameWidgets::UseMyBooster_Motion() {
    if (useBooster) useBooster->UseMyBooster_Motion();
}

void InGameWidgets::SetBoosterBtnActivation(bool isActive) {
    if (useBooster) useBooster->SetBoosterBtnActivation(isActive);
}

void InGameWidgets::HideMyBoosterButton() {
    if (useBooster) useBooster->HideButton();
}

// Undoes what Init hides in the tutorial's first step, but for the gauges only; the skill buttons
// hidden along with them stay hidden.
void InGameWidgets::ShowBoosterGauges() {
    for (auto& gauge : boosterGauges)
        if (gauge) gauge->gameObject().SetActive(true);
}

void InGameWidgets::ShowBoosterCharacter(const std::string& boosterId, int turn) {
    if (boosterCharacter) boosterCharacter->Show(boosterId, turn);
}

void InGameWidgets::HideBoosterCharacter() {
    if (boosterCharacter) boosterCharacter->Hide();
}

void InGameWidgets::PlayBoosterCharacterReaction() {
    if (boosterCharacter && boosterCharacter->gameObject().activeSelf()) boosterCharacter->PlayReaction();
}

// Only the opacity changes, the black from the constructor stays. Opacity and visibility are
// independent, so a fade can begin with a cover that is shown at alpha 0.
void InGameWidgets::SetCoverAlpha(float alpha, bool shown) {
    for (auto* cover : {imgCoverTop.get(), imgCoverBottom.get()}) {
        if (!cover) continue;
        cover->color.a = alpha;
        cover->gameObject().SetActive(shown);
    }
}

// The tokens fly to the label of the points being added, not to the total. The local side is the
// blue one here.
std::optional<Platform::Vector3> InGameWidgets::ScoreTargetWorldPosition(bool isBlue) const {
    if (!score) return std::nullopt;
    auto* label = isBlue ? score->txtMyAddedScore.get() : score->txtEnemyAddedScore.get();
    if (!label) return std::nullopt;
    return label->transform().position();
}

std::optional<Platform::Vector3> InGameWidgets::BoosterTargetWorldPosition(bool isMy) const {
    auto* gauge = boosterGauges[isMy ? 0 : 1].get();
    if (!gauge || !gauge->objAddBooster) return std::nullopt;
    return gauge->objAddBooster->transform().position();
}

void InGameWidgets::AddEffectCount(int side, long long actionTime) {
    if (score) score->AddEffectCount(side, actionTime);
}

void InGameWidgets::StartAddScoreAnimation(bool isBlue, int points, long long actionTime) {
    if (score) score->StartAddScoreAnimation(isBlue, points, actionTime);
}

void InGameWidgets::SyncScore(bool isMyTurn) {
    if (score) score->SyncScore(isMyTurn);
}

void InGameWidgets::SetScore(bool isMyTurn, int value) {
    if (score) score->SetScore(isMyTurn, value);
}

void InGameWidgets::PlusComingEffectNum(bool isMy) {
    if (auto* gauge = boosterGauges[isMy ? 0 : 1].get()) gauge->PlusComingEffectNum();
}

void InGameWidgets::ShowFairyEffect(BrindleCore::BoardBlockData::BLOCK_COLOR color) {
    if (boosterCharacter) boosterCharacter->ShowFairyEffect(color);
}

// The shared toast, over the display's widgets.
void InGameWidgets::ShowToast(const std::string& text) {
    // Loaded at the first message and reused afterwards. If the parent is gone or the loading
    // fails, the message is dropped and the next one tries again.
    UIPopToast* toast = toast_.get();
    if (!toast) {
        GameObject* parent = parent_.get();
        if (!parent) return;
        toast = parent->engine().Load<UIPopToast>(UIPopToast::RESOURCE_PATH, &parent->transform());
        if (!toast) return;
        toast_ = toast;
    }
    // Repeated for each message, because other objects, such as the tutorial finger, also move
    // themselves to the end and would then cover the toast.
    toast->transform().SetAsLastSibling();
    toast->Open(text, true);
}

void InGameWidgets::ProfertBoomAnim() {
    if (boosterCharacter) boosterCharacter->ProfertBoomAnim();
}

std::optional<Platform::Vector3> InGameWidgets::BoosterDropPosition() const {
    const UIGameBoosterCharacter* character = boosterCharacter.get();
    const Platform::GameObject* drop = character ? character->objBoomPandaDropPos.get() : nullptr;
    if (!drop) return std::nullopt;
    return drop->transform().position();
}

namespace {
// Takes a slot counted from 0; a side other than 0 is read as the opponent, so callers check the
// side first where it comes from outside.
std::string SkillOf(int side, int slot) { return side == 0 ? GamePlayData::MySkill(slot) : GamePlayData::EnemySkill(slot); }
}  // namespace

// For an ordinary skill this only switches on the outer panel, which is enough for
// IsSkillInfoShown to answer true. For the hammer it also darkens the display. On the opponent's
// turn the button's copy then plays its motion; on the local turn the caption asks for a piece and
// the button itself is raised.
void InGameWidgets::ShowSkillInfo(int skillIndex, int turn) {
    if (!ValidSlot(skillIndex) || !ValidSide(turn) || !objSkillInfo || !objSkillInfo_Hammer) return;
    objSkillInfo->SetActive(true);
    objSkillInfo_Hammer->SetActive(false);
    if (SkillOf(turn, skillIndex) != HAMMER) return;
    if (GamePlay::instance) GamePlay::instance->StartCovering(nullptr);
    objSkillInfo_Hammer->SetActive(true);
    if (objSkillInfo_Hammer_My) objSkillInfo_Hammer_My->SetActive(turn == 0);
    if (objSkillInfo_Hammer_Enemy) objSkillInfo_Hammer_Enemy->SetActive(turn == 1);
    if (turn == 1) {
        if (auto* copy = skillButtonCopies[1][skillIndex].get()) copy->StartActiveMotion();
        return;
    }
    if (txtSkillInfo) txtSkillInfo->text = UIGame::GetText("UI_GAME_SKILL_INFO_PICKAPIECE");
    UIGameSkillButton* button = skillButtons[0][skillIndex].get();
    if (!button) return;
    // As a child of the bottom cover the button is drawn over it instead of beneath it; the true
    // keeps its place on the screen. From here on it also vanishes with the cover, so
    // HideSkillInfo must return it to its row.
    if (imgCoverBottom) button->transform().SetParent(&imgCoverBottom->transform(), true);
    button->transform().SetLocalScale({1.25f, 1.25f, 1});
    button->StartIdleEffect();
}

// Closes the panel and takes back what ShowSkillInfo did for the hammer. Whose skill it was isn't
// passed in; it follows from whose turn it is now, so this has to be called before the turn
// changes, or the wrong side's slot is tested and the covers may stay.
void InGameWidgets::HideSkillInfo(int skillIndex) {
    if (!ValidSlot(skillIndex)) return;
    if (objSkillInfo) objSkillInfo->SetActive(false);
    if (objSkillInfo_Hammer) objSkillInfo_Hammer->SetActive(false);
    GamePlay* play = GamePlay::instance;
    const bool myTurn = play && play->IsMyTurn();
    if (play && SkillOf(myTurn ? 0 : 1, skillIndex) == HAMMER) {
        play->StartUncovering();
        // The hammer panel is the key under which the back key's entry is held, so it has to be
        // the same object here. Only the local turn removes one.
        if (myTurn)
            if (auto* keys = Platform::AndroidBackKey::instance) keys->RemoveEvent(objSkillInfo_Hammer.get());
    }
    UIGameSkillButton* button = skillButtons[0][skillIndex].get();
    // 1 - skillIndex turns 0 into 1 and 1 into 0. The neighbour shows which parent a button in its
    // row has, which works as long as the two aren't raised at the same time. With equal parents
    // nothing is moved and the order of the siblings stays as it is.
    UIGameSkillButton* other = skillButtons[0][1 - skillIndex].get();
    if (!button) return;
    if (other && button->gameObject().parent() != other->gameObject().parent())
        button->transform().SetParent(&other->gameObject().parent()->transform(), true);
    // Done even if the button was never raised, which lets callers hide both slots without
    // checking.
    button->transform().SetLocalScale({1, 1, 1});
    button->StopIdleEffect();
}

// The skill number counts from 1: 1 becomes slot 0, 2 becomes slot 1, and a 0 becomes -1 and is
// turned away by the check.
void InGameWidgets::SetUseSkill(int skillIndex, int turn) {
    const int a = skillIndex - 1;
    if (!ValidSlot(a) || !ValidSide(turn)) return;
    // The local hammer only plays its hit here and leaves early: the button isn't switched off and
    // the panel isn't closed by this call, so both need calls of their own.
    if (turn == 0 && SkillOf(0, a) == HAMMER) {
        if (auto* button = skillButtons[0][a].get()) button->StartHammerHitEffect(a);
        return;
    }
    if (auto* button = skillButtons[turn][a].get()) button->SetActiveButton(false);
    // The opponent's hammer is left out because ShowSkillInfo has already started its copy's
    // motion; starting it here would play it a second time.
    if (turn == 0 || SkillOf(1, a) != HAMMER)
        if (auto* copy = skillButtonCopies[turn][a].get()) copy->StartActiveMotion();
    HideSkillInfo(a);
}

void InGameWidgets::SetActiveSkillButton(int side, int slot, bool active) {
    if (!ValidSide(side) || !ValidSlot(slot)) return;
    if (auto* button = skillButtons[side][slot].get()) button->SetActiveButton(active);
}

// Routines and motions are stopped on the original and the copy before the state is set. One still
// running could go on changing the button afterwards and hide what the server reported.
void InGameWidgets::ResetSkillButton(int side, int slot, bool active) {
    if (!ValidSide(side) || !ValidSlot(slot)) return;
    for (auto* set : {&skillButtons, &skillButtonCopies}) {
        if (auto* button = (*set)[side][slot].get()) {
            button->StopAllRoutines();
            button->StopActiveMotion();
        }
    }
    SetActiveSkillButton(side, slot, active);
}

// Only the copies are gone through, since the active motion is started on them and not on the
// originals.
void InGameWidgets::StopAllSkillBtnsActiveMotion() {
    for (auto& side : skillButtonCopies)
        for (auto& copy : side)
            if (copy) copy->StopActiveMotion();
}

bool InGameWidgets::IsSkillInfoShown() const { return objSkillInfo && objSkillInfo->activeSelf(); }

// Answers for the local side only. The position is a world one, so it holds even while the button
// is raised and hangs under the cover.
std::optional<Platform::Vector3> InGameWidgets::SkillButtonPosition(int slot) const {
    const UIGameSkillButton* button = ValidSlot(slot) ? skillButtons[0][slot].get() : nullptr;
    if (!button) return std::nullopt;
    return button->transform().position();
}

void InGameWidgets::ShowTutorialFinger() {
    if (auto* finger = uiTutorialFinger.get()) {
        finger->transform().SetAsLastSibling();
        finger->Show();
    }
}

void InGameWidgets::HideTutorialFinger() {
    if (auto* finger = uiTutorialFinger.get()) finger->Hide();
}

void InGameWidgets::TutorialFingerStartAppear(bool isTouchMode) {
    if (auto* finger = uiTutorialFinger.get()) {
        finger->transform().SetAsLastSibling();
        finger->StartAppear(isTouchMode);
    }
}

void InGameWidgets::TutorialFingerStartDisappear() {
    if (auto* finger = uiTutorialFinger.get()) finger->StartDisappear();
}

// The board's world point, seen through the match camera, at the same place of the display.
void InGameWidgets::SetTutorialFingerWorldXY(float x, float y) {
    UITutorialFinger* finger = uiTutorialFinger.get();
    const Platform::Canvas* canvas = canvas_.get();
    if (!finger) return;
    // Only x and y are replaced; the finger's own depth is kept so that its place in front of the
    // display doesn't change.
    const Platform::Vector3 at = finger->transform().position();
    if (!canvas || !GamePlay::instance) {
        finger->transform().SetPosition({x, y, at.z});
        return;
    }
    const auto& screen = canvas->gameObject().engine().screen();
    // The board and the canvas are seen in different ways, so the point takes two steps: the match
    // camera turns it into a pixel of the current screen, and the canvas turns that pixel into its
    // own world position. Without a canvas or a running match the board point is used directly.
    const Platform::Vector2 pixel = GamePlay::instance->cam.WorldToScreen({x, y}, static_cast<float>(screen.width()),
                                                                          static_cast<float>(screen.height()));
    const Platform::Vector2 point = canvas->ScreenToWorld(pixel);
    finger->transform().SetPosition({point.x, point.y, at.z});
}

// The button already stands on the canvas, so its position is taken as it is, without the detour
// through the camera that board points need.
void InGameWidgets::PlaceTutorialFingerOnBoosterButton() {
    UITutorialFinger* finger = uiTutorialFinger.get();
    const Platform::Button* button = useBooster ? useBooster->btnUseBooster.get() : nullptr;
    if (!finger || !button) return;
    finger->transform().SetPosition(button->transform().position());
}

void InGameWidgets::ShowNotMyTurn() {
    if (notMyTurn) notMyTurn->StartShowing();
}

bool InGameWidgets::IsNotMyTurnShowing() const { return notMyTurn && notMyTurn->IsShow(); }

void InGameWidgets::StartCompliment(int level, bool isMyTurn) {
    if (compliment) compliment->StartCompliment(level, isMyTurn);
}

void InGameWidgets::ShowTimeUp() {
    if (timeUp) timeUp->StartAppear();
}

// While the result screen is open its own two figures play the emotion, because it covers the ones
// beside the names. The result screen's own emotion buttons arrive here too, through sendEmotion.
void InGameWidgets::StartEmotion(int side, const std::string& name) {
    if (!ValidSide(side)) return;
    if (!uiGameResult || !uiGameResult->gameObject().activeSelf()) {
        if (!characterInfo) return;
        if (side == 0) characterInfo->StartMyCharacterAni(name);
        else characterInfo->StartEnemyCharacterAni(name);
        return;
    }
    auto& character = side == 0 ? uiGameResult->uiCharacter : uiGameResult->uiCharacterEnemy;
    character.animation = name;
    // An emotion plays once; left looping, it would repeat for as long as the result is shown.
    character.loop = false;
}

void InGameWidgets::SetSlowNetworkIcon(int side, bool shown) {
    if (ValidSide(side) && slowNetworkIcons[side]) slowNetworkIcons[side]->SetActive(shown);
}

bool InGameWidgets::IsSlowNetworkIconShown(int side) const {
    return ValidSide(side) && slowNetworkIcons[side] && slowNetworkIcons[side]->activeSelf();
}

// True while a compliment or the time-up notice is on the screen. The turn banner and the
// not-my-turn notice don't count and have questions of their own.
bool InGameWidgets::IsWaitForDisplay() const { return (compliment && compliment->IsShow()) || (timeUp && timeUp->IsShow()); }

void InGameWidgets::ShowGameResult(GameResult result) {
    if (uiGameResult) uiGameResult->Open(result);
}

bool InGameWidgets::IsResultShowing() const { return uiGameResult && uiGameResult->gameObject().activeSelf(); }

}  // namespace Brindle
