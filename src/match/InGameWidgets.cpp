#include "match/InGameWidgets.h"

#include <algorithm>
#include <string>

#include "data/ResourceManager.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/MatchServerLink.h"
#include "match/MatchTutorial.h"
#include "match/UIGame.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Input.h"
#include "ui/UIGameModeInfoPopup.h"

namespace Brindle {

using Platform::GameObject;
using Platform::Vector2;

namespace {
bool ValidSide(int side) { return side == 0 || side == 1; }
bool ValidSlot(int slot) { return slot == 0 || slot == 1; }

constexpr const char* HAMMER = "SK001";
constexpr float CANVAS_WIDTH = 720, CANVAS_HEIGHT = 1280;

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

void SetThemeSprite(Platform::Image& image, std::shared_ptr<const Platform::Sprite> sprite, Platform::Color withoutArt) {
    image.color = sprite ? Platform::Color::white() : withoutArt;
    image.sprite = std::move(sprite);
}

// Canvas positions of the widgets (origin at the canvas centre, y up). The board sits in world
// space between y of about +180 and -490 on the 720 x 1280 canvas: the opponent's side, the scores,
// the flags and the clock take the top band, the local side's gauge and buttons the bottom band.
struct Place {
    const char* widget;
    Vector2 at;
};
constexpr Place kLayout[] = {
    {"UIGameScore", {0, 575}},
    {"UIGameMode_InGame", {0, 505}},
    {"UIRoundFlags", {0, 455}},
    {"EnemyBooster", {210, 380}},
    {"EnemySkill_1", {-300, 380}},
    {"EnemySkill_2", {-200, 380}},
    {"UIGameMove", {0, 300}},
    {"UIGameTimer", {0, 230}},
    {"MySkill_1", {-300, -570}},
    {"MySkill_2", {-200, -570}},
    {"MyBooster", {60, -570}},
    {"UIGameUseBooster", {270, -560}},
    {"btnEmoticon", {-320, 600}},
    {"btnOption", {320, 600}},
    {"MySlowNetwork", {-320, -470}},
    {"EnemySlowNetwork", {320, 290}},
};

void PlaceAt(GameObject& object, Vector2 at) {
    if (auto* rect = object.transform().rectTransform()) rect->anchoredPosition = at;
    else object.transform().SetLocalPosition({at.x, at.y, 0});
}
}  // namespace

InGameWidgets::InGameWidgets(GameObject& parent) {
    GameObject* root = parent.AddChild("InGameWidgets");
    root->AddComponent<Platform::RectTransform>()->SetStretch();

    // The background, behind everything else.
    imgBackground = AddImage(*root, "imgBackground", {CANVAS_WIDTH, 320}, {0, CANVAS_HEIGHT / 2 - 160});
    imgBackgroundThemeCoverTop = AddImage(*root, "imgBackgroundThemeCoverTop", {CANVAS_WIDTH, 640}, {0, 320});
    imgBackgroundThemeCoverBottom = AddImage(*root, "imgBackgroundThemeCoverBottom", {CANVAS_WIDTH, 640}, {0, -320});
    imgBackgroundFront_Left = AddImage(*root, "imgBackgroundFront_Left", {CANVAS_WIDTH / 2, 120}, {-CANVAS_WIDTH / 4, -580});
    imgBackgroundFront_Right = AddImage(*root, "imgBackgroundFront_Right", {CANVAS_WIDTH / 2, 120}, {CANVAS_WIDTH / 4, -580});
    imgTheme_TopBarLeft = AddImage(*root, "imgTheme_TopBarLeft", {CANVAS_WIDTH / 2, 90}, {-CANVAS_WIDTH / 4, 595});
    imgTheme_TopBarRight = AddImage(*root, "imgTheme_TopBarRight", {CANVAS_WIDTH / 2, 90}, {CANVAS_WIDTH / 4, 595});
    for (auto* cover : {imgBackgroundThemeCoverTop.get(), imgBackgroundThemeCoverBottom.get()}) cover->color = Platform::Color::clear();
    for (auto* part : {imgBackground.get(), imgBackgroundFront_Left.get(), imgBackgroundFront_Right.get()}) part->color = kNoArt;
    GameObject* body = root->AddChild("bottomBody");
    bottomBody = body->AddComponent<Platform::RectTransform>();
    bottomBody->SetAnchors({0, 0}, {1, 0});
    bottomBody->pivot = {0.5f, 0};
    bottomBody->sizeDelta = {0, 102};
    imgTheme_BottomBar = AddImage(*body, "imgTheme_BottomBar", {0, 102});
    imgTheme_BottomBar->rectTransform()->SetAnchors({0, 0}, {1, 0});
    imgTheme_BottomBar->rectTransform()->pivot = {0.5f, 0};
    for (auto* bar : {imgTheme_TopBarLeft.get(), imgTheme_TopBarRight.get(), imgTheme_BottomBar.get()}) bar->color = kNoBarArt;

    score = UIGameScore::Create(*root);
    timer = UIGameTimer::Create(*root);
    boosterGauges = {UIGameBoosterButton::Create(*root, "MyBooster"), UIGameBoosterButton::Create(*root, "EnemyBooster")};
    useBooster = UIGameUseBooster::Create(*root);
    useBooster->myGauge = boosterGauges[0];
    useBooster->playSound = [this](const std::string& name) { PlaySound(name); };
    boosterGauges[0]->animatorMyBooster = useBooster->animatorMyBooster;
    for (int side = 0; side < 2; ++side) {
        for (int slot = 0; slot < 2; ++slot) {
            const std::string name = std::string(side == 0 ? "MySkill_" : "EnemySkill_") + std::to_string(slot + 1);
            skillButtons[side][slot] = UIGameSkillButton::Create(*root, name);
        }
    }
    roundFlags = UIRoundFlags::Create(*root);
    moves = UIGameMove::Create(*root);
    modePanel = UIGameMode_InGame::Create(*root);
    for (auto [name, button] : {std::pair{"btnEmoticon", &btnEmoticon}, std::pair{"btnOption", &btnOption}}) {
        Platform::Image* face = AddImage(*root, name, {70, 70});
        face->color = {1, 1, 1, 0.25f};
        face->raycastTarget = true;
        *button = face->gameObject().AddComponent<Platform::Button>();
        (*button)->targetGraphic = face;
    }
    slowNetworkIcons = {root->AddChild("MySlowNetwork"), root->AddChild("EnemySlowNetwork")};
    for (auto& icon : slowNetworkIcons) icon->SetActive(false);

    // The covers, the skill panels and the copies above the covers, then what shows over them.
    imgCoverTop = AddImage(*root, "imgCoverTop", {CANVAS_WIDTH, 460}, {0, 410});
    imgCoverBottom = AddImage(*root, "imgCoverBottom", {CANVAS_WIDTH, 150}, {0, -565});
    for (auto* cover : {imgCoverTop.get(), imgCoverBottom.get()}) {
        cover->color = Platform::Color::black();
        cover->gameObject().SetActive(false);
    }
    objSkillInfo = root->AddChild("objSkillInfo");
    objSkillInfo_Hammer = objSkillInfo->AddChild("objSkillInfo_Hammer");
    objSkillInfo_Hammer_My = objSkillInfo_Hammer->AddChild("objSkillInfo_Hammer_My");
    objSkillInfo_Hammer_Enemy = objSkillInfo_Hammer->AddChild("objSkillInfo_Hammer_Enemy");
    GameObject* caption = objSkillInfo_Hammer_My->AddChild("txtSkillInfo");
    caption->AddComponent<Platform::RectTransform>()->sizeDelta = {600, 40};
    caption->transform().rectTransform()->anchoredPosition = {0, -470};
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

    // The mode explanation and the result screen sit on the canvas itself, over the whole display.
    modePanel->infoPopup = UIGameModeInfoPopup_InGame::Create(parent);
    modePanel->isOpeningShown = [this] { return IsOpeningShowing(); };
    modePanel->playSound = [this](const std::string& name) { PlaySound(name); };
    uiGameResult = UIGameResult::Create(parent);
    auto& services = uiGameResult->services;
    services.playSound = [this](const std::string& name) { PlaySound(name); };
    services.isTutorial = [] { return MatchTutorial::Get().IsTutorialing(); };
    services.screenAspectRatio = [] { return ScreenAspectRatio(); };
    services.hasSocketManager = [] { return MatchServerLink::instance != nullptr; };
    services.sendEmotion = [this](const std::string& emotion) {
        static constexpr std::pair<const char*, int> kNumbers[] = {{"front_emotion_happy", 100}, {"front_emotion_confusion", 101},
                                                                   {"front_emotion_curious", 102}, {"front_emotion_special", 103}};
        for (auto [name, number] : kNumbers)
            if (emotion == name && MatchServerLink::instance) MatchServerLink::instance->SendGameEmotion(number);
        StartEmotion(0, emotion);
    };
    Layout();
}

InGameWidgets::~InGameWidgets() {
    if (auto* notice = notMyTurn.get()) notice->playSound = nullptr;
    if (auto* area = useBooster.get()) area->playSound = nullptr;
    if (auto* panel = modePanel.get()) {
        panel->isOpeningShown = nullptr;
        panel->playSound = nullptr;
    }
    if (auto* result = uiGameResult.get()) result->services.playSound = result->services.sendEmotion = nullptr;
}

void InGameWidgets::Layout() {
    auto* root = score->gameObject().parent();
    for (const Place& p : kLayout) {
        if (Platform::Transform* t = root->transform().Find(p.widget)) PlaceAt(t->gameObject(), p.at);
    }
    // The two sides' scores left and right of the centre.
    if (score->txtMyScore) score->txtMyScore->transform().SetLocalPosition({-200, 0, 0});
    if (score->txtEnemyScore) score->txtEnemyScore->transform().SetLocalPosition({200, 0, 0});
    if (score->objMyAddedScore) score->objMyAddedScore->transform().SetLocalPosition({-200, -45, 0});
    if (score->objEnemyAddedScore) score->objEnemyAddedScore->transform().SetLocalPosition({200, -45, 0});
    // Each gauge's energy left of the energy needed.
    for (auto& gauge : boosterGauges) {
        if (gauge->txtBoosterNow) gauge->txtBoosterNow->transform().SetLocalPosition({-30, 0, 0});
        if (gauge->txtBoosterMax) gauge->txtBoosterMax->transform().SetLocalPosition({30, 0, 0});
    }
}

float InGameWidgets::ScreenAspectRatio() {
    const auto& screen = Platform::Screen::Get();
    return screen.width() > 0 ? static_cast<float>(screen.height()) / static_cast<float>(screen.width()) : 0;
}

float InGameWidgets::BackgroundHeight(float aspect) { return std::max(320.0f, (aspect / 1.78f - 1) * 555 + 320); }

void InGameWidgets::OnFirstShown(UIGame& ui) {
    SetResolution();
    for (auto* cover : {imgCoverTop.get(), imgCoverBottom.get()}) cover->gameObject().SetActive(false);
    if (!buttonsBound_) {
        buttonsBound_ = true;
        btnEmoticon->onClick.AddListener(ui.Bind([&ui] { ui.OnClickEmoticon(); }));
        btnOption->onClick.AddListener(ui.Bind([&ui] { ui.OnClickOption(); }));
        skillButtons[0][0]->AddListener(ui.Bind([&ui] { ui.OnClickSkillButton_My_1(); }));
        skillButtons[0][1]->AddListener(ui.Bind([&ui] { ui.OnClickSkillButton_My_2(); }));
        useBooster->btnUseBooster->onClick.AddListener(ui.Bind([&ui] { ui.OnClickMyBooster(); }));
    }
    uiGameResult->gameObject().SetActive(false);
    notMyTurn->Hide();
    timeUp->Hide();
    timer->SetUp();
    useBooster->txtUseBooster->text = UIGame::GetText("UI_GAME_BTN_BOOSTER_READY");
}

void InGameWidgets::Init() {
    timer->AllEffectsOff();
    moves->Init(GamePlay::instance ? GamePlay::instance->maxTurnEnergy : 2);
    score->Init();
    modePanel->Init();
    boosterGauges[0]->Init(GamePlayData::readyBoosterID, true);
    boosterGauges[1]->Init(GamePlayData::readyEnemyBoosterID, false);
    useBooster->Init(GamePlayData::readyBoosterID);
    boosterCharacter->Hide();
    InitSkill();
    compliment->Hide();
    notMyTurn->Hide();
    timeUp->Hide();
    for (auto* flags : {roundFlags.get(), turnChange->roundFlags.get()}) {
        if (!flags) continue;
        flags->SetLastRound(GamePlayData::readyGameTurnCount);
        flags->SetRound(0);
    }
    const bool hidden = MatchTutorial::Get().IsTutorialStep(TUTORIAL_STEP::STEP_1_LOBBY);
    for (auto& gauge : boosterGauges) gauge->gameObject().SetActive(!hidden);
    for (auto& side : skillButtons)
        for (auto& button : side) button->gameObject().SetActive(!hidden);
}

void InGameWidgets::InitSkill() {
    const std::array<const std::optional<GamePlayData::SkillPair>*, 2> skills{&GamePlayData::readyCharSkill,
                                                                             &GamePlayData::readyEnemyCharSkill};
    for (int side = 0; side < 2; ++side) {
        for (int slot = 0; slot < 2; ++slot) {
            UIGameSkillButton* button = skillButtons[side][slot].get();
            const std::string skill = skills[side]->has_value() ? (**skills[side])[slot] : std::string();
            if (!skill.empty()) button->SetSkillIcon(skill, side == 1);
            button->SetActiveButton(true);
            // A fresh copy each match, where the button stands, hidden until its skill acts.
            if (auto* old = skillButtonCopies[side][slot].get()) Platform::Destroy(old->gameObject().parent());
            GameObject* holder = objSkillBtnUpperRoot->AddChild(button->gameObject().name() + "_Copy");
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

void InGameWidgets::SetResolution() {
    const float a = ScreenAspectRatio();
    const bool tall = a >= 2;
    bottomBody->anchoredPosition = {bottomBody->anchoredPosition.x, tall ? 70.0f : 0.0f};
    auto* bar = imgTheme_BottomBar->rectTransform();
    bar->sizeDelta = {bar->sizeDelta.x, tall ? 172.0f : 102.0f};
    auto* background = imgBackground->rectTransform();
    background->sizeDelta = {background->sizeDelta.x, BackgroundHeight(a)};
}

void InGameWidgets::ChangeBackground(int bgIndex, int uiBarIndex, Color32 top, Color32 bottom) {
    imgBackgroundThemeCoverTop->color = top.ToColor();
    imgBackgroundThemeCoverBottom->color = bottom.ToColor();
    if (!ResourceManager::instance) return;
    SetThemeSprite(*imgBackground, ResourceManager::GetInGameBG(bgIndex), kNoArt);
    for (auto* ground : {imgBackgroundFront_Left.get(), imgBackgroundFront_Right.get()})
        SetThemeSprite(*ground, ResourceManager::GetInGameGround(bgIndex), kNoArt);
    for (auto* bar : {imgTheme_TopBarLeft.get(), imgTheme_TopBarRight.get()})
        SetThemeSprite(*bar, ResourceManager::GetInGameTopBar(uiBarIndex), kNoBarArt);
    SetThemeSprite(*imgTheme_BottomBar, ResourceManager::GetInGameBottomBar(uiBarIndex), kNoBarArt);
}

void InGameWidgets::CloseAll() {
    uiGameResult->gameObject().SetActive(false);
    turnChange->gameObject().SetActive(false);
}

void InGameWidgets::StopAllUIs_BeforeEndGame() {
    timer->SetValue(0);
    timer->AllEffectsOff();
}

void InGameWidgets::TurnOnTopUILayer() { topLayer->TurnOn(); }

void InGameWidgets::TurnOffTopUILayer() { topLayer->TurnOff(); }

void InGameWidgets::SetTurn(int turn, bool isRefresh) {
    score->SetTrun(turn, 0, isRefresh);
    timer->SetSide(turn);
}

void InGameWidgets::SetRound(int round) { roundFlags->SetRound(round); }

std::optional<int> InGameWidgets::NextRound() { return roundFlags->NextRound(); }

void InGameWidgets::ResetMoves() {
    moves->ResetMoves_My();
    moves->ResetMoves_Enemy();
}

void InGameWidgets::SetUseMove(int turn, int movesLeft, bool isRefresh) { moves->SetUseMove(turn, movesLeft, isRefresh); }

void InGameWidgets::SetPlusMove(int turn, int slot) { moves->SetPlusMove(turn, slot); }

bool InGameWidgets::StartTurnBanner(int round, int turn, std::function<void()> done) {
    turnChange->StartShowing(round, turn, std::move(done));
    return true;
}

bool InGameWidgets::IsTurnBannerShowing() const { return turnChange->IsShow(); }

void InGameWidgets::UpdateScoreMultple(int myMultiple, int enemyMultiple) { modePanel->UpdateScoreMultple(myMultiple, enemyMultiple); }

void InGameWidgets::SetTimerValue(float value) { timer->SetValue(value); }

void InGameWidgets::SetClockEffect(ClockEffect effect, bool on) { timer->SetEffect(effect, on); }

void InGameWidgets::PlaceClockEffect(ClockEffect effect, float x) { timer->PlaceEffect(effect, x); }

void InGameWidgets::SetBooster(int side, int energy, bool isAnimation, bool isRefresh) {
    if (!ValidSide(side)) return;
    boosterGauges[side]->SetBooster(energy, isAnimation, isRefresh);
    if (side == 0) useBooster->SetEnergy(energy, GamePlayData::readyBoosterCost, GamePlayData::readyBoosterID);
}

void InGameWidgets::SetBoosterMax(int side, int size) {
    if (ValidSide(side)) boosterGauges[side]->SetBoosterMax(size);
}

void InGameWidgets::SetBoosterMaxIncDec(int side, int oldSize, int newSize) {
    if (ValidSide(side)) boosterGauges[side]->SetBoosterMaxIncDec(oldSize, newSize);
}

void InGameWidgets::UseMyBooster_Motion() { useBooster->UseMyBooster_Motion(); }

void InGameWidgets::SetBoosterBtnActivation(bool isActive) { useBooster->SetBoosterBtnActivation(isActive); }

void InGameWidgets::HideMyBoosterButton() { useBooster->HideButton(); }

void InGameWidgets::ShowBoosterCharacter(const std::string& boosterId, int turn) { boosterCharacter->Show(boosterId, turn); }

void InGameWidgets::HideBoosterCharacter() { boosterCharacter->Hide(); }

void InGameWidgets::SetCoverAlpha(float alpha, bool shown) {
    for (auto* cover : {imgCoverTop.get(), imgCoverBottom.get()}) {
        cover->color.a = alpha;
        cover->gameObject().SetActive(shown);
    }
}

std::optional<Platform::Vector3> InGameWidgets::ScoreTargetWorldPosition(bool isBlue) const {
    auto* label = isBlue ? score->txtMyAddedScore.get() : score->txtEnemyAddedScore.get();
    if (!label) return std::nullopt;
    return label->transform().position();
}

std::optional<Platform::Vector3> InGameWidgets::BoosterTargetWorldPosition(bool isMy) const {
    auto* gauge = boosterGauges[isMy ? 0 : 1].get();
    if (!gauge || !gauge->objAddBooster) return std::nullopt;
    return gauge->objAddBooster->transform().position();
}

void InGameWidgets::AddEffectCount(int side, long long actionTime) { score->AddEffectCount(side, actionTime); }

void InGameWidgets::StartAddScoreAnimation(bool isBlue, int points, long long actionTime) {
    score->StartAddScoreAnimation(isBlue, points, actionTime);
}

void InGameWidgets::SyncScore(bool isMyTurn) { score->SyncScore(isMyTurn); }

void InGameWidgets::PlusComingEffectNum(bool isMy) { boosterGauges[isMy ? 0 : 1]->PlusComingEffectNum(); }

void InGameWidgets::ShowFairyEffect(BrindleCore::BoardBlockData::BLOCK_COLOR color) { boosterCharacter->ShowFairyEffect(color); }

namespace {
std::string SkillOf(int side, int slot) { return side == 0 ? GamePlayData::MySkill(slot) : GamePlayData::EnemySkill(slot); }
}  // namespace

void InGameWidgets::ShowSkillInfo(int skillIndex, int turn) {
    if (!ValidSlot(skillIndex) || !ValidSide(turn)) return;
    objSkillInfo->SetActive(true);
    objSkillInfo_Hammer->SetActive(false);
    if (SkillOf(turn, skillIndex) != HAMMER) return;
    if (GamePlay::instance) GamePlay::instance->StartCovering(nullptr);
    objSkillInfo_Hammer->SetActive(true);
    objSkillInfo_Hammer_My->SetActive(turn == 0);
    objSkillInfo_Hammer_Enemy->SetActive(turn == 1);
    if (turn == 1) {
        skillButtonCopies[1][skillIndex]->StartActiveMotion();
        return;
    }
    txtSkillInfo->text = UIGame::GetText("UI_GAME_SKILL_INFO_PICKAPIECE");
    UIGameSkillButton* button = skillButtons[0][skillIndex].get();
    button->transform().SetParent(&imgCoverBottom->transform(), true);
    button->transform().SetLocalScale({1.25f, 1.25f, 1});
    button->StartIdleEffect();
}

void InGameWidgets::HideSkillInfo(int skillIndex) {
    if (!ValidSlot(skillIndex)) return;
    objSkillInfo->SetActive(false);
    objSkillInfo_Hammer->SetActive(false);
    GamePlay* play = GamePlay::instance;
    const bool myTurn = play && play->IsMyTurn();
    if (play && SkillOf(myTurn ? 0 : 1, skillIndex) == HAMMER) {
        play->StartUncovering();
        if (myTurn)
            if (auto* keys = Platform::AndroidBackKey::instance) keys->RemoveEvent(objSkillInfo_Hammer.get());
    }
    UIGameSkillButton* button = skillButtons[0][skillIndex].get();
    UIGameSkillButton* other = skillButtons[0][1 - skillIndex].get();
    if (button->gameObject().parent() != other->gameObject().parent())
        button->transform().SetParent(&other->gameObject().parent()->transform(), true);
    button->transform().SetLocalScale({1, 1, 1});
    button->StopIdleEffect();
}

void InGameWidgets::SetUseSkill(int skillIndex, int turn) {
    const int a = skillIndex - 1;
    if (!ValidSlot(a) || !ValidSide(turn)) return;
    if (turn == 0 && SkillOf(0, a) == HAMMER) {
        skillButtons[0][a]->StartHammerHitEffect(a);
        return;
    }
    skillButtons[turn][a]->SetActiveButton(false);
    if (turn == 0 || SkillOf(1, a) != HAMMER) skillButtonCopies[turn][a]->StartActiveMotion();
    HideSkillInfo(a);
}

void InGameWidgets::SetActiveSkillButton(int side, int slot, bool active) {
    if (ValidSide(side) && ValidSlot(slot)) skillButtons[side][slot]->SetActiveButton(active);
}

void InGameWidgets::StopAllSkillBtnsActiveMotion() {
    for (auto& side : skillButtonCopies)
        for (auto& copy : side)
            if (copy) copy->StopActiveMotion();
}

bool InGameWidgets::IsSkillInfoShown() const { return objSkillInfo->activeSelf(); }

void InGameWidgets::ShowNotMyTurn() { notMyTurn->StartShowing(); }

bool InGameWidgets::IsNotMyTurnShowing() const { return notMyTurn->IsShow(); }

void InGameWidgets::StartCompliment(int level, bool isMyTurn) { compliment->StartCompliment(level, isMyTurn); }

void InGameWidgets::ShowTimeUp() { timeUp->StartAppear(); }

void InGameWidgets::StartEmotion(int side, const std::string& name) {
    if (!ValidSide(side) || !uiGameResult->gameObject().activeSelf()) return;  // the players' panel is not on this display
    auto& character = side == 0 ? uiGameResult->uiCharacter : uiGameResult->uiCharacterEnemy;
    character.animation = name;
    character.loop = false;
}

void InGameWidgets::SetSlowNetworkIcon(int side, bool shown) {
    if (ValidSide(side)) slowNetworkIcons[side]->SetActive(shown);
}

bool InGameWidgets::IsSlowNetworkIconShown(int side) const { return ValidSide(side) && slowNetworkIcons[side]->activeSelf(); }

bool InGameWidgets::IsWaitForDisplay() const { return compliment->IsShow() || timeUp->IsShow(); }

void InGameWidgets::ShowGameResult(GameResult result) { uiGameResult->Open(result); }

}  // namespace Brindle
