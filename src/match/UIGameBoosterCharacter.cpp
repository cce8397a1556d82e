/*
 * Shows a large character for a fired booster and picks its effects, animation and caption from
 * the booster's id. Create builds the effects into two lists whose positions matter, since the
 * other methods address them by index, and leaves the whole object inactive. Show activates it and
 * remembers the id, which PlayReaction later uses to choose an animation. ShowFairyEffect and
 * ProfertBoomAnim add reactions for particular boosters, and Hide deactivates the object and stops
 * the effects in both lists.
 */
#include "match/UIGameBoosterCharacter.h"

#include <string>

#include "data/ResourceManager.h"
#include "match/UIGame.h"
#include "match/UIGameParts.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderData.h"

namespace Brindle {

using BLOCK_COLOR = BrindleCore::BoardBlockData::BLOCK_COLOR;
using Platform::GameObject;

namespace {

// Position in uiEffects; Create gives this effect its particles, Show starts it for BST_010 and
// ShowFairyEffect switches its colours.
constexpr int FAIRY_EFFECT = 6;
// Position in jungleGemUIEffects, a separate list from the one FAIRY_EFFECT indexes.
constexpr int PROFERRET_GEM_EFFECT = 1;
// Create names the child with this and Show finds it by the same name, so both have to use the
// constant.
constexpr const char* SPARK_CHILD = "Fx_Spark_01";

}  // namespace

UIGameBoosterCharacter* UIGameBoosterCharacter::Create(GameObject& parent) {
    GameObject* root = parent.AddChild("UIGameBoosterCharacter");
    auto* character = root->AddComponent<UIGameBoosterCharacter>();
    character->uiChar = root->AddChild("uiChar")->AddComponent<BoosterCharacterView>();
    for (int i = 0; i < UI_EFFECT_COUNT; ++i) {
        UIEffect* effect = AddStoppedEffect(*root, "uiEffect_" + std::to_string(i));
        if (i == FAIRY_EFFECT) {
            // Four particles, one for each index that ShowFairyEffect can choose, 0 to 3.
            for (int p = 0; p < 4; ++p)
                effect->arrParticle.push_back(
                    effect->gameObject().AddChild("particle_" + std::to_string(p))->AddComponent<Platform::EffectRenderer>());
        }
        character->uiEffects.push_back(effect);
    }
    for (int i = 0; i < JUNGLE_GEM_EFFECT_COUNT; ++i) {
        UIEffect* effect = AddStoppedEffect(*root, "jungleGemUIEffect_" + std::to_string(i));
        if (i == PROFERRET_GEM_EFFECT) effect->gameObject().AddChild(SPARK_CHILD);
        character->jungleGemUIEffects.push_back(effect);
    }
    GameObject* info = root->AddChild("objBoosterInfo");
    character->objBoosterInfo = info;
    character->txtBoosterInfo = info->AddChild("txtBoosterInfo")->AddComponent<Platform::Label>();
    info->SetActive(false);
    character->objBoomPandaDropPos = root->AddChild("objBoomPandaDropPos");
    root->SetActive(false);
    return character;
}

// Starting effects here does not stop those of an earlier booster; that is left to Hide.
void UIGameBoosterCharacter::Show(const std::string& boosterId, int turn) {
    if (ResourceManager::instance && uiChar) uiChar->LoadBooster(boosterId, false);
    gameObject().SetActive(true);
    // Kept for PlayReaction, which takes no id of its own and so depends on an earlier Show.
    boostarId = boosterId;

    // A missing or unset effect is skipped, so a shorter list costs the effect but not the rest of
    // the display.
    auto start = [](std::vector<Platform::Ref<UIEffect>>& effects, int i) {
        if (i < static_cast<int>(effects.size()) && effects[i]) effects[i]->StartEffect();
    };
    if (boosterId == "BST_003") {
        start(uiEffects, 3);
    } else if (boosterId == "BST_004") {
        start(uiEffects, 2);
        start(jungleGemUIEffects, 0);
    } else if (boosterId == "BST_005") {
        start(uiEffects, 4);
    } else if (boosterId == "BST_007") {
        start(uiEffects, 1);
    } else if (boosterId == "BST_009") {
        start(uiEffects, 5);
    } else if (boosterId == "BST_010") {
        start(uiEffects, FAIRY_EFFECT);
    } else if (boosterId == "BST_011") {
        start(uiEffects, 0);
        start(jungleGemUIEffects, PROFERRET_GEM_EFFECT);
        // The follower is looked up once and kept in boneFollowerGraphic. A component already on
        // the spark is reused, so repeated shows do not pile up followers.
        if (!boneFollowerGraphic && PROFERRET_GEM_EFFECT < static_cast<int>(jungleGemUIEffects.size()) &&
            jungleGemUIEffects[PROFERRET_GEM_EFFECT]) {
            if (GameObject* spark = jungleGemUIEffects[PROFERRET_GEM_EFFECT]->gameObject().FindChild(SPARK_CHILD)) {
                auto* follower = spark->GetComponent<BoneFollowerGraphic>();
                boneFollowerGraphic = follower ? follower : spark->AddComponent<BoneFollowerGraphic>();
            }
        }
        if (boneFollowerGraphic) {
            // A skeleton that has already been assigned is kept; uiChar is the fallback.
            if (!boneFollowerGraphic->skeletonGraphic) boneFollowerGraphic->skeletonGraphic = uiChar;
            boneFollowerGraphic->boneName = "fx_01";
        }
    } else if (boosterId == "BST_012") {
        start(uiEffects, 8);
    } else {
        // Ids without a branch of their own, such as BST_001 or BST_008, share effect 0.
        start(uiEffects, 0);
    }

    if (uiChar) {
        if (boosterId == "BST_001") uiChar->StartAnimation("idle_reaction", false, 1);
        else if (boosterId == "BST_011") uiChar->StartAnimation("idle", true, 1);
        else uiChar->StartAnimation("idle_reaction", true, 1);
    }

    // Holds a text key, not the text. It stays empty unless turn is 0 and the booster is BST_005
    // or BST_011; an empty key hides the caption object and clears the label without a text
    // lookup.
    std::string caption;
    if (turn == 0 && boosterId == "BST_005") caption = "UI_GAME_BOOSTER_CHARACTER_MAKEAMOVE";
    if (turn == 0 && boosterId == "BST_011") caption = "UI_GAME_SKILL_INFO_PICKAPIECE";
    if (objBoosterInfo) objBoosterInfo->SetActive(!caption.empty());
    if (txtBoosterInfo) txtBoosterInfo->text = caption.empty() ? std::string() : UIGame::GetText(caption);
}

void UIGameBoosterCharacter::PlayReaction() {
    if (!uiChar) return;
    // BST_008 and BST_009 have a reaction here; for other ids the running animation goes on.
    if (boostarId == "BST_008") uiChar->StartAnimation("ready_rush", true, 1);
    else if (boostarId == "BST_009") uiChar->StartAnimation("coin", true, 1);
}

void UIGameBoosterCharacter::Hide() {
    gameObject().SetActive(false);
    for (auto* effects : {&uiEffects, &jungleGemUIEffects})
        for (auto& e : *effects)
            if (e) e->StopEffect();
}

// Lights the one particle that belongs to the colour. YELLOW, for example, gives index 1, so
// particle_1 is switched on and the other three stay dark.
void UIGameBoosterCharacter::ShowFairyEffect(BLOCK_COLOR blockColor) {
    if (FAIRY_EFFECT >= static_cast<int>(uiEffects.size()) || !uiEffects[FAIRY_EFFECT]) return;
    auto& particles = uiEffects[FAIRY_EFFECT]->arrParticle;
    // All are switched off before the colour is examined, so the previous colour never remains
    // lit, even when the new one is rejected below.
    for (auto& p : particles)
        if (p) p->gameObject().SetActive(false);
    int index = -1;
    switch (blockColor) {
        case BLOCK_COLOR::GREEN: index = 0; break;
        case BLOCK_COLOR::YELLOW: index = 1; break;
        case BLOCK_COLOR::PURPLE: index = 2; break;
        case BLOCK_COLOR::SILVER: index = 3; break;
        default:
            // A colour without a particle is logged and leaves all of them off; returning here
            // also keeps index -1 from reaching the lookup.
            Platform::Log::Error("error UIGameBoosterCharacter : ShowFairyEffect <" +
                                 std::string(BrindleCore::EnumName(blockColor)) + ">");
            return;
    }
    if (index < static_cast<int>(particles.size()) && particles[index]) particles[index]->gameObject().SetActive(true);
}

void UIGameBoosterCharacter::ProfertBoomAnim() {
    if (uiChar) uiChar->StartAnimation("idle_reaction", false, 1);
    // Position 2 of the gem list is started here and not by Show, so this burst waits for its own
    // call.
    if (2 < static_cast<int>(jungleGemUIEffects.size()) && jungleGemUIEffects[2]) jungleGemUIEffects[2]->StartEffect();
}

}  // namespace Brindle
