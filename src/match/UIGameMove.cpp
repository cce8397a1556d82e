/*
 * Shows the moves of both sides as two mirrored rows of animated icons. Create builds the rows,
 * and Init then shows as many icons per side as there are moves and spaces them. During play,
 * SetUseMove and SetPlusMove address one icon by side (0 for mine, 1 for the enemy's) and
 * zero-based index, and the ResetMoves methods put a whole row back to "stop".
 */
#include "match/UIGameMove.h"

#include <string>

#include "match/UIRoundFlags.h"
#include "platform/engine/Log.h"

namespace Brindle {

using Platform::GameObject;
using Platform::SkeletonGraphic;

namespace {

// The animation names have to match those passed to PlayIconAnimation below.
constexpr const char* kIconAnimations = R"({"animations": {"open": 0.5, "stop": 0.5, "close": 0.5}, "skins": ["default"]})";

void ResetRow(const std::vector<Platform::Ref<SkeletonGraphic>>& icons) {
    for (const auto& icon : icons) PlayIconAnimation(icon.get(), "stop");
}

}  // namespace

UIGameMove* UIGameMove::Create(GameObject& parent) {
    // Parsed on the first call and shared by the icons of every panel built later.
    static const auto iconData = Platform::SkeletonData::Parse("UIGameMoveIcon", kIconAnimations);
    GameObject* root = parent.AddChild("UIGameMove");
    auto* move = root->AddComponent<UIGameMove>();
    for (int side = 0; side < 2; ++side) {
        GameObject* row = root->AddChild(side == 0 ? "MyMoves" : "EnemyMoves");
        auto& icons = side == 0 ? move->skelMyMoves : move->skelEnemyMoves;
        auto& effects = side == 0 ? move->effMyMoves : move->effEnemyMoves;
        for (int i = 0; i < ICON_COUNT; ++i) {
            GameObject* icon = row->AddChild("move_" + std::to_string(i));
            auto* skeleton = icon->AddComponent<SkeletonGraphic>();
            skeleton->skeletonDataAsset = iconData;
            icons.push_back(skeleton);
            // Sits under its icon, so hiding the icon hides the effect too. Both lists are filled
            // in step, which lets one index address an icon and its effect.
            auto* effect = icon->AddChild("eff")->AddComponent<UIEffect>();
            effect->Init();
            effects.push_back(effect);
        }
    }
    return move;
}

void UIGameMove::Init(int moves) {
    // The first icons of each row stay visible: 2 moves show indices 0 and 1, 0 hides them all,
    // and a count above the row's size shows the full row.
    for (auto* icons : {&skelMyMoves, &skelEnemyMoves})
        for (int i = 0; i < static_cast<int>(icons->size()); ++i)
            if ((*icons)[i]) (*icons)[i]->gameObject().SetActive(i < moves);
    for (auto* effects : {&effMyMoves, &effEnemyMoves})
        for (auto& e : *effects)
            if (e) e->StopEffect();
    switch (moves) {
        case 1: PosUpdate(-50, 0); break;
        case 2: PosUpdate(0, 45); break;
        case 3: PosUpdate(10, 38); break;
        default: break;  // other counts keep the built layout
    }
}

void UIGameMove::PosUpdate(float startX, float widht) {
    // My row runs to the left and the enemy's mirrors it to the right. Three moves (10, 38) put my
    // icons at 10, -28 and -66, and the enemy's at -10, 28 and 66.
    for (int i = 0; i < static_cast<int>(skelMyMoves.size()); ++i)
        if (skelMyMoves[i]) skelMyMoves[i]->transform().SetLocalPosition({startX - i * widht, 0, 0});
    for (int j = 0; j < static_cast<int>(skelEnemyMoves.size()); ++j)
        if (skelEnemyMoves[j]) skelEnemyMoves[j]->transform().SetLocalPosition({-startX + j * widht, 0, 0});
}

void UIGameMove::ResetMoves_My() { ResetRow(skelMyMoves); }
void UIGameMove::ResetMoves_Enemy() { ResetRow(skelEnemyMoves); }

void UIGameMove::SetUseMove(int turn, int animationIndex, bool isAnimationSkip) {
    // An index past the end of my row is ignored without a log entry, whichever side is meant; a
    // negative one goes on and is logged.
    if (animationIndex >= static_cast<int>(skelMyMoves.size())) return;
    const auto& icons = turn == 0 ? skelMyMoves : skelEnemyMoves;
    std::string failure;
    // The order matters: the range has to be tested before the icon is read by its index.
    if (turn != 0 && turn != 1) failure = "no such side";
    else if (animationIndex < 0 || animationIndex >= static_cast<int>(icons.size())) failure = "index out of range";
    else if (!icons[animationIndex]) failure = "no icon";
    if (!failure.empty()) {
        Platform::Log::Error("error SetUseMove " + std::to_string(turn) + " / " + std::to_string(animationIndex) + " / " + failure);
        return;
    }
    PlayIconAnimation(icons[animationIndex].get(), isAnimationSkip ? "close" : "open");
}

void UIGameMove::SetPlusMove(int turn, int move) {
    const auto& icons = turn == 0 ? skelMyMoves : skelEnemyMoves;
    const auto& effects = turn == 0 ? effMyMoves : effEnemyMoves;
    // Both lists are checked because both are indexed below. A missing icon is an error, while a
    // missing effect is merely skipped.
    if ((turn != 0 && turn != 1) || move < 0 || move >= static_cast<int>(icons.size()) ||
        move >= static_cast<int>(effects.size()) || !icons[move]) {
        Platform::Log::Error("error SetPlusMove " + std::to_string(turn) + " / " + std::to_string(move));
        return;
    }
    PlayIconAnimation(icons[move].get(), "stop");
    if (effects[move]) effects[move]->StartEffect();
}

}  // namespace Brindle
