// The block view's scene contents: body and face, the three special looks with their animators,
// the treasure, bonus and mixed looks, ice, the Drpus frame, glows per drawn colour and point labels.
// Pictures are placeholders; names, states and triggers are the ones the view drives.
#include "board/Block.h"
#include "platform/engine/Resources.h"

namespace Brindle {

using Platform::Animator;
using Platform::AnimatorController;
using Platform::GameObject;
using Platform::SkeletonAnimation;
using Platform::SkeletonData;

namespace {

// Builds a new length table, in seconds, on each call, so looks share no data. addState reads
// these lengths back, so a change here also changes how long a state lasts.
std::shared_ptr<const SkeletonData> SpecialLookData(std::string name) {
    auto data = std::make_shared<SkeletonData>();
    data->name = std::move(name);
    data->animations = {{"idle", 1.0f}, {"start", 0.5f}, {"stop", 0.5f}, {"active", 0.6f}, {"focus", 0.8f}, {"open", 0.83f}};
    return data;
}

// A skeleton look with an animator: "idle" loops; START, STOP, FOCUS and ACTIVE play once and
// return to "idle"; DIRECT_IDLE goes straight to "idle". With `opens`, "open" plays on "open".
std::pair<SkeletonAnimation*, Animator*> AddSpecialLook(GameObject& parent, const std::string& name, bool opens = false) {
    GameObject* o = parent.AddChild(name);
    auto* skel = o->AddComponent<SkeletonAnimation>();
    skel->skeletonDataAsset = SpecialLookData(name);
    skel->skin = "01";
    auto* animator = o->AddComponent<Animator>();
    auto controller = std::make_shared<AnimatorController>();
    // One name serves as state and clip. The length comes from the skeleton data, so the asset
    // must be assigned before the first call. "start", for example, becomes a state of 0.5 seconds
    // followed by "idle", with a behaviour that starts its clip on entry.
    auto addState = [&](const std::string& state, bool loop, const std::string& next) {
        controller->AddState(state, state, next, skel->skeletonDataAsset->AnimationLength(state));
        auto behaviour = std::make_shared<CharacterAnimationBehavior>();
        behaviour->animationClip = state;
        behaviour->loop = loop;
        animator->AddStateBehaviour(state, std::move(behaviour));
    };
    addState("idle", true, "");
    for (const char* s : {"start", "stop", "focus", "active"}) addState(s, false, "idle");
    controller->AddTrigger("START", "start");
    controller->AddTrigger("STOP", "stop");
    controller->AddTrigger("FOCUS", "focus");
    controller->AddTrigger("ACTIVE", "active");
    controller->AddTrigger("DIRECT_IDLE", "idle");
    // Added without addState, so it gets no length, no behaviour and no next state: unlike the
    // one-shot states, it names no return to "idle".
    if (opens) {
        controller->AddState("open", "open");
        controller->AddTrigger("open", "open");
    }
    // Handed over once all states and triggers are in. addState holds the pointer by reference and
    // must not be called after this move.
    animator->controller = std::move(controller);
    o->SetActive(false);
    return {skel, animator};
}

// Colours count from 1 but the list from 0, so the glow of colour c stands at c - 1: "MissileBg_1"
// is entry 0 and "MissileBg_6" is entry 5.
std::vector<Platform::Ref<GameObject>> AddGlows(GameObject& parent, const std::string& prefix) {
    std::vector<Platform::Ref<GameObject>> glows;
    for (int colour = 1; colour <= 6; ++colour) {
        GameObject* g = parent.AddChild(prefix + "_" + std::to_string(colour));
        g->AddComponent<Platform::EffectRenderer>()->loop = true;
        g->SetActive(false);
        glows.emplace_back(g);
    }
    return glows;
}

std::vector<Platform::Ref<Platform::TextRenderer>> AddLabels(GameObject& parent, const std::string& prefix) {
    std::vector<Platform::Ref<Platform::TextRenderer>> labels;
    // Here the suffix and the place in the list agree, 0 and 1. The list holds the text renderers,
    // while the hidden flag sits on their game objects.
    for (int i = 0; i < 2; ++i) {
        GameObject* l = parent.AddChild(prefix + "_" + std::to_string(i));
        labels.emplace_back(l->AddComponent<Platform::TextRenderer>());
        l->SetActive(false);
    }
    return labels;
}

}  // namespace

void BuildBlockView(GameObject& root) {
    auto* block = root.AddComponent<Block>();
    // Read once, as it stands at build time, so the board must be set up before its blocks are
    // built.
    block->board = GameBoard::instance;
    // The looks, glows and labels all hang from this object, so moving or scaling it carries them
    // along.
    GameObject* body = root.AddChild("Body");
    block->aniBody = body->AddComponent<FieldTransformObject>();
    block->imgBlock = body->AddComponent<Platform::SpriteRenderer>();
    block->imgBlock->size = {BoardGeometry::PITCH, BoardGeometry::PITCH};  // a picture fills its cell

    auto [missile, aniMissile] = AddSpecialLook(*body, "Missile");
    auto [bomb, aniBomb] = AddSpecialLook(*body, "Bomb");
    auto [bolt, aniBolt] = AddSpecialLook(*body, "Bolt");
    block->speical_missile = missile;
    block->aniMissile = aniMissile;
    block->speical_bomb = bomb;
    block->aniBomb = aniBomb;
    block->speical_bolt = bolt;
    block->aniBolt = aniBolt;

    auto [treasure, aniTreasure] = AddSpecialLook(*body, "TreasureBox", true);
    block->objTreasureBox = treasure;
    block->aniTreasureBox = aniTreasure;

    // The parent is switched off, while the block refers to the skeleton on the child. Showing
    // this look therefore means activating the parent; activating the child alone leaves it
    // hidden.
    GameObject* bonusParent = body->AddChild("BonusPoint");
    GameObject* bonus = bonusParent->AddChild("BonusPointLook");
    block->objBonusPoint = bonus->AddComponent<SkeletonAnimation>();
    bonusParent->SetActive(false);
    GameObject* mix = body->AddChild("Mix");
    block->objMix = mix->AddComponent<SkeletonAnimation>();
    mix->SetActive(false);

    GameObject* ice = body->AddChild("Ice");
    block->imgIce = ice->AddComponent<Platform::SpriteRenderer>();
    ice->SetActive(false);
    GameObject* drpus = body->AddChild("DrpusRect");
    drpus->AddComponent<Platform::SpriteRenderer>();
    drpus->SetActive(false);
    block->effDrpusRect = drpus;

    block->missileBgs = AddGlows(*body, "MissileBg");
    block->bombBgs = AddGlows(*body, "BombBg");
    block->boltBgs = AddGlows(*body, "BoltBg");
    block->normalBgs = AddGlows(*body, "NormalBg");
    block->arrTextBonusPoint = AddLabels(*body, "TextBonusPoint");
    block->arrTextTreasureboxPoint = AddLabels(*body, "TextTreasureboxPoint");
}

// Must run before a block is requested by this path.
void RegisterBlockTemplate() { Platform::Resources::Get().RegisterTemplate(BLOCK_TEMPLATE_PATH, BuildBlockView); }

}  // namespace Brindle
