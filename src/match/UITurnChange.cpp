/*
 * Shows whose turn begins and tells the caller when the banner has had its time. StartShowing
 * stores the round, side and callback, activates the object, dresses the captions for the side and
 * starts ShowProcess. That routine picks the long or short form through NowFirstTurn, moves the
 * round flags, waits, calls back and hides the object. The sprites, the booster gauges and an
 * optional first-turn test are set from outside. Create leaves the banner hidden, and the first
 * showing finishes its setup in OnEnable.
 */
#include "match/UITurnChange.h"

#include <string>

#include "data/GameOptions.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/UIGame.h"
#include "match/UIGameLooks.h"
#include "platform/engine/Clock.h"
#include "ui/TextMeshInfo.h"
#include "ui/UIEffect.h"

namespace Brindle {

using Platform::Color;
using Platform::GameObject;
using Platform::Label;

namespace {

constexpr int THAI_LANGUAGE_CODE = 36;
// From this round on, the first turn plays the final-round animation.
constexpr int FINAL_ROUND_ANIMATION_FROM = 4;

// One controller, built on first use, serves every banner. The state names must match the strings
// ShowProcess gives to Play.
std::shared_ptr<const Platform::AnimatorController> BannerAnimations() {
    static const auto controller = [] {
        auto c = std::make_shared<Platform::AnimatorController>();
        c->AddState("Idle");
        for (const char* name : {"TurnChange_Round", "TurnChange_FinalRound", "TurnChange_Turn"}) c->AddState(name, name);
        return c;
    }();
    return controller;
}

void SetGradient(Label* label, Color top, Color bottom) {
    if (!label) return;
    // The label is dressed again at each showing, so an existing gradient is reused instead of
    // adding another.
    auto* gradient = label->gameObject().GetComponent<UIGradient>();
    if (!gradient) gradient = label->gameObject().AddComponent<UIGradient>();
    gradient->isVertical = true;
    gradient->m_color1 = top;
    gradient->m_color2 = bottom;
    gradient->UpdateColor();
}

std::array<std::uint8_t, 4> Bytes(Color c) {
    // Adding 0.5 rounds to the nearest byte: 0.05 becomes 12.75, then 13.25, and is stored as 13
    // rather than 12.
    auto b = [](float v) { return static_cast<std::uint8_t>(Platform::Clamp01(v) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

UITurnChange* UITurnChange::Create(GameObject& parent) {
    GameObject* root = parent.AddChild("UITurnChange");
    auto* rect = root->AddComponent<Platform::RectTransform>();
    rect->sizeDelta = {720, 300};
    auto* banner = root->AddComponent<UITurnChange>();
    banner->rTransform = rect;
    auto* animator = root->AddComponent<Platform::Animator>();
    animator->controller = BannerAnimations();
    banner->ani = animator;
    // A dark band with a thinner one in the side's colour (given by the display) across the board.
    banner->bgRenderers.push_back(UIGameLooks::AddPanel(*root, "bg_0", {720, 250}, UIGameLooks::kPanel));
    banner->bgRenderers.push_back(UIGameLooks::AddPanel(*root, "bg_1", {720, 96}, UIGameLooks::kPanel, {0, -10}));
    GameObject* round = root->AddChild("txtRound");
    round->transform().SetLocalPosition({0, 75, 0});
    GameObject* player = root->AddChild("txtTurnPlayer");
    player->transform().SetLocalPosition({0, -10, 0});
    banner->txtTurnPlayer = player->AddComponent<Label>();
    banner->txtTurnPlayer->fontSize = 56;
    banner->txtRound = round->AddComponent<Label>();
    banner->txtRound->fontSize = 32;
    auto* effect = root->AddChild("effTurnChange")->AddComponent<UIEffect>();
    effect->Init();
    banner->effTurnChange = effect;
    banner->roundFlags = UIRoundFlags::Create(*root);
    banner->roundFlags->transform().SetLocalPosition({0, -90, 0});
    root->SetActive(false);
    return banner;
}

void UITurnChange::OnEnable() {
    // Returning before firstShown_ is set leaves the setup below to a later enable, when the parts
    // exist.
    if (firstShown_ || !roundFlags) return;  // the builder's own enable comes before its parts
    firstShown_ = true;
    if (effTurnChange) effTurnChange->StopEffect();
    // The scale also widens the row: flags 52 apart stand 78 apart on the banner.
    if (roundFlags) roundFlags->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    if (txtRound)
        txtRound->alignment = GameOptions::GetLanguageCode() == THAI_LANGUAGE_CODE ? Label::Alignment::LowerCenter
                                                                                    : Label::Alignment::MiddleCenter;
}

void UITurnChange::StartShowing(int round_p, int turn_p, OnColmpletTurnChange callback) {
    round = round_p;
    turn = turn_p;
    onColmpletTurnChange = std::move(callback);
    // Activated before the rest, since the routine started at the end runs on this object and the
    // first enable does its setup here.
    gameObject().SetActive(true);
    if (effTurnChange) effTurnChange->StopEffect();
    // turn indexes the two-entry sprite and colour arrays below, so any other value hides the
    // banner again. The callback is not called in that case.
    if (turn != 0 && turn != 1) {
        gameObject().SetActive(false);
        return;
    }
    for (auto& bg : bgRenderers)
        if (bg) bg->sprite = bgSprites[turn];

    if (txtTurnPlayer) {
        // Side 0 is the player on this device, side 1 the opponent.
        txtTurnPlayer->text = UIGame::GetText(turn == 0 ? "UI_GAME_TURN_CHANGE_YOURTURN" : "UI_GAME_TURN_CHANGE_OPPONENTSTURN");
        auto& style = TextMeshStyle::Of(txtTurnPlayer->gameObject());
        style.hasOutline = true;
        style.outlineColor = Bytes(textOutLineColors[turn]);
        style.characterSpacing = turn == 0 ? -3.0f : -8.0f;
        SetGradient(txtTurnPlayer.get(), Color::white(), textGradientsColors[turn]);
    }
    if (txtRound) {
        // With a count of 4, rounds 1 to 3 use the side's colours at size 40, and round 4 the
        // final-round colours at 54. Both branches set the size and gradient because the label
        // keeps them from the last showing.
        if (round < GamePlayData::readyGameTurnCount) {
            txtRound->text = UIGame::GetText("UI_GAME_TURN_CHANGE_ROUND");
            txtRound->fontSize = 40;
            SetGradient(txtRound.get(), Color::white(), textGradientsColors[turn]);
        } else {
            txtRound->text = UIGame::GetText("UI_GAME_TURN_CHANGE_FINALROUND");
            txtRound->fontSize = 54;
            SetGradient(txtRound.get(), textGradientsColors_FinalRound[0], textGradientsColors_FinalRound[1]);
        }
    }
    StartRoutine("ShowProcess", [this] { return ShowProcess(); });
}

// A test set from outside wins over the match controller. With neither, the answer is false and
// the short banner plays.
bool UITurnChange::NowFirstTurn() const {
    if (isNowFirstTurn) return isNowFirstTurn();
    return GamePlay::instance && GamePlay::instance->IsNowFirstTurn();
}

Platform::Routine UITurnChange::ShowProcess() {
    // Both waits below measure from this moment, so a round's first banner lasts 3.2 s in total,
    // not 1.25 s plus 3.2 s.
    const float start = clock().time();
    float seconds = TURN_CHANGE_SEC;
    if (NowFirstTurn()) {
        seconds = FIRSTTURN_SEC;
        if (roundFlags) {
            // Round 1 has no earlier round to show, so the row starts closed. Later rounds start
            // with the previous one as current, then grey it; SetRound would whiten the flag if it
            // came second.
            if (round == 1) {
                roundFlags->CloseAll();
            } else {
                roundFlags->SetRound(round - 1);
                roundFlags->DisableNowFlag();
            }
        }
        if (ani) ani->Play(round < FINAL_ROUND_ANIMATION_FROM ? "TurnChange_Round" : "TurnChange_FinalRound");
        while (clock().time() - start < 1.25f) co_await Platform::NextFrame();
        if (roundFlags) {
            if (round == 1) roundFlags->SetRound(1);
            else if (roundFlags->NextRound() != round) roundFlags->SetRound(round);
        }
    } else {
        if (ani) ani->Play("TurnChange_Turn");
        // The round's flag was opened on its first turn, so the row is set at once without a step.
        if (roundFlags) roundFlags->SetRound(round);
    }
    while (clock().time() - start < seconds) co_await Platform::NextFrame();
    // Works on a copy, so the callback can replace onColmpletTurnChange while it is still running.
    // An empty one is skipped.
    if (auto done = onColmpletTurnChange) done();
    co_await Platform::NextFrame();
    for (auto& gauge : boosterGauges)
        if (gauge) gauge->PlayAnimMaxNumber();
    gameObject().SetActive(false);  // ends this routine
}

bool UITurnChange::IsShow() const { return gameObject().activeSelf(); }

// An active banner also counts as closed once its height is 0; without rTransform only the active
// state decides.
bool UITurnChange::IsVisualClosed() const {
    return !gameObject().activeSelf() || (rTransform && rTransform->size().y == 0);
}

void UITurnChange::StartTurnChangeEffect() {
    if (!effTurnChange) return;
    effTurnChange->StartEffect();
    // The first turn of round 4 or later draws the effect 18% taller. The scale is written in both
    // cases because the same effect object is used again.
    const bool stretched = NowFirstTurn() && round > 3;
    effTurnChange->transform().SetLocalScale(stretched ? Platform::Vector3(1, 1.18f, 1) : Platform::Vector3(1, 1, 1));
}

void UITurnChange::SetLastRound(int readyGameTurnCount) {
    if (roundFlags) roundFlags->SetLastRound(readyGameTurnCount);
}

}  // namespace Brindle
