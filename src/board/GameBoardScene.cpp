// The board's scene contents: the template block view, the swap flash, the result effects, the
// cover's middle piece, the booster bombs and the effect pool with one template per effect name.
// Pictures are placeholders; names and wiring are the ones the board drives.
#include "board/Block.h"
#include "board/BoardGeometry.h"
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

    // The blocks show only inside the board's cells: new ones fall in from above unseen, not over the
    // display. The area comes first, so that what the board shows over its blocks (effects, the
    // combo text) is drawn after them. The pool's copies join the template in it.
    GameObject* area = root.AddChild("BlockArea");
    constexpr float kEdge = BoardGeometry::SPAN / 2 + BoardGeometry::PITCH / 2;
    area->AddComponent<Platform::RenderClip>()->rect = {-kEdge, -kEdge, 2 * kEdge, 2 * kEdge};
    // Built through the engine, so that the pool's copies are made by the same builder.
    GameObject* base = root.engine().Build("BlockBase", BuildBlockView, &area->transform());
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
        // Built through the engine, so that the pool's copies are made by the same builder.
        GameObject* t = root.engine().Build(
            "Effect_" + std::to_string(i),
            [i](GameObject& o) {
                o.AddComponent<Platform::EffectRenderer>();
                o.AddComponent<FieldEffectObject>();
                auto* labels = o.AddComponent<LabelStringMessenger>();
                labels->txtTargets.emplace_back(o.AddChild("Text_0")->AddComponent<Platform::TextRenderer>());
                labels->txtTargets.emplace_back(o.AddChild("Text_1")->AddComponent<Platform::TextRenderer>());
                if (i == GameEffectManager::BONUS_SPOT) o.AddComponent<FieldBonusSpot>()->txtTargets = labels->txtTargets;
            },
            &templates->transform());
        t->SetActive(false);
        effects->effBases.emplace_back(t);
    }
    GameObject* line = root.engine().Build(
        "CubeLine",
        [](GameObject& o) {
            auto* renderer = o.AddComponent<Platform::LineRenderer>();
            o.AddComponent<CubeLineEffect>()->effLine = renderer;
        },
        &effectsObject->transform());
    line->SetActive(false);
    effects->cubeLineEffects.emplace_back(line->GetComponent<CubeLineEffect>());
    board->effectManager = effects;
    BuildSpecialActionObjects(root, *board);
}

void RegisterGameBoardTemplate() { Platform::Resources::Get().RegisterTemplate(GAME_BOARD_TEMPLATE_PATH, BuildGameBoard); }

}  // namespace Brindle
