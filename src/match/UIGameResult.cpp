/*
 * Builds, fills and runs the panel shown at the end of a match. Create lays out the whole widget
 * tree hidden, and Open fills it from the figures already stored in GameData and GamePlayData,
 * then starts a short timeline that plays a sound, reveals what became of the booster cards and
 * counts up the fever bonus. The reward video button stays locked until that count-up has ended or
 * been skipped, because both write the same gold label. Sounds, ads, reviews and sockets go
 * through the callbacks in services. OK hands the result on through startGetting and then takes
 * the player out of the game session.
 */
#include "match/UIGameResult.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <tuple>
#include <utility>

#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/ResourceManager.h"
#include "data/Util.h"
#include "data/UtilReward.h"
#include "match/GamePlayData.h"
#include "match/UIGame.h"
#include "match/UIGameLooks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/ui/RectTransform.h"
#include "ui/RewardPopupLayout.h"

namespace Brindle {

using Platform::Color;
using Platform::GameObject;
using Platform::Vector3;

namespace {
constexpr int STEP_7_LOBBY = 7;
constexpr int AD_TYPE_GAME_RESULT = 5;
constexpr Color RANK_UP{0x32 / 255.0f, 0xc3 / 255.0f, 0xff / 255.0f};
constexpr Color RANK_DOWN{0xff / 255.0f, 0x2b / 255.0f, 0x53 / 255.0f};

float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

// The sign is put on without a check, so callers pass zero or more; -5 would read "+-5".
// ChangeText keeps negative changes away from here.
std::string Plus(long long value) { return Util::AddTagText("+" + std::to_string(value)); }

// An empty reference is skipped, so callers need not test optional widgets first.
void SetActive(const Platform::Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->SetActive(on);
}

template <class T>
Platform::Ref<T> Child(GameObject& parent, std::string name) {
    return parent.AddChild(std::move(name))->AddComponent<T>();
}

// Zero when no engine is current, in which case a timed loop built on it makes no progress.
float DeltaTime() {
    Platform::Engine* engine = Platform::Engine::Current();
    return engine ? engine->clock().deltaTime() : 0;
}

void SetTimeScaleOne() {
    if (Platform::Engine* engine = Platform::Engine::Current()) engine->clock().SetTimeScale(1);
}

// Looks without art: rounded panels and plain shapes, each side's figures in its own column.
constexpr float SIDE_X = 165;  // the player's column left of the centre, the opponent's right
// Heights are measured from the panel root's centre, up being positive, so the rows run from the
// faces down to the booster cards.
constexpr float FACE_Y = 255, NAME_Y = 148, FLAG_Y = 98, TROPHY_Y = 20, GOLD_Y = -50, CARD_Y = -135;
// The lobby's booster card (200 x 250) in the card's place, and its small copy in the note.
constexpr float BOOSTER_CARD_SCALE = 0.44f, BOOSTER_MINI_SCALE = 0.1f;
// BAR_Y is shared by the emoticon bar and the legend league panel, and BUTTON_Y by OK, greyed OK
// and the reward video. Moving one of them alone breaks the swap between them.
constexpr float BAR_Y = -290, BUTTON_Y = -440;
constexpr Color PANEL{0.15f, 0.18f, 0.29f, 0.98f}, INSET{0.09f, 0.11f, 0.19f, 1};
constexpr Color GOLDEN{1, 0.78f, 0.22f}, COIN{1, 0.9f, 0.35f}, LIGHT_WIN{1, 0.8f, 0.3f, 0.26f},
                LIGHT_LOSE{0.55f, 0.6f, 0.72f, 0.14f}, OK_GREEN{0.22f, 0.7f, 0.38f}, OK_GREY{0.42f, 0.44f, 0.5f},
                AD_ORANGE{0.95f, 0.52f, 0.16f}, FEVER{1, 0.42f, 0.2f}, NOTE_RED{0.75f, 0.16f, 0.22f, 0.85f};
constexpr int ORDER = 50;  // over the in-game display and its own canvases

GameObject* Placed(GameObject& parent, const char* name, Platform::Vector2 at, Platform::Vector2 size = {100, 100}) {
    return AddPlacedChild(parent, name, at, size);
}

// Fills its parent, so children placed in it count from the same centre as children of the parent
// itself. That lets a whole group be moved, turned or hidden together without recomputing
// positions.
GameObject* Stretched(GameObject& parent, const char* name) {
    GameObject* o = parent.AddChild(name);
    o->AddComponent<Platform::RectTransform>()->SetStretch();
    return o;
}

// Decoration lets touches through by default. A caller whose image must catch them, such as the
// dimming or a button, sets raycastTarget back to true.
Platform::Image* Paint(GameObject& object, Color color, bool rounded = true) {
    auto* image = object.AddComponent<Platform::Image>();
    image->color = color;
    image->raycastTarget = false;
    if (rounded) image->sprite = UIGameLooks::PanelSprite();
    return image;
}

// The turn is in degrees about the axis facing the viewer, so a square turned by 45 becomes a
// diamond.
Platform::Image* Shape(GameObject& parent, const char* name, Platform::Vector2 at, Platform::Vector2 size, Color color,
                       float turn = 0) {
    Platform::Image* image = UIGameLooks::AddPanel(parent, name, size, color, at);
    if (turn != 0) image->transform().SetLocalEulerAngles({0, 0, turn});
    return image;
}

// Labels do not take touches, so a caption lying over a button leaves the tap to the button's
// image.
Platform::Label* Text(GameObject& object, int size, Color color = Color::white(),
                      Platform::Label::Alignment alignment = Platform::Label::Alignment::MiddleCenter) {
    auto* label = object.AddComponent<Platform::Label>();
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->raycastTarget = false;
    return label;
}

// A cup on a stand, and a coin: the figures' icons.
void TrophyIcon(GameObject& parent, float x, float y) {
    Shape(parent, "imgTrophyCup", {x, y + 6}, {40, 30}, GOLDEN);
    Shape(parent, "imgTrophyStem", {x, y - 12}, {10, 12}, GOLDEN);
    Shape(parent, "imgTrophyBase", {x, y - 20}, {30, 8}, GOLDEN);
}
void GoldIcon(GameObject& parent, float x, float y) {
    Shape(parent, "imgGoldCoin", {x, y}, {38, 38}, COIN, 45);
    Shape(parent, "imgGoldMark", {x, y}, {18, 18}, {0.85f, 0.62f, 0.1f}, 45);
}

// A caption button; its image takes the touch.
Platform::Button* CaptionButton(GameObject& button, Color color) {
    auto* image = Paint(button, color);
    image->raycastTarget = true;
    auto* b = button.AddComponent<Platform::Button>();
    b->targetGraphic = image;
    return b;
}

// The player's or the opponent's picture: the face's own image where there is art, else clear over
// the frame (no white placeholder).
void ShowArtOrNothing(Platform::Image* image) {
    if (image) image->color = UIGameLooks::HasArt(*image) ? Color::white() : Color::clear();
}
}  // namespace

UIGameResult* UIGameResult::Create(GameObject& parent) {
    GameObject* root = parent.AddChild("UIGameResult");
    // Hidden before anything is added, and it stays so until Open.
    root->SetActive(false);
    root->AddComponent<Platform::RectTransform>()->SetStretch();
    auto* canvas = root->AddComponent<Platform::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = ORDER;
    auto* screen = root->AddComponent<UIGameResult>();
    // Times are seconds from the start of the timeline and must be in rising order, since
    // OpeningTimeline waits for the difference between neighbours: here 0.5, then 0.3 and 0.3.
    screen->openingTimeline = {{0.5f, &UIGameResult::PlaySound_ForAnimation},
                               {0.8f, &UIGameResult::RefreshBoosterCards_ForAnimation},
                               {1.1f, &UIGameResult::FeverScoreMultipling_ForAnimation}};

    // The board dimmed behind a centred panel; the dimming takes the touches meant for the board.
    Paint(*Stretched(*root, "imgDim"), {0, 0, 0, 0.66f}, false)->raycastTarget = true;
    // The edge is 8 larger than the panel both ways and has the same centre, which leaves a border
    // 4 wide all round.
    Paint(*Placed(*root, "imgPanelEdge", {0, -10}, {672, 1052}), {0.55f, 0.6f, 0.75f}, false);
    Paint(*Placed(*root, "imgPanel", {0, -10}, {664, 1044}), PANEL, false);

    // Each side's light, the winner's rays and crown (turned to the opponent's side on a loss).
    struct Light {
        const char* name;
        Platform::Ref<GameObject>* object;
        float x;
        Color color;
    };
    // The winning and losing lights of a side share one place, and Open shows one of the two. In
    // the loop body the assignment binds tighter than the comma, so the reference is already set
    // when Paint uses it.
    for (const Light& l : {Light{"effMyLightWin", &screen->effMyLightWin, -SIDE_X, LIGHT_WIN},
                           Light{"effMyLightLose", &screen->effMyLightLose, -SIDE_X, LIGHT_LOSE},
                           Light{"effEnemyLightWin", &screen->effEnemyLightWin, SIDE_X, LIGHT_WIN},
                           Light{"effEnemyLightLose", &screen->effEnemyLightLose, SIDE_X, LIGHT_LOSE}})
        *l.object = Placed(*root, l.name, {l.x, 110}, {306, 560}), Paint(**l.object, l.color, false);
    screen->objWinnerEffect = Stretched(*root, "objWinnerEffect");
    // A bar passes through the face's centre and sticks out at both ends, so these five bars look
    // like ten rays.
    for (float turn : {0.0f, 30.0f, 60.0f, 120.0f, 150.0f})  // none upright: the crown and the name are there
        Shape(*screen->objWinnerEffect, "imgRay", {-SIDE_X, FACE_Y}, {270, 14}, {1, 0.85f, 0.4f, 0.45f}, turn);
    Shape(*screen->objWinnerEffect, "imgCrown", {-SIDE_X, FACE_Y + 104}, {76, 26}, GOLDEN);
    // The points are squares on their corners. The band's top is 117 above the face's centre,
    // while a point centred at 120 reaches about 14 higher, to 134, so the tips show over the
    // band.
    for (float dx : {-26.0f, 0.0f, 26.0f}) Shape(*screen->objWinnerEffect, "imgCrownPoint", {-SIDE_X + dx, FACE_Y + 120}, {20, 20}, GOLDEN, 45);

    // The title on its ribbon.
    GameObject* titleBody = Stretched(*root, "rtTitleBody");
    // The title, like the two name groups below, hangs on a stretched rect so that Open can shift
    // it on tall screens with a single anchoredPosition.
    screen->rtTitleBody = titleBody->GetComponent<Platform::RectTransform>();
    Shape(*titleBody, "imgTitleRibbon", {0, 432}, {580, 104}, {0.85f, 0.36f, 0.2f});
    screen->txtTitle = Text(*Placed(*titleBody, "txtTitle", {0, 432}, {560, 96}), 64);
    screen->tutorialEnemy = Placed(*root, "tutorialEnemy", {SIDE_X, FACE_Y});

    // Faces in their frames; names and flags below them.
    for (auto [name, face, x, side] : {std::tuple{"uiMyFace", &screen->uiMyFace, -SIDE_X, 0}, std::tuple{"uiEnemyFace", &screen->uiEnemyFace, SIDE_X, 1}}) {
        // The frame is 172 wide and the inset 156, leaving 8 of the side's colour visible around
        // the picture.
        Shape(*root, "imgFaceFrame", {x, FACE_Y}, {172, 172}, UIGameLooks::SideColor(side));
        Shape(*root, "imgFaceInset", {x, FACE_Y}, {156, 156}, INSET);
        // A plain head and shoulders lie under the picture. They are what the player sees when
        // ShowArtOrNothing turns a face without art clear.
        Shape(*root, "imgFigureHead", {x, FACE_Y + 22}, {56, 56}, {0.3f, 0.34f, 0.46f});
        Shape(*root, "imgFigureShoulders", {x, FACE_Y - 46}, {112, 50}, {0.3f, 0.34f, 0.46f});
        GameObject* holder = root->AddChild(name);
        // Build must leave both a RectTransform and a UIFace on the holder, since the lines below
        // use them without a check.
        UIFace::Build(*holder);
        auto* rect = holder->GetComponent<Platform::RectTransform>();
        rect->anchoredPosition = {x, FACE_Y};
        rect->sizeDelta = {150, 150};
        *face = holder->GetComponent<UIFace>();
    }
    GameObject* myName = Stretched(*root, "rtMyName");
    GameObject* enemyName = Stretched(*root, "rtEnemyName");
    screen->rtMyName = myName->GetComponent<Platform::RectTransform>();
    screen->rtEnemyName = enemyName->GetComponent<Platform::RectTransform>();
    screen->txtMyName = Text(*Placed(*myName, "txtMyName", {-SIDE_X, NAME_Y}, {300, 50}), 32);
    screen->txtEnemyName = Text(*Placed(*enemyName, "txtEnemyName", {SIDE_X, NAME_Y}, {300, 50}), 32);
    screen->imgMyNation = Paint(*Placed(*myName, "imgMyNation", {-SIDE_X, FLAG_Y}, {60, 40}), Color::white(), false);
    screen->imgEnemyNationImage = Paint(*Placed(*enemyName, "imgEnemyNation", {SIDE_X, FLAG_Y}, {60, 40}), Color::white(), false);
    // The object is kept beside its image because the tutorial hides the opponent's flag
    // altogether, while other matches only change the sprite.
    screen->imgEnemyNation = &screen->imgEnemyNationImage->gameObject();

    // The trophy and gold changes: icon, then the figure (the player's at x = LABEL_X).
    for (float x : {-SIDE_X, SIDE_X}) {
        // The backing is centred between the two rows: (20 + -50) / 2 is -15, and with a height of
        // 132 it reaches from -81 to 51, around both figures.
        Shape(*root, "imgFigures", {x, (TROPHY_Y + GOLD_Y) / 2}, {270, 132}, {0, 0, 0, 0.25f});
        TrophyIcon(*root, x - 50, TROPHY_Y);
        GoldIcon(*root, x - 50, GOLD_Y);
    }
    auto figure = [root](const char* name, float x, float y) { return Text(*Placed(*root, name, {x, y}, {150, 56}), 40); };
    screen->txtGetTrophy = figure("txtGetTrophy", LABEL_X, TROPHY_Y);
    screen->txtGetGold = figure("txtGetGold", LABEL_X, GOLD_Y);
    // LABEL_X + SIDE_X is how far the player's figure stands from its own column's centre at
    // -SIDE_X. Adding that to SIDE_X gives the opponent's figure the same offset in the other
    // column.
    screen->txtGetTrophyEnemy = figure("txtGetTrophyEnemy", SIDE_X + (LABEL_X + SIDE_X), TROPHY_Y);
    screen->txtGetGoldEnemy = figure("txtGetGoldEnemy", SIDE_X + (LABEL_X + SIDE_X), GOLD_Y);

    // The fever banners and the multiplier beside the player's figures.
    for (auto [name, object, x] : {std::tuple{"objFeverTIme", &screen->objFeverTIme, -SIDE_X},
                                   std::tuple{"objEnemyFeverTime", &screen->objEnemyFeverTime, SIDE_X}}) {
        *object = Stretched(*root, name);
        GameObject* banner = &Shape(**object, "imgFeverTime", {x, GOLD_Y - 58}, {200, 34}, FEVER)->gameObject();
        Text(*Stretched(*banner, "txtFeverTime"), 26)->text = "x2";
    }
    // A child of the player's fever group, so it shows only while that group is on.
    // FeverScoreMultipling turns both on and later hides this one alone, leaving the banner up.
    screen->txtFeverTimeMultiple = Placed(*screen->objFeverTIme, "txtFeverTimeMultiple", {-40, (TROPHY_Y + GOLD_Y) / 2}, {70, 50});
    Text(*screen->txtFeverTimeMultiple, 36, FEVER)->text = "x2";

    // The booster cards, their outcome and the removed-booster note.
    struct Card {
        float x;
        const char *animator, *destroy, *protect, *note;
        Platform::Ref<Platform::Animator>* card;
        Platform::Ref<GameObject>*destroyed, *protectedCard, *removed;
    };
    // The heights fit closely. The card is 110 high around -135, so it ends at -190, and the
    // emoticon bar, 140 high around -290, begins at -220. The note, 26 high around -205, fills
    // -218 to -192 between them, so changing any of these sizes means checking the others.
    for (const Card& c : {Card{-SIDE_X, "aniMyBoosterCard", "effMyBoosterCardDestroy", "effMyBoosterCardProtect",
                               "objMyRemoveBoosterInfoBody", &screen->aniMyBoosterCard, &screen->effMyBoosterCardDestroy,
                               &screen->effMyBoosterCardProtect, &screen->objMyRemoveBoosterInfoBody},
                          Card{SIDE_X, "aniEnemyBoosterCard", "effEnemyBoosterCardDestroy", "effEnemyBoosterCardProtect",
                               "objEnemyRemoveBoosterInfoBody", &screen->aniEnemyBoosterCard, &screen->effEnemyBoosterCardDestroy,
                               &screen->effEnemyBoosterCardProtect, &screen->objEnemyRemoveBoosterInfoBody}}) {
        // The kept card's glow lies behind the card, around it, not over its figure.
        *c.protectedCard = &Shape(*root, c.protect, {c.x, CARD_Y}, {108, 128}, {0.3f, 0.85f, 0.5f, 0.8f})->gameObject();
        *c.card = Placed(*root, c.animator, {c.x, CARD_Y}, {90, 110})->AddComponent<Platform::Animator>();
        *c.destroyed = &Shape(*root, c.destroy, {c.x, CARD_Y}, {100, 12}, NOTE_RED, 20)->gameObject();
        // The used-up note under the card, clear of it and of the emoticon bar.
        *c.removed = &Shape(*root, c.note, {c.x, CARD_Y - 70}, {240, 26}, NOTE_RED)->gameObject();
    }
    // The booster cards inside their animators, and the small copies at the notes' left.
    auto card = [](GameObject& holder, Platform::Vector2 at, float scale) -> BoosterCardView* {
        // Without the template, or if it cannot be instantiated, the view stays null and the rest
        // of the screen still works, because Open skips null views.
        if (!Platform::Resources::Get().HasTemplate(BoosterCardView::RESOURCE_PATH)) return nullptr;
        GameObject* o = holder.engine().Instantiate(BoosterCardView::RESOURCE_PATH, &holder.transform());
        if (!o) return nullptr;
        // Puts the card at the given place in its holder, whatever position the template came
        // with.
        if (auto* rt = o->GetComponent<Platform::RectTransform>()) rt->anchoredPosition = at;
        o->transform().SetLocalScale({scale, scale, 1});
        return o->GetComponent<BoosterCardView>();
    };
    screen->uiBoosterCard = card(screen->aniMyBoosterCard->gameObject(), {0, 0}, BOOSTER_CARD_SCALE);
    screen->uiBoosterCardEnemy = card(screen->aniEnemyBoosterCard->gameObject(), {0, 0}, BOOSTER_CARD_SCALE);
    // At a scale of 0.1 the 250 high card is 25 high, which just fits the note's 26.
    screen->uiBoosterCard_RemoveMini = card(*screen->objMyRemoveBoosterInfoBody.get(), {-100, 0}, BOOSTER_MINI_SCALE);
    screen->uiBoosterCardEnemy_RemoveMini = card(*screen->objEnemyRemoveBoosterInfoBody.get(), {-100, 0}, BOOSTER_MINI_SCALE);

    // The emoticon bar, or in the legend league the rank and its change, in the same place.
    screen->objEmoticons = &Shape(*root, "objEmoticons", {0, BAR_Y}, {600, 140}, INSET)->gameObject();
    // The glyphs, the colours and the click handlers further down are matched by index, so a
    // change of order must be made in all three.
    static constexpr const char* kGlyphs[4] = {"\u263a", "?", "!", "\u2605"};  // happy, confusion, curious, special
    static constexpr Color kEmoticonColours[4] = {{1, 0.8f, 0.25f}, {0.6f, 0.45f, 0.9f}, {0.25f, 0.75f, 0.8f}, {0.95f, 0.4f, 0.6f}};
    for (int i = 0; i < 4; ++i) {
        // Gives -216, -72, 72 and 216: centred in the bar, with 32 between neighbouring buttons
        // that are 112 wide.
        const float x = -216 + 144.0f * static_cast<float>(i);
        screen->aniEmoticons[i] = Child<Platform::Animator>(*screen->objEmoticons, "aniEmoticon" + std::to_string(i));
        GameObject* button = AddPlacedChild(*screen->objEmoticons, ("btnEmoticon" + std::to_string(i)).c_str(), {x, 0}, {112, 112});
        screen->btnEmoticons[i] = CaptionButton(*button, kEmoticonColours[i]);
        Text(*Stretched(*button, "txtEmoticon"), 56, INSET)->text = kGlyphs[i];
    }
    screen->objLegendLeague = Placed(*root, "objLegendLeague", {0, BAR_Y}, {634, 154});
    Paint(*screen->objLegendLeague, INSET);
    // Positions here count from the panel's top left corner, with y negative going down. In a
    // panel of 634 by 154, {317, -77} is therefore the middle. Open uses the same measure when it
    // moves the rank.
    auto topLeft = [](GameObject& parent, const char* name, Platform::Vector2 at, Platform::Vector2 size) {
        GameObject* o = Placed(parent, name, at, size);
        o->GetComponent<Platform::RectTransform>()->SetAnchors({0, 1}, {0, 1});
        return o;
    };
    screen->txtRank = Text(*topLeft(*screen->objLegendLeague, "txtRank", {317, -77}, {380, 64}), 44, GOLDEN);
    screen->imgRankArrowImage = Paint(*topLeft(*screen->objLegendLeague, "imgRankArrow", {500, -77}, {28, 28}), Color::white());
    screen->imgRankArrow = &screen->imgRankArrowImage->gameObject();
    screen->txtChangedRank = Text(*topLeft(*screen->objLegendLeague, "txtChangedRank", {572, -77}, {110, 60}), 36,
                                  Color::white(), Platform::Label::Alignment::MiddleLeft);

    // OK, the greyed OK and the reward video.
    screen->btnAD = Placed(*root, "btnAD", {-150, BUTTON_Y}, {260, 100});
    screen->btnADButton = CaptionButton(*screen->btnAD, AD_ORANGE);
    Shape(*screen->btnAD, "imgVideo", {-40, 0}, {60, 44}, Color::white());
    Text(*Placed(*screen->btnAD, "txtVideo", {-40, 0}, {60, 44}), 30, AD_ORANGE)->text = "\u25b6";
    GoldIcon(*screen->btnAD, 40, 0);
    screen->BtnOk = Placed(*root, "BtnOk", {0, BUTTON_Y}, {260, 100});
    screen->btnOk = CaptionButton(*screen->BtnOk, OK_GREEN);
    screen->BtnDisOk = Placed(*root, "BtnDisOk", {0, BUTTON_Y}, {260, 100});
    // Takes the touch itself, so a tap on the greyed button ends here and does nothing.
    Paint(*screen->BtnDisOk, OK_GREY)->raycastTarget = true;
    // The captions stay empty until Open, which reads their text anew each time.
    for (auto [button, caption] : {std::pair{screen->BtnOk.get(), &screen->txtBtnOk},
                                   std::pair{screen->BtnDisOk.get(), &screen->txtBtnDisOk}})
        *caption = Text(*Stretched(*button, "txtBtnOk"), 44);
    screen->txtBtnDisOk->color = {0.8f, 0.8f, 0.84f};

    screen->btnOk->onClick.AddListener(screen->Bind([screen] { screen->OnClickOk(); }));
    const std::array<void (UIGameResult::*)(), 4> emoticons{
        &UIGameResult::OnClickEmoticon_Happy, &UIGameResult::OnClickEmoticon_Confusion,
        &UIGameResult::OnClickEmoticon_Curious, &UIGameResult::OnClickEmoticon_Special};
    // The handler is copied into the callback, because both the array and the loop index are gone
    // once Create returns.
    for (int i = 0; i < 4; ++i)
        screen->btnEmoticons[i]->onClick.AddListener(screen->Bind([screen, click = emoticons[i]] { (screen->*click)(); }));
    // The caption button is the one the event system delivers to: the click binds there.
    screen->btnADButton->onClick.AddListener(screen->Bind([screen] { screen->OnClickAD(); }));
    // Chinese captions are raised by 6. The language is read once, while the screen is being
    // built, so a later change of language does not move the captions of an existing screen.
    const int language = GameOptions::GetLanguageCode();
    if (language == GameOptions::LANGUAGE_CHINESE_SIMPLIFIED || language == GameOptions::LANGUAGE_CHINESE_TRADITIONAL) {
        for (auto* label : {screen->txtBtnOk.get(), screen->txtBtnDisOk.get()}) {
            auto* rect = label->gameObject().transform().rectTransform();
            if (rect) rect->anchoredPosition = {0, 6};
        }
    }
    return screen;
}

// These figures live in GameData and outlast the screen. Open reads them without clearing them, so
// until this runs another opening would show the same match again.
void UIGameResult::ResetMatchFigures() {
    GameData::changed_Trophy = 0;
    GameData::changed_Gold = 0;
    GameData::matchUserResultTrophy = 0;
    GameData::matchUserResultGold = 0;
    GameData::matchUserResultUsedBooster = false;
    GameData::gameResultBtnADOn = false;
    GameData::changed_Rank = 0;
    GameData::adGameResuntAddGold.clear();
}

// Zero and negative changes are shown as they are and are not halved: -12 gives "-12". Positive
// ones get a plus, and with halve an odd number rounds down, so 25 gives "+12". That equals the
// value the fever count-up starts from, so the number does not jump when it begins.
std::string UIGameResult::ChangeText(int change, bool halve) {
    if (change < 1) return Util::AddTagText(std::to_string(change));
    return Plus(halve ? change / 2 : change);
}

// Both limits are inclusive: a streak of 2 with 300 trophies is enough. Without player data the
// streak counts as 0, so the answer is no. This only asks and does not mark the prompt as shown.
bool UIGameResult::IsShowReview() {
    const int streak = GameData::myData ? GameData::myData->StraightWinCnt : 0;
    return !GameData::isShowReviewPopup && streak >= 2 && GameData::trophy >= 300;
}

void UIGameResult::PlaySound(const std::string& name) {
    if (services.playSound) services.playSound(name);
}

// Moves just the player's two figures, since the opponent's take no part in the fever animation.
// Height and depth are kept.
void UIGameResult::SetLabelsX(float x) {
    for (auto* label : {txtGetTrophy.get(), txtGetGold.get()}) {
        Vector3 p = label->transform().localPosition();
        label->transform().SetLocalPosition({x, p.y, p.z});
    }
}

// Moves the normal and the greyed button together, so that swapping one for the other does not
// make OK jump.
void UIGameResult::SetOkX(float x) {
    for (auto* button : {BtnOk.get(), BtnDisOk.get()}) {
        Vector3 p = button->transform().localPosition();
        button->transform().SetLocalPosition({x, p.y, p.z});
    }
}

// The match figures, the names and the booster and character codes must be stored before this
// call, as they are read here once. Nearly all state is set again rather than adjusted, so the
// screen can be opened repeatedly.
void UIGameResult::Open(GameResult gameResult) {
    SetTimeScaleOne();
    // Locks the reward video until the timeline's last step either ends the count-up or finds that
    // none is due.
    isEndScoreMultipling = false;
    const bool tutorial = services.isTutorial && services.isTutorial();
    // The tutorial counts as won whatever result was passed in, and everything below goes by the
    // replaced value.
    if (tutorial) {
        if (services.setTutorialStep) services.setTutorialStep(STEP_7_LOBBY);
        gameResult = GameResult::WIN;
    }

    gameObject().SetActive(true);
    // A ratio of 2.17 lowers the title and names by 72, while 1.78 leaves them in place. The
    // offset is set outright, so opening again does not add to it.
    const bool tall = services.screenAspectRatio && services.screenAspectRatio() >= 2;
    for (auto* rt : {rtMyName.get(), rtEnemyName.get(), rtTitleBody.get()})
        rt->anchoredPosition = {0, tall ? -72.0f : 0.0f};

    // The animation is left empty here, and each case of the switch below fills it in.
    uiCharacter = {GamePlayData::readyCharCode, {}, false, true};
    uiCharacterEnemy = {tutorial ? std::string("C000") : GamePlayData::readyEnemyCharCode, {}, false, false};
    SetActive(tutorialEnemy, tutorial);

    if (const ResourceManager* tables = ResourceManager::instance) {
        // Both results are held in locals for the whole block, because the loop works with raw
        // pointers taken from them.
        const auto mine = tables->GetBoosterAssetData(GamePlayData::readyBoosterID);
        const auto theirs = tables->GetBoosterAssetData(GamePlayData::readyEnemyBoosterID);
        for (auto [view, booster, frozen] : {std::tuple{uiBoosterCard.get(), mine.get(), false},
                                             std::tuple{uiBoosterCard_RemoveMini.get(), mine.get(), true},
                                             std::tuple{uiBoosterCardEnemy.get(), theirs.get(), false},
                                             std::tuple{uiBoosterCardEnemy_RemoveMini.get(), theirs.get(), true}})
            if (view && booster) view->RefreshData(*booster, frozen, false);
    }

    txtBtnOk->text = UIGame::GetText("UI_COMMON_BTN_OK");
    txtBtnDisOk->text = UIGame::GetText("UI_COMMON_BTN_OK");
    // OK is held only while the review prompt shows (it gives OK back when it closes): a review
    // that is due but never asked for (a loss) or never answered must not leave the player stuck.
    isLeaving_ = false;
    ShowNormalButton();

    SetActive(objFeverTIme, false);
    // The opponent's banner appears at once and only on a loss, with no count-up. The player's own
    // waits for FeverScoreMultipling.
    SetActive(objEnemyFeverTime, gameResult == GameResult::LOSE && GameData::enemyfeverEffect);
    SetLabelsX(LABEL_X);

    switch (gameResult) {
        case GameResult::WIN:
            txtTitle->text = UIGame::GetText("UI_GAME_RESULT_YOUWIN");
            PlaySound("voc_result_win");
            uiCharacter.animation = "front_emotion_happy", uiCharacter.loop = false;
            uiCharacterEnemy.animation = "front_emotion_fail", uiCharacterEnemy.loop = true;
            SetActive(objWinnerEffect, true);
            objWinnerEffect->transform().SetLocalEulerAngles({0, 0, 0});
            isMyWin = true, isEnemyWin = false;
            break;
        case GameResult::LOSE:
            txtTitle->text = UIGame::GetText("UI_GAME_RESULT_YOULOSE");
            PlaySound("voc_result_lose");
            uiCharacter.animation = "front_emotion_fail", uiCharacter.loop = true;
            uiCharacterEnemy.animation = "front_emotion_happy", uiCharacterEnemy.loop = false;
            SetActive(objWinnerEffect, true);
            // The rays and crown are built around x = -165. Half a turn about the vertical axis
            // mirrors them to 165, over the opponent's face, so no second set is needed.
            objWinnerEffect->transform().SetLocalEulerAngles({0, 180, 0});
            isMyWin = false, isEnemyWin = true;
            break;
        // A result of NONE is shown as a draw. Neither side counts as the winner then, so both get
        // the losing light, and the booster cards depend on the used flag alone.
        case GameResult::DRAW:
        case GameResult::NONE:
            txtTitle->text = UIGame::GetText("UI_GAME_RESULT_DRAW");
            uiCharacter.animation = uiCharacterEnemy.animation = "front_emotion_fail";
            uiCharacter.loop = uiCharacterEnemy.loop = true;
            PlaySound("voc_result_draw");
            SetActive(objWinnerEffect, false);
            isMyWin = isEnemyWin = false;
            break;
    }

    struct Side {
        bool won;
        Platform::Animator* card;
        GameObject *destroy, *protect, *lightWin, *lightLose, *removedNote;
    };
    for (const Side& side : {Side{isMyWin, aniMyBoosterCard.get(), effMyBoosterCardDestroy.get(),
                                  effMyBoosterCardProtect.get(), effMyLightWin.get(), effMyLightLose.get(),
                                  objMyRemoveBoosterInfoBody.get()},
                             Side{isEnemyWin, aniEnemyBoosterCard.get(), effEnemyBoosterCardDestroy.get(),
                                  effEnemyBoosterCardProtect.get(), effEnemyLightWin.get(), effEnemyLightLose.get(),
                                  objEnemyRemoveBoosterInfoBody.get()}}) {
        // Cards start out looking kept, with neither effect showing, even on a loss. The real
        // outcome is revealed by RefreshBoosterCards_ForAnimation, 0.8 seconds into the timeline.
        side.card->SetBool("WIN", true);
        side.destroy->SetActive(false);
        side.protect->SetActive(false);
        side.lightWin->SetActive(side.won);
        side.lightLose->SetActive(!side.won);
        // One flag serves both sides, so a draw with it set shows the note under both cards.
        side.removedNote->SetActive(!side.won && GameData::matchUserResultUsedBooster);
    }

    // With fever on, a gain is first shown halved: 30 appears as "+15" and the count-up later
    // brings it to "+30". The opponent's figures below are shown in full from the start.
    txtGetTrophy->text = ChangeText(GameData::changed_Trophy, GameData::feverEffect);
    txtGetGold->text = ChangeText(GameData::changed_Gold, GameData::feverEffect);
    txtGetTrophyEnemy->text = ChangeText(GameData::matchUserResultTrophy, false);
    txtGetGoldEnemy->text = ChangeText(GameData::matchUserResultGold, false);

    txtMyName->text = Util::AddTagText(GameData::myNickname);
    imgMyNation->sprite = ResourceManager::GetNationImage(GameData::myCountryCode);
    imgEnemyNationImage->sprite = ResourceManager::GetNationImage(GamePlayData::readyEnemyCountryCode);
    if (!GameData::myPhotoURL.empty()) {
        myFace = GameData::myPhotoURL;
        if (uiMyFace) uiMyFace->SetData(myFace, "", false);
    }
    if (tutorial) {
        enemyFace = "C000_C1";
        SetActive(imgEnemyNation, false);
        txtEnemyName->text = UIGame::GetText("TUTORIAL_NPC_NAME");
    } else {
        enemyFace = GamePlayData::readyEnemyPhotoUrl.empty() ? std::string("C001_C1") : GamePlayData::readyEnemyPhotoUrl;
        SetActive(imgEnemyNation, true);
        txtEnemyName->text = GamePlayData::readyEnemyNickName;
    }
    if (uiEnemyFace) uiEnemyFace->SetData(enemyFace, "", false);
    // Must come after the sprites and faces are set, because the colour depends on whether the
    // image has art by now. Null entries are allowed and skipped.
    for (Platform::Image* image : {imgMyNation.get(), imgEnemyNationImage.get(), uiMyFace ? uiMyFace->imgPhoto.get() : nullptr,
                                   uiEnemyFace ? uiEnemyFace->imgPhoto.get() : nullptr})
        ShowArtOrNothing(image);

    const bool legend = GameData::IsLegendLeagueUser();
    SetActive(objLegendLeague, legend);
    SetActive(objEmoticons, !legend);
    if (legend) {
        const int rank = GameData::myData ? GameData::myData->rank : 0;
        txtRank->text = Util::AddTagText(Util::GetCommaString(rank) + Util::GetRankingText(rank));
        auto* rankRect = txtRank->gameObject().transform().rectTransform();
        // A positive change means the blue colour and the arrow as drawn, a negative one red and
        // the arrow turned upside down. The number has a minus but no plus: 5 reads "5" and -3
        // reads "-3".
        const std::int64_t change = GameData::changed_Rank;
        if (change != 0) {
            imgRankArrow->SetActive(true);
            txtChangedRank->text = std::to_string(change);
            // Makes room for the arrow and the number. The rank's box is 380 wide, so centred at
            // 268 it ends at 458, and right alignment sets the text close to the arrow, which
            // begins at 486.
            if (rankRect) rankRect->anchoredPosition = {268, -77};
            txtRank->alignment = Platform::Label::Alignment::MiddleRight;
            const Color color = change > 0 ? RANK_UP : RANK_DOWN;
            imgRankArrowImage->color = txtChangedRank->color = color;
            imgRankArrow->transform().SetLocalEulerAngles({0, 0, change > 0 ? 0.0f : 180.0f});
        } else {
            // Undoes what an earlier opening with a rank change may have left, and puts the rank
            // back in the panel's middle.
            imgRankArrow->SetActive(false);
            txtChangedRank->text.clear();
            txtChangedRank->color = Color::white();
            if (rankRect) rankRect->anchoredPosition = {317, -77};
            txtRank->alignment = Platform::Label::Alignment::MiddleCenter;
        }
    }

    // The video button stands at -150, so OK goes to 150 and the pair is symmetrical with 40
    // between them. Without the video, OK is centred.
    SetOkX(GameData::gameResultBtnADOn ? std::fabs(btnAD->transform().localPosition().x) : 0.0f);
    btnAD->SetActive(GameData::gameResultBtnADOn);

    for (int i = 0; i < 4; ++i) StartRoutine("EmoticonIdle" + std::to_string(i), [this, i] { return EmoticonIdle(i); });
    if (!openingTimeline.empty()) StartRoutine("OpeningTimeline", [this] { return OpeningTimeline(); });
}

// Elapsed follows the planned times and not the clock, so a late frame delays the steps after it
// instead of squeezing them together.
Platform::Routine UIGameResult::OpeningTimeline() {
    float elapsed = 0;
    for (std::size_t i = 0; i < openingTimeline.size(); ++i) {
        // Copied before the wait, so the step stays valid even if the timeline is changed while
        // the routine is suspended.
        const TimelineStep step = openingTimeline[i];
        if (step.at > elapsed) co_await Platform::WaitForSeconds(step.at - elapsed);
        elapsed = std::max(elapsed, step.at);
        (this->*step.step)();
    }
}

// Tries once a frame until the flag is set, because it is set only while the animator's object is
// active. In the legend league the emoticon bar is hidden, so the routine keeps waiting there.
Platform::Routine UIGameResult::EmoticonIdle(int index) {
    Platform::Animator* animator = aniEmoticons[index].get();
    while (animator && !animator->GetBool("GO_IDLE")) {
        if (animator->gameObject().activeInHierarchy()) animator->SetBool("GO_IDLE", true);
        co_await Platform::NextFrame();
    }
}

void UIGameResult::ShowDisableButton() {
    btnAD->SetActive(false);
    BtnOk->SetActive(false);
    BtnDisOk->SetActive(true);
}

// The video button returns only if this match offers one, whereas greying OK hides it in either
// case.
void UIGameResult::ShowNormalButton() {
    btnAD->SetActive(GameData::gameResultBtnADOn);
    BtnOk->SetActive(true);
    BtnDisOk->SetActive(false);
}

// The winner keeps the card even if the used flag is set. A side that did not win, which on a draw
// is both, loses it when the flag is set and otherwise keeps it. The review prompt is tried only
// after a win.
void UIGameResult::RefreshBoosterCards_ForAnimation() {
    const bool used = GameData::matchUserResultUsedBooster;
    if (isMyWin) {
        aniMyBoosterCard->SetBool("WIN", true);
        effMyBoosterCardDestroy->SetActive(false);
        effMyBoosterCardProtect->SetActive(true);
        RefreshReviewPopup();
    } else {
        aniMyBoosterCard->SetBool("WIN", !used);
        effMyBoosterCardDestroy->SetActive(used);
        effMyBoosterCardProtect->SetActive(!used);
    }
    if (isEnemyWin) {
        aniEnemyBoosterCard->SetBool("WIN", true);
        effEnemyBoosterCardDestroy->SetActive(false);
        effEnemyBoosterCardProtect->SetActive(true);
    } else {
        aniEnemyBoosterCard->SetBool("WIN", !used);
        effEnemyBoosterCardDestroy->SetActive(used);
        effEnemyBoosterCardProtect->SetActive(!used);
    }
}

// With no count-up to wait for, the reward video is unlocked straight away. Otherwise
// FeverScoreMultipling unlocks it at its end.
void UIGameResult::FeverScoreMultipling_ForAnimation() {
    if (isMyWin && GameData::feverEffect) StartRoutine("FeverScoreMultipling", [this] { return FeverScoreMultipling(); });
    else isEndScoreMultipling = true;
}

// Slides the figures left, shows the x2, counts from half to the full amount, hides the x2 and
// slides back. After each loop the end value is set exactly, because the last frame seldom falls
// on the end of the time.
Platform::Routine UIGameResult::FeverScoreMultipling() {
    for (float t = 0; t < MOVE_SEC; t += DeltaTime()) {
        // The 27 has to equal the distance between LABEL_X and LABEL_X_FEVER, here and in the
        // slide back, or the figures jump when a slide ends.
        SetLabelsX(LABEL_X - 27 * EaseOut(t / MOVE_SEC));
        co_await Platform::NextFrame();
    }
    SetLabelsX(LABEL_X_FEVER);
    co_await Platform::WaitForSeconds(0.1f);
    SetActive(objFeverTIme, true);
    SetActive(txtFeverTimeMultiple, true);
    co_await Platform::WaitForSeconds(0.25f);
    const double trophy = GameData::changed_Trophy, gold = GameData::changed_Gold;
    for (float t = 0; t < COUNT_SEC; t += DeltaTime()) {
        const double progress = t / COUNT_SEC;
        // Starts at half and adds the other half over COUNT_SEC, dropping fractions: for 30
        // trophies, halfway through gives 22.5 and shows "+22".
        txtGetTrophy->text = Plus(static_cast<long long>(trophy * 0.5 + trophy * 0.5 * progress));
        txtGetGold->text = Plus(static_cast<long long>(gold * 0.5 + gold * 0.5 * progress));
        co_await Platform::NextFrame();
    }
    txtGetTrophy->text = Plus(GameData::changed_Trophy);
    txtGetGold->text = Plus(GameData::changed_Gold);
    co_await Platform::WaitForSeconds(0.25f);
    SetActive(txtFeverTimeMultiple, false);
    for (float t = 0; t < MOVE_SEC; t += DeltaTime()) {
        SetLabelsX(LABEL_X_FEVER + 27 * EaseOut(t / MOVE_SEC));
        co_await Platform::NextFrame();
    }
    SetLabelsX(LABEL_X);
    isEndScoreMultipling = true;
}

void UIGameResult::OnClickAD() {
    // Until then FeverScoreMultipling may still be writing txtGetGold. A reward arriving in the
    // middle would start AddGoldCount on the same label, and the two would overwrite each other.
    if (!isEndScoreMultipling) {
        Platform::Log::Info("result screen: reward video tapped before the fever count-up ended");
        return;
    }
    services.showRewardBasedVideo([this] { OnADCompleteSuccess(); }, {});
}

// The button goes before the reward is requested, so it cannot be tapped again while the answer is
// on its way. OK moves back to the centre to fill the gap.
void UIGameResult::OnADCompleteSuccess() {
    SetOkX(0);
    btnAD->SetActive(false);
    if (services.sendAd) services.sendAd(AD_TYPE_GAME_RESULT, [this] { OnAdRewarded(); });
}

// Expects the reward text to be in GameData by the time the callback runs. If nothing can be
// parsed, the label stays as it is. Otherwise the text is cleared, so a second callback does not
// count the same reward again.
void UIGameResult::OnAdRewarded() {
    const auto rewards = UtilReward::GetParser(GameData::adGameResuntAddGold);
    if (rewards.empty()) return;
    GameData::adGameResuntAddGold.clear();
    // The count begins at the match's gold: 30 with a reward of 50 runs from "+30" to "+80". Only
    // the first reward counts, and changed_Gold itself is left alone.
    const int from = GameData::changed_Gold;
    StartRoutine("AddGoldCount", [this, from, to = from + rewards.front().amount] { return AddGoldCount(from, to); });
}

Platform::Routine UIGameResult::AddGoldCount(int from, int to) {
    for (float t = 0; t < COUNT_SEC; t += DeltaTime()) {
        txtGetGold->text = Plus(static_cast<long long>(from + (to - from) * static_cast<double>(t / COUNT_SEC)));
        co_await Platform::NextFrame();
    }
    // Sets the exact total, which the last frame of the loop usually stops just short of.
    txtGetGold->text = Plus(to);
}

// Asks first and opens the prompt only when the answer comes, in OnCompleteReviewPopup. OK
// therefore stays usable in the meantime.
void UIGameResult::RefreshReviewPopup() {
    if (IsShowReview() && services.sendReviewPopup) services.sendReviewPopup([this] { OnCompleteReviewPopup(); });
}

void UIGameResult::OnCompleteReviewPopup() {
    // The player may have left with OK before the answer came.
    if (isLeaving_ || !gameObject().activeInHierarchy() || !services.openReview) return;
    // Greys OK and hides the video button, so the player cannot leave by them while the review is
    // open. OnBack is blocked too, since it looks at BtnOk.
    ShowDisableButton();
    services.openReview([this] { OnClickClose(); });
}

void UIGameResult::SendEmotion(const std::string& emotion) {
    if (services.sendEmotion) services.sendEmotion(emotion);
}

// The back key works only while the normal OK is showing. It does nothing during the review, nor
// after OK has been pressed, as OnClickOk hides the button.
void UIGameResult::OnBack() {
    if (BtnOk->activeSelf()) OnClickOk();
}

void UIGameResult::OnClickOk() {
    // Set before anything else, so that a review answer arriving from here on is dropped.
    isLeaving_ = true;
    SetTimeScaleOne();
    services.startGetting(isMyWin, GameData::changed_Trophy, GameData::changed_Gold);
    // Hiding the buttons also keeps a second tap or the back key from running the exit twice.
    BtnOk->SetActive(false);
    btnAD->SetActive(false);
    if (!services.hasSocketManager || !services.hasSocketManager()) return;
    // The exit request goes out before the game socket is destroyed.
    if (services.requestExitGame) services.requestExitGame();
    if (services.gameSocketDestroy) services.gameSocketDestroy();
    // A guild member, with an id above 0, keeps the comm socket open after the match. For everyone
    // else it is closed along with the game socket.
    if (GameData::myGuildId <= 0 && services.commSocketDestroy) services.commSocketDestroy();
}

}  // namespace Brindle
