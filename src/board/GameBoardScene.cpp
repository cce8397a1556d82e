// The board's scene contents: the template block view, the swap flash, the result effects, the
// cover's middle piece, the booster bombs and the effect pool with one template per effect name.
// Pictures are placeholders; names and wiring are the ones the board drives.
#include "board/Block.h"
#include "board/GameBoard.h"
#include "board/GameEffectManager.h"
#include "board/SmallBoardVisuals.h"
#include "platform/engine/Resources.h"
#include "platform/render/RenderData.h"
#include "ui/LabelStringMessenger.h"

namespace Brindle {

using Platform::GameObject;

namespace {

FieldEffectObject* AddEffect(GameObject& parent, const std::string& name) {
    GameObject* o = parent.AddChild(name);
    o->AddComponent<Platform::EffectRenderer>();
    auto* effect = o->AddComponent<FieldEffectObject>();
    o->SetActive(false);
    return effect;
}

}  // namespace

void BuildGameBoard(GameObject& root) {
    auto* board = root.AddComponent<GameBoard>();
    root.transform().SetLocalPosition(board->posStartboard);

    GameObject* base = root.AddChild("BlockBase");
    BuildBlockView(*base);
    board->blockBase = base->GetComponent<Block>();

    board->effSwap = AddEffect(root, "EffSwap");
    board->effHamzzi = AddEffect(root, "EffHamzzi");
    board->effSlotMachine = AddEffect(root, "EffSlotMachine");
    board->effSushiv = AddEffect(root, "EffSushiv");
    const char* results[] = {"EffGameResult_Win", "EffGameResult_Draw", "EffGameResult_Lose"};
    for (std::size_t i = 0; i < 3; ++i) board->effGameResults[i] = AddEffect(root, results[i]);

    GameObject* cover = root.AddChild("ImgCoverMid");
    cover->AddComponent<Platform::SpriteRenderer>()->size = {4.2f, 4.2f};
    cover->SetActive(false);
    board->imgCoverMid = cover;
    for (auto [name, slot] : {std::pair{"ObjBoomPanda_Bomb", &board->objBoomPanda_Bomb},
                              std::pair{"ObjProfert_Bomb", &board->objProfert_Bomb}}) {
        GameObject* o = root.AddChild(name);
        *slot = o->AddComponent<FieldTransformObject>();
        o->SetActive(false);
    }

    GameObject* effectsObject = root.AddChild("GameEffectManager");
    auto* effects = effectsObject->AddComponent<GameEffectManager>();
    GameObject* templates = effectsObject->AddChild("EffectTemplates");
    for (int i = 0; i < GameEffectManager::EFF_NAME_COUNT; ++i) {
        GameObject* t = templates->AddChild("Effect_" + std::to_string(i));
        t->AddComponent<Platform::EffectRenderer>();
        t->AddComponent<FieldEffectObject>();
        auto* labels = t->AddComponent<LabelStringMessenger>();
        labels->txtTargets.emplace_back(t->AddChild("Text_0")->AddComponent<Platform::TextRenderer>());
        labels->txtTargets.emplace_back(t->AddChild("Text_1")->AddComponent<Platform::TextRenderer>());
        if (i == GameEffectManager::BONUS_SPOT) {
            auto* spot = t->AddComponent<FieldBonusSpot>();
            spot->txtTargets = labels->txtTargets;
        }
        t->SetActive(false);
        effects->effBases.emplace_back(t);
    }
    GameObject* line = effectsObject->AddChild("CubeLine");
    line->AddComponent<Platform::LineRenderer>();
    auto* cube = line->AddComponent<CubeLineEffect>();
    cube->effLine = line->GetComponent<Platform::LineRenderer>();
    line->SetActive(false);
    effects->cubeLineEffects.emplace_back(cube);
    board->effectManager = effects;
}

void RegisterGameBoardTemplate() { Platform::Resources::Get().RegisterTemplate(GAME_BOARD_TEMPLATE_PATH, BuildGameBoard); }

}  // namespace Brindle
