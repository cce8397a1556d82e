/*
 * Builds a hidden notice panel and, on demand, shows it with a localized text and a sound for
 * SHOW_SEC. StartShowing makes the object active and starts ShowingProcess, which waits and then
 * hides it again.
 */
#include "match/UIGameNotMyTurn.h"

#include "data/AudioManager.h"
#include "match/UIGame.h"
#include "match/UIGameLooks.h"

namespace Brindle {

UIGameNotMyTurn* UIGameNotMyTurn::Create(Platform::GameObject& parent) {
    Platform::GameObject* root = parent.AddChild("UIGameNotMyTurn");
    auto* notice = root->AddComponent<UIGameNotMyTurn>();
    UIGameLooks::AddPanel(*root, "imgBack", {560, 72}, UIGameLooks::kPanel);
    notice->txt = root->AddChild("txt")->AddComponent<Platform::Label>();
    root->SetActive(false);
    return notice;
}

void UIGameNotMyTurn::StartShowing() {
    Show();
    if (txt) txt->text = UIGame::GetText("UI_GAME_ALERT_THIS_IS_OPPONENTS_TURN");
    // The playSound hook wins when set; with neither a hook nor an AudioManager the notice appears
    // silently.
    if (playSound) playSound("ingame_notify");
    else if (auto* audio = AudioManager::instance.get()) audio->PlaySound("ingame_notify");
    StartRoutine("ShowingProcess", [this] { return ShowingProcess(); });
}

Platform::Routine UIGameNotMyTurn::ShowingProcess() {
    co_await Platform::WaitForSeconds(SHOW_SEC);
    Hide();
}

}  // namespace Brindle
