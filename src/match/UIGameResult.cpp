#include "match/UIGameResult.h"

#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/ResourceManager.h"
#include "data/Util.h"
#include "data/UtilReward.h"
#include "match/GamePlayData.h"
#include "match/UIGame.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"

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

std::string Plus(long long value) { return Util::AddTagText("+" + std::to_string(value)); }

void SetActive(const Platform::Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->SetActive(on);
}

template <class T>
Platform::Ref<T> Child(GameObject& parent, std::string name) {
    return parent.AddChild(std::move(name))->AddComponent<T>();
}

Platform::Ref<GameObject> Object(GameObject& parent, std::string name) { return parent.AddChild(std::move(name)); }

float DeltaTime() {
    Platform::Engine* engine = Platform::Engine::Current();
    return engine ? engine->clock().deltaTime() : 0;
}

void SetTimeScaleOne() {
    if (Platform::Engine* engine = Platform::Engine::Current()) engine->clock().SetTimeScale(1);
}
}  // namespace

UIGameResult* UIGameResult::Create(GameObject& parent) {
    GameObject* root = parent.AddChild("UIGameResult");
    root->SetActive(false);
    auto* screen = root->AddComponent<UIGameResult>();
    screen->rtTitleBody = Child<Platform::RectTransform>(*root, "rtTitleBody");
    screen->txtTitle = Child<Platform::Label>(*root, "txtTitle");
    screen->txtGetTrophy = Child<Platform::Label>(*root, "txtGetTrophy");
    screen->txtGetGold = Child<Platform::Label>(*root, "txtGetGold");
    screen->txtGetTrophyEnemy = Child<Platform::Label>(*root, "txtGetTrophyEnemy");
    screen->txtGetGoldEnemy = Child<Platform::Label>(*root, "txtGetGoldEnemy");
    screen->tutorialEnemy = Object(*root, "tutorialEnemy");
    screen->rtMyName = Child<Platform::RectTransform>(*root, "rtMyName");
    screen->rtEnemyName = Child<Platform::RectTransform>(*root, "rtEnemyName");
    screen->txtMyName = Child<Platform::Label>(*root, "txtMyName");
    screen->txtEnemyName = Child<Platform::Label>(*root, "txtEnemyName");
    screen->imgMyNation = Child<Platform::Image>(*root, "imgMyNation");
    screen->imgEnemyNationImage = Child<Platform::Image>(*root, "imgEnemyNation");
    screen->imgEnemyNation = &screen->imgEnemyNationImage->gameObject();
    for (auto [name, face] : {std::pair{"uiMyFace", &screen->uiMyFace}, std::pair{"uiEnemyFace", &screen->uiEnemyFace}}) {
        GameObject* holder = root->AddChild(name);
        UIFace::Build(*holder);
        *face = holder->GetComponent<UIFace>();
    }
    screen->aniMyBoosterCard = Child<Platform::Animator>(*root, "aniMyBoosterCard");
    screen->aniEnemyBoosterCard = Child<Platform::Animator>(*root, "aniEnemyBoosterCard");
    screen->effMyBoosterCardDestroy = Object(*root, "effMyBoosterCardDestroy");
    screen->effEnemyBoosterCardDestroy = Object(*root, "effEnemyBoosterCardDestroy");
    screen->effMyBoosterCardProtect = Object(*root, "effMyBoosterCardProtect");
    screen->effEnemyBoosterCardProtect = Object(*root, "effEnemyBoosterCardProtect");
    screen->effMyLightWin = Object(*root, "effMyLightWin");
    screen->effMyLightLose = Object(*root, "effMyLightLose");
    screen->effEnemyLightWin = Object(*root, "effEnemyLightWin");
    screen->effEnemyLightLose = Object(*root, "effEnemyLightLose");
    screen->objEmoticons = Object(*root, "objEmoticons");
    for (int i = 0; i < 4; ++i)
        screen->aniEmoticons[i] = Child<Platform::Animator>(*screen->objEmoticons, "aniEmoticon" + std::to_string(i));
    screen->objMyRemoveBoosterInfoBody = Object(*root, "objMyRemoveBoosterInfoBody");
    screen->objEnemyRemoveBoosterInfoBody = Object(*root, "objEnemyRemoveBoosterInfoBody");
    screen->BtnOk = Object(*root, "BtnOk");
    screen->BtnDisOk = Object(*root, "BtnDisOk");
    screen->btnAD = Object(*root, "btnAD");
    screen->btnAD->transform().SetLocalPosition({-150, -500, 0});
    for (auto [button, caption] : {std::pair{screen->BtnOk.get(), &screen->txtBtnOk},
                                   std::pair{screen->BtnDisOk.get(), &screen->txtBtnDisOk}}) {
        GameObject* holder = button->AddChild("txtBtnOk");
        holder->AddComponent<Platform::RectTransform>();
        *caption = holder->AddComponent<Platform::Label>();
    }
    screen->objWinnerEffect = Object(*root, "objWinnerEffect");
    screen->objFeverTIme = Object(*root, "objFeverTIme");
    screen->txtFeverTimeMultiple = Object(*screen->objFeverTIme, "txtFeverTimeMultiple");
    screen->objEnemyFeverTime = Object(*root, "objEnemyFeverTime");
    screen->objLegendLeague = Object(*root, "objLegendLeague");
    GameObject* rank = screen->objLegendLeague->AddChild("txtRank");
    rank->AddComponent<Platform::RectTransform>();  // placed by its anchor
    screen->txtRank = rank->AddComponent<Platform::Label>();
    screen->txtChangedRank = Child<Platform::Label>(*screen->objLegendLeague, "txtChangedRank");
    screen->imgRankArrowImage = Child<Platform::Image>(*screen->objLegendLeague, "imgRankArrow");
    screen->imgRankArrow = &screen->imgRankArrowImage->gameObject();

    screen->btnOk = screen->BtnOk->AddComponent<Platform::Button>();
    screen->btnOk->onClick.AddListener(screen->Bind([screen] { screen->OnClickOk(); }));
    const std::array<void (UIGameResult::*)(), 4> emoticons{
        &UIGameResult::OnClickEmoticon_Happy, &UIGameResult::OnClickEmoticon_Confusion,
        &UIGameResult::OnClickEmoticon_Curious, &UIGameResult::OnClickEmoticon_Special};
    for (int i = 0; i < 4; ++i) {
        auto* button = screen->objEmoticons->AddChild("btnEmoticon" + std::to_string(i))->AddComponent<Platform::Button>();
        button->onClick.AddListener(screen->Bind([screen, click = emoticons[i]] { (screen->*click)(); }));
        screen->btnEmoticons[i] = button;
    }
    screen->btnADButton = screen->btnAD->AddComponent<Platform::Button>();
    screen->btnADButton->onClick.AddListener(screen->Bind([screen] { screen->OnClickAD(); }));
    const int language = GameOptions::GetLanguageCode();
    if (language == GameOptions::LANGUAGE_CHINESE_SIMPLIFIED || language == GameOptions::LANGUAGE_CHINESE_TRADITIONAL) {
        for (auto* label : {screen->txtBtnOk.get(), screen->txtBtnDisOk.get()}) {
            auto* rect = label->gameObject().transform().rectTransform();
            if (rect) rect->anchoredPosition = {0, 6};
        }
    }
    return screen;
}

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

std::string UIGameResult::ChangeText(int change, bool halve) {
    if (change < 1) return Util::AddTagText(std::to_string(change));
    return Plus(halve ? change / 2 : change);
}

bool UIGameResult::IsShowReview() {
    const int streak = GameData::myData ? GameData::myData->StraightWinCnt : 0;
    return !GameData::isShowReviewPopup && streak >= 2 && GameData::trophy >= 300;
}

void UIGameResult::PlaySound(const std::string& name) {
    if (services.playSound) services.playSound(name);
}

void UIGameResult::SetLabelsX(float x) {
    for (auto* label : {txtGetTrophy.get(), txtGetGold.get()}) {
        Vector3 p = label->transform().localPosition();
        label->transform().SetLocalPosition({x, p.y, p.z});
    }
}

void UIGameResult::SetOkX(float x) {
    for (auto* button : {BtnOk.get(), BtnDisOk.get()}) {
        Vector3 p = button->transform().localPosition();
        button->transform().SetLocalPosition({x, p.y, p.z});
    }
}

void UIGameResult::Open(GameResult gameResult) {
    SetTimeScaleOne();
    isEndScoreMultipling = false;
    const bool tutorial = services.isTutorial && services.isTutorial();
    if (tutorial) {
        if (services.setTutorialStep) services.setTutorialStep(STEP_7_LOBBY);
        gameResult = GameResult::WIN;
    }

    gameObject().SetActive(true);
    const bool tall = services.screenAspectRatio && services.screenAspectRatio() >= 2;
    for (auto* rt : {rtMyName.get(), rtEnemyName.get(), rtTitleBody.get()})
        rt->anchoredPosition = {0, tall ? -72.0f : 0.0f};

    uiCharacter = {GamePlayData::readyCharCode, {}, false, true};
    uiCharacterEnemy = {tutorial ? std::string("C000") : GamePlayData::readyEnemyCharCode, {}, false, false};
    SetActive(tutorialEnemy, tutorial);

    txtBtnOk->text = UIGame::GetText("UI_COMMON_BTN_OK");
    txtBtnDisOk->text = UIGame::GetText("UI_COMMON_BTN_OK");
    if (IsShowReview()) ShowDisableButton();
    else ShowNormalButton();

    SetActive(objFeverTIme, false);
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
            objWinnerEffect->transform().SetLocalEulerAngles({0, 180, 0});
            isMyWin = false, isEnemyWin = true;
            break;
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
        side.card->SetBool("WIN", true);
        side.destroy->SetActive(false);
        side.protect->SetActive(false);
        side.lightWin->SetActive(side.won);
        side.lightLose->SetActive(!side.won);
        side.removedNote->SetActive(!side.won && GameData::matchUserResultUsedBooster);
    }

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

    const bool legend = GameData::IsLegendLeagueUser();
    SetActive(objLegendLeague, legend);
    SetActive(objEmoticons, !legend);
    if (legend) {
        const int rank = GameData::myData ? GameData::myData->rank : 0;
        txtRank->text = Util::AddTagText(Util::GetCommaString(rank) + Util::GetRankingText(rank));
        auto* rankRect = txtRank->gameObject().transform().rectTransform();
        const std::int64_t change = GameData::changed_Rank;
        if (change != 0) {
            imgRankArrow->SetActive(true);
            txtChangedRank->text = std::to_string(change);
            if (rankRect) rankRect->anchoredPosition = {268, -77};
            txtRank->alignment = Platform::Label::Alignment::MiddleRight;
            const Color color = change > 0 ? RANK_UP : RANK_DOWN;
            imgRankArrowImage->color = txtChangedRank->color = color;
            imgRankArrow->transform().SetLocalEulerAngles({0, 0, change > 0 ? 0.0f : 180.0f});
        } else {
            imgRankArrow->SetActive(false);
            txtChangedRank->text.clear();
            txtChangedRank->color = Color::white();
            if (rankRect) rankRect->anchoredPosition = {317, -77};
            txtRank->alignment = Platform::Label::Alignment::MiddleCenter;
        }
    }

    SetOkX(GameData::gameResultBtnADOn ? std::fabs(btnAD->transform().localPosition().x) : 0.0f);
    btnAD->SetActive(GameData::gameResultBtnADOn);

    for (int i = 0; i < 4; ++i) StartRoutine("EmoticonIdle" + std::to_string(i), [this, i] { return EmoticonIdle(i); });
}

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

void UIGameResult::ShowNormalButton() {
    btnAD->SetActive(GameData::gameResultBtnADOn);
    BtnOk->SetActive(true);
    BtnDisOk->SetActive(false);
}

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

void UIGameResult::FeverScoreMultipling_ForAnimation() {
    if (isMyWin && GameData::feverEffect) StartRoutine("FeverScoreMultipling", [this] { return FeverScoreMultipling(); });
    else isEndScoreMultipling = true;
}

Platform::Routine UIGameResult::FeverScoreMultipling() {
    for (float t = 0; t < MOVE_SEC; t += DeltaTime()) {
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
    if (!isEndScoreMultipling) {
        Platform::Log::Info("result screen: reward video tapped before the fever count-up ended");
        return;
    }
    if (services.showRewardBasedVideo) services.showRewardBasedVideo([this] { OnADCompleteSuccess(); }, {});
}

void UIGameResult::OnADCompleteSuccess() {
    SetOkX(0);
    btnAD->SetActive(false);
    if (services.sendAd) services.sendAd(AD_TYPE_GAME_RESULT, [this] { OnAdRewarded(); });
}

void UIGameResult::OnAdRewarded() {
    const auto rewards = UtilReward::GetParser(GameData::adGameResuntAddGold);
    if (rewards.empty()) return;
    GameData::adGameResuntAddGold.clear();
    const int from = GameData::changed_Gold;
    StartRoutine("AddGoldCount", [this, from, to = from + rewards.front().amount] { return AddGoldCount(from, to); });
}

Platform::Routine UIGameResult::AddGoldCount(int from, int to) {
    for (float t = 0; t < COUNT_SEC; t += DeltaTime()) {
        txtGetGold->text = Plus(static_cast<long long>(from + (to - from) * static_cast<double>(t / COUNT_SEC)));
        co_await Platform::NextFrame();
    }
    txtGetGold->text = Plus(to);
}

void UIGameResult::RefreshReviewPopup() {
    if (IsShowReview() && services.sendReviewPopup) services.sendReviewPopup([this] { OnCompleteReviewPopup(); });
}

void UIGameResult::OnCompleteReviewPopup() {
    if (services.openReview) services.openReview([this] { OnClickClose(); });
}

void UIGameResult::SendEmotion(const std::string& emotion) {
    if (services.sendEmotion) services.sendEmotion(emotion);
}

void UIGameResult::OnBack() {
    if (BtnOk->activeSelf()) OnClickOk();
}

void UIGameResult::OnClickOk() {
    SetTimeScaleOne();
    if (services.startGetting) services.startGetting(isMyWin, GameData::changed_Trophy, GameData::changed_Gold);
    BtnOk->SetActive(false);
    btnAD->SetActive(false);
    if (!services.hasSocketManager || !services.hasSocketManager()) return;
    if (services.requestExitGame) services.requestExitGame();
    if (services.gameSocketDestroy) services.gameSocketDestroy();
    if (GameData::myGuildId <= 0 && services.commSocketDestroy) services.commSocketDestroy();
}

}  // namespace Brindle
