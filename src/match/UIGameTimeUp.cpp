/*
 * Shows a banner of one text drawn by two offset labels, together with an effect, and takes it
 * down after SHOW_SEC. StartAppear activates the object, writes the text in the current language's
 * styling and starts HideProcess, which stops the effect and deactivates the object again.
 */
#include "match/UIGameTimeUp.h"

#include "data/GameOptions.h"
#include "match/UIGame.h"
#include "match/UIGameLooks.h"
#include "ui/TextMeshInfo.h"

namespace Brindle {

using Platform::GameObject;
using Platform::Vector3;

namespace {
constexpr int JAPANESE = 22;
constexpr int KOREAN = 23;
}  // namespace

UIGameTimeUp* UIGameTimeUp::Create(GameObject& parent) {
    GameObject* root = parent.AddChild("UIGameTimeUp");
    auto* banner = root->AddComponent<UIGameTimeUp>();
    UIGameLooks::AddPanel(*root, "imgBack", {460, 110}, UIGameLooks::kPanel);
    banner->txtBottom = root->AddChild("txtBottom")->AddComponent<Platform::Label>();
    banner->txtTop = root->AddChild("txtTop")->AddComponent<Platform::Label>();
    banner->txtBottom->fontSize = banner->txtTop->fontSize = 60;
    auto* effect = root->AddChild("effTimeUp")->AddComponent<UIEffect>();
    effect->Init();
    banner->effTimeUp = effect;
    root->SetActive(false);
    return banner;
}

void UIGameTimeUp::StartAppear() {
    // Comes before the routine is started, because Create and Hide leave the object inactive.
    Show();
    SetText(UIGame::GetText("UI_GAME_TIMEUP"));
    if (effTimeUp) effTimeUp->StartEffect();
    // Unnamed on purpose: an earlier call still hides the banner 2 s after itself.
    StartRoutine(HideProcess());
}

Platform::Routine UIGameTimeUp::HideProcess() {
    co_await Platform::WaitForSeconds(SHOW_SEC);
    if (effTimeUp) effTimeUp->StopEffect();
    Hide();
}

void UIGameTimeUp::SetText(const std::string& text) {
    const int language = GameOptions::GetLanguageCode();
    // These defaults serve every language but two: Japanese packs the characters tighter and
    // shifts left by 10, Korean uses -10 and squeezes the height to 95 %.
    float spacing = -7;
    Vector3 scale{1, 1, 1};
    float x = 0;
    if (language == JAPANESE) {
        spacing = -20;
        x = -10;
    } else if (language == KOREAN) {
        spacing = -10;
        scale = {1, 0.95f, 1};
    }
    for (auto* label : {txtTop.get(), txtBottom.get()}) {
        if (!label) continue;
        label->text = text;
        TextMeshStyle::Of(label->gameObject()).characterSpacing = spacing;
        label->transform().SetLocalScale(scale);
    }
    if (txtTop) txtTop->transform().SetLocalPosition({x, -1, 0});
    // The lower copy sits 8 units under the upper one (-9 against -1) at the same x, so both must
    // always get the same text, spacing and scale.
    if (txtBottom) txtBottom->transform().SetLocalPosition({x, -9, 0});
}

}  // namespace Brindle
