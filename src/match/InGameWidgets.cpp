#include "match/InGameWidgets.h"

#include <string>

#include "match/GamePlay.h"
#include "match/GamePlayData.h"

namespace Brindle {

using Platform::GameObject;

namespace {
bool ValidSide(int side) { return side == 0 || side == 1; }
bool ValidSlot(int slot) { return slot == 0 || slot == 1; }
}  // namespace

InGameWidgets::InGameWidgets(GameObject& parent) {
    GameObject* root = parent.AddChild("InGameWidgets");
    score = UIGameScore::Create(*root);
    boosterGauges = {UIGameBoosterButton::Create(*root, "MyBooster"), UIGameBoosterButton::Create(*root, "EnemyBooster")};
    boosterCharacter = UIGameBoosterCharacter::Create(*root);
    GameObject* topLayer = root->AddChild("TopUILayer");
    for (int side = 0; side < 2; ++side) {
        for (int slot = 0; slot < 2; ++slot) {
            const std::string name = std::string(side == 0 ? "MySkill_" : "EnemySkill_") + std::to_string(slot + 1);
            skillButtons[side][slot] = UIGameSkillButton::Create(*root, name);
            UIGameSkillButton* copy = UIGameSkillButton::Create(*topLayer, name);
            copy->gameObject().SetActive(false);
            skillButtonCopies[side][slot] = copy;
        }
    }
    roundFlags = UIRoundFlags::Create(*root);
    moves = UIGameMove::Create(*root);
    turnChange = UITurnChange::Create(*root);
    turnChange->boosterGauges = boosterGauges;
    timeUp = UIGameTimeUp::Create(*root);
    notMyTurn = UIGameNotMyTurn::Create(*root);
    notMyTurn->playSound = [this](const std::string& name) { PlaySound(name); };
    compliment = UIGameCompliment::Create(*root);
    modePanel = UIGameMode_InGame::Create(*root);
}

void InGameWidgets::Init() {
    if (score) score->Init();
    if (boosterGauges[0]) boosterGauges[0]->Init(GamePlayData::readyBoosterID, true);
    if (boosterGauges[1]) boosterGauges[1]->Init(GamePlayData::readyEnemyBoosterID, false);
    if (boosterCharacter) boosterCharacter->Hide();
    const std::array<const std::optional<GamePlayData::SkillPair>*, 2> skills{&GamePlayData::readyCharSkill,
                                                                             &GamePlayData::readyEnemyCharSkill};
    for (int side = 0; side < 2; ++side) {
        for (int slot = 0; slot < 2; ++slot) {
            const std::string skill = skills[side]->has_value() ? (**skills[side])[slot] : std::string();
            if (skill.empty()) continue;
            for (auto* buttons : {&skillButtons, &skillButtonCopies}) {
                if (auto& button = (*buttons)[side][slot]) {
                    button->SetSkillIcon(skill, side == 1);
                    button->SetActiveButton(true);
                }
            }
        }
    }
    for (auto* flags : {roundFlags.get(), turnChange ? turnChange->roundFlags.get() : nullptr}) {
        if (!flags) continue;
        flags->SetLastRound(GamePlayData::readyGameTurnCount);
        flags->SetRound(0);
    }
    if (moves) moves->Init(GamePlay::instance ? GamePlay::instance->maxTurnEnergy : 2);
    if (timeUp) timeUp->Hide();
    if (notMyTurn) notMyTurn->Hide();
    if (compliment) compliment->Hide();
    if (modePanel) modePanel->Init();
}

void InGameWidgets::SetTurn(int turn, bool isRefresh) {
    if (score) score->SetTrun(turn, 0, isRefresh);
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

void InGameWidgets::SetUseMove(int turn, int movesLeft, bool isRefresh) {
    if (moves) moves->SetUseMove(turn, movesLeft, isRefresh);
}

void InGameWidgets::SetPlusMove(int turn, int slot) {
    if (moves) moves->SetPlusMove(turn, slot);
}

bool InGameWidgets::StartTurnBanner(int round, int turn, std::function<void()> done) {
    if (!turnChange) return false;
    turnChange->StartShowing(round, turn, std::move(done));
    return true;
}

bool InGameWidgets::IsTurnBannerShowing() const { return turnChange && turnChange->IsShow(); }

void InGameWidgets::UpdateScoreMultple(int myMultiple, int enemyMultiple) {
    if (modePanel) modePanel->UpdateScoreMultple(myMultiple, enemyMultiple);
}

void InGameWidgets::SetBooster(int side, int energy, bool isAnimation, bool isRefresh) {
    if (ValidSide(side) && boosterGauges[side]) boosterGauges[side]->SetBooster(energy, isAnimation, isRefresh);
}

void InGameWidgets::SetBoosterMax(int side, int size) {
    if (ValidSide(side) && boosterGauges[side]) boosterGauges[side]->SetBoosterMax(size);
}

void InGameWidgets::SetBoosterMaxIncDec(int side, int oldSize, int newSize) {
    if (ValidSide(side) && boosterGauges[side]) boosterGauges[side]->SetBoosterMaxIncDec(oldSize, newSize);
}

void InGameWidgets::ShowBoosterCharacter(const std::string& boosterId, int turn) {
    if (boosterCharacter) boosterCharacter->Show(boosterId, turn);
}

void InGameWidgets::HideBoosterCharacter() {
    if (boosterCharacter) boosterCharacter->Hide();
}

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

void InGameWidgets::PlusComingEffectNum(bool isMy) {
    if (auto* gauge = boosterGauges[isMy ? 0 : 1].get()) gauge->PlusComingEffectNum();
}

void InGameWidgets::ShowFairyEffect(BrindleCore::BoardBlockData::BLOCK_COLOR color) {
    if (boosterCharacter) boosterCharacter->ShowFairyEffect(color);
}

void InGameWidgets::SetActiveSkillButton(int side, int slot, bool active) {
    if (!ValidSide(side) || !ValidSlot(slot)) return;
    if (auto& button = skillButtons[side][slot]) button->SetActiveButton(active);
}

void InGameWidgets::StopAllSkillBtnsActiveMotion() {
    for (auto& side : skillButtonCopies)
        for (auto& copy : side)
            if (copy) copy->StopActiveMotion();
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

bool InGameWidgets::IsWaitForDisplay() const {
    return (compliment && compliment->IsShow()) || (timeUp && timeUp->IsShow());
}

}  // namespace Brindle
