/*
 * Builds a banner with one panel for the local side and one for the opponent, then plays it for a
 * given level. Create makes every child, fills the colour tables and leaves the banner hidden.
 * StartCompliment stores the level and side and starts ComplimentProcess, which reads them back,
 * dresses the acting side's panel, waits SHOW_SEC and hides the banner. Levels count from 1 while
 * the tables count from 0, so the routine shifts and checks the level before it indexes anything.
 */
#include "match/UIGameCompliment.h"

#include <string>

#include "match/GamePlayData.h"
#include "match/UIGame.h"
#include "match/UIGameLooks.h"
#include "ui/TextMeshInfo.h"

namespace Brindle {

using Platform::Color;
using Platform::GameObject;
using Platform::Label;

namespace {

// Clamping keeps a channel outside 0..1 from overflowing the byte, and adding 0.5 turns the
// truncating cast into rounding: 0.5 gives 127.5 + 0.5 = 128.
std::array<std::uint8_t, 4> Bytes(Color c) {
    auto b = [](float v) { return static_cast<std::uint8_t>(Platform::Clamp01(v) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

UIGameCompliment* UIGameCompliment::Create(GameObject& parent) {
    GameObject* root = parent.AddChild("UIGameCompliment");
    auto* banner = root->AddComponent<UIGameCompliment>();
    for (int side = 0; side < 2; ++side) {
        const std::string who = side == 0 ? "My" : "Enemy";
        GameObject* panel = root->AddChild("obj" + who + "Panel");
        auto* bg = UIGameLooks::AddPanel(*panel, "img" + who + "Bg", {620, 150}, Color::white());
        auto* character = panel->AddChild("char" + who)->AddComponent<ComplimentCharacterView>();
        auto* bottom = panel->AddChild("txt" + who + "ComplimentBottom")->AddComponent<Label>();
        GameObject* topObject = panel->AddChild("txt" + who + "Compliment");
        auto* top = topObject->AddComponent<Label>();
        topObject->AddComponent<UIGradient>();
        // A reference, so filling backs[i] below writes straight into the banner's own array.
        auto& backs = side == 0 ? banner->effMyBacks : banner->effEnemyBacks;
        for (int i = 0; i < LEVEL_COUNT; ++i) {
            auto* effect = panel->AddChild("effBack_" + std::to_string(i + 1))->AddComponent<UIEffect>();
            effect->Init();
            backs[i] = effect;
        }
        if (side == 0) {
            banner->objMyPanel = panel, banner->imgMyBg = bg, banner->charMy = character;
            banner->txtMyCompliment = top, banner->txtMyComplimentBottom = bottom;
        } else {
            banner->objEnemyPanel = panel, banner->imgEnemyBg = bg, banner->charEnemy = character;
            banner->txtEnemyCompliment = top, banner->txtEnemyComplimentBottom = bottom;
        }
    }
    // Level looks: warmer and brighter with the level.
    const Levels<Color> backs{Color(0.2f, 0.5f, 0.9f), Color(0.3f, 0.7f, 0.4f), Color(0.9f, 0.5f, 0.1f), Color(0.85f, 0.2f, 0.6f)};
    // One table serves the background, the end of the top text's gradient and the bottom text, so
    // a changed entry shows in all three on both sides.
    banner->colorsMyBg = banner->colorsEnemyBg = backs;
    banner->colorsMyTopTxtGradiantStart = banner->colorsEnemyTopTxtGradiantStart = Levels<Color>{
        Color::white(), Color::white(), Color(1, 1, 0.8f), Color(1, 1, 0.7f)};
    banner->colorsMyTopTxtGradiantEnd = banner->colorsEnemyTopTxtGradiantEnd = backs;
    banner->colorsMyBottomTxt = banner->colorsEnemyBottomTxt = backs;
    banner->colorsMyBottomTxtOutline = banner->colorsEnemyBottomTxtOutline =
        Levels<Color>{Color::black(), Color::black(), Color::black(), Color::black()};
    root->SetActive(false);
    return banner;
}

void UIGameCompliment::StartCompliment(int complimentLevel_p, bool isMyTurn_p) {
    // Both members must be set before the routine starts, because ComplimentProcess takes no
    // arguments and reads them.
    complimentLevel = complimentLevel_p;
    isMyTurn = isMyTurn_p;
    Show();
    StartRoutine("ComplimentProcess", [this] { return ComplimentProcess(); });
}

Platform::Routine UIGameCompliment::ComplimentProcess() {
    // Level 3 gives index 2 and the text key UI_GAME_COMPLEMENT_3; levels 0 and 5 give -1 and 4,
    // which fail the range check.
    const int a = complimentLevel - 1;
    const bool validLevel = a >= 0 && a < LEVEL_COUNT;
    if (objMyPanel) objMyPanel->SetActive(isMyTurn);
    if (objEnemyPanel) objEnemyPanel->SetActive(!isMyTurn);
    const std::string text = validLevel ? UIGame::GetText("UI_GAME_COMPLEMENT_" + std::to_string(a + 1)) : std::string();
    if (validLevel) {
        if (imgMyBg) imgMyBg->color = colorsMyBg[a];
        if (imgEnemyBg) imgEnemyBg->color = colorsEnemyBg[a];
    }
    // Hiding the banner does not call StopEffect, so the effects of both sides are stopped here
    // before one of them is started for the new level.
    for (auto* backs : {&effMyBacks, &effEnemyBacks})
        for (auto& e : *backs)
            if (e) e->StopEffect();

    if (validLevel) {
        const bool my = isMyTurn;
        Label* top = my ? txtMyCompliment.get() : txtEnemyCompliment.get();
        Label* bottom = my ? txtMyComplimentBottom.get() : txtEnemyComplimentBottom.get();
        const int fontSize = my ? fontSizesMyText[a] : fontSizesEnemyText[a];
        // Both labels carry the same text and size; the top one gets the gradient, the bottom one
        // a flat colour with an outline.
        for (Label* label : {top, bottom}) {
            if (!label) continue;
            label->text = text;
            label->fontSize = fontSize;
        }
        if (top) {
            auto* gradient = top->gameObject().GetComponent<UIGradient>();
            // Create already adds a gradient; this covers a top label that came without one.
            if (!gradient) gradient = top->gameObject().AddComponent<UIGradient>();
            gradient->isVertical = true;
            gradient->m_color1 = my ? colorsMyTopTxtGradiantStart[a] : colorsEnemyTopTxtGradiantStart[a];
            gradient->m_color2 = my ? colorsMyTopTxtGradiantEnd[a] : colorsEnemyTopTxtGradiantEnd[a];
            gradient->UpdateColor();
        }
        if (bottom) {
            bottom->color = my ? colorsMyBottomTxt[a] : colorsEnemyBottomTxt[a];
            auto& style = TextMeshStyle::Of(bottom->gameObject());
            style.hasOutline = true;
            style.outlineColor = Bytes(my ? colorsMyBottomTxtOutline[a] : colorsEnemyBottomTxtOutline[a]);
        }
        if (auto* character = my ? charMy.get() : charEnemy.get()) {
            character->LoadCharacter(my ? GamePlayData::readyCharCode : GamePlayData::readyEnemyCharCode, 1);
            character->StartAnimation("front_emotion_special", false);
        }
        if (auto& back = my ? effMyBacks[a] : effEnemyBacks[a]) back->StartEffect();
    } else {
        // Out-of-range levels have no look of their own; the text stays empty.
        for (Label* label : {txtMyCompliment.get(), txtMyComplimentBottom.get(), txtEnemyCompliment.get(), txtEnemyComplimentBottom.get()})
            if (label) label->text.clear();
    }
    // An invalid level also waits here, so its panel stays up without text for the same 1.05 s.
    co_await Platform::WaitForSeconds(SHOW_SEC);
    Hide();
}

}  // namespace Brindle
