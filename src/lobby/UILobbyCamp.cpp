/*
 * Runs the lobby page where the player browses characters, buys or selects one, and plays emotions
 * on it. Dragging or refreshing ends in OnChangeCharacter, which stores the current index and row
 * and then redraws the ground, name, costume, skills and buttons from them. Those redraw steps
 * read the shared current row, so it has to be set first. Ownership, trophies and the selected
 * character come from GameData and GameOptions; a purchase goes through the web server, and the
 * page is redrawn when its callback arrives. The costume cell, skill cell and emotion chooser are
 * small components that the page feeds with data or a callback.
 */
#include "lobby/UILobbyCamp.h"

#include <algorithm>

#include "data/CharacterAssetData.h"
#include "data/CostumeAssetData.h"
#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/MilestoneAssetData.h"
#include "data/PlatformBridge.h"
#include "data/SkillData.h"
#include "data/TextDataManager.h"
#include "ui/UISystemNotice.h"
#include "data/Util.h"
#include "ui/LobbyLayout.h"
#include "lobby/LobbyLinks.h"
#include "lobby/LobbyPageLinks.h"
#include "lobby/UICampDragHandler.h"
#include "lobby/UILobby.h"
#include "lobby/UIRewardCharacter.h"
#include "net/web/WebServer.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "ui/UIEffect.h"
#include "ui/UISystemPopup.h"

namespace Brindle {

using namespace Platform;
using LobbyLayout::SetShown;
using LobbyLayout::SetText;

namespace {

std::string Text(const std::string& id) { return TextDataManager::GetText(id, true); }
// The clamp lets GroundFadeProcess add or subtract a full step without checking whether it passes
// 0 or 1. A null graphic is ignored.
void SetAlpha(Graphic* g, float alpha) {
    if (g) g->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace

// ---- costume cell ----

void UILobbyCampCostume::Awake() {
    if (Button* b = button.get()) b->onClick.AddListener(Bind([this] { OnClickCostume(); }));
}

// Tapping a costume just shows a notice; it does not change the chosen costume.
void UILobbyCampCostume::OnClickCostume() { UISystemNotice::Say(TextDataManager::GetText("TEXT_LOOBY_COMING_SOON", true)); }

// One cell is reused for different characters, so both outcomes must be written in full. In
// particular, an owned costume resets the face material to null, otherwise the grey look of a
// previously shown character would remain.
void UILobbyCampCostume::RefreshData(const std::string& costumeId) {
    if (Image* face = imgFace.get()) face->sprite = ResourceManager::GetFaceImage(costumeId);
    const bool owned = GameData::IsOpenCostume(costumeId);
    if (UIGradient* gradient = uiGradientBg.get()) {
        gradient->SetEnabled(owned);
        if (owned) {
            gradient->m_color1 = Util::HexToColor("ff6388").ToColor();
            gradient->m_color2 = Util::HexToColor("d33666").ToColor();
        }
    }
    if (Image* bg = imgBg.get()) bg->color = Util::HexToColor(owned ? "ffffffff" : "ffffff1a").ToColor();
    if (Image* face = imgFace.get()) face->material = owned ? nullptr : grayMaterial;
}

// The row is kept even when it is null, but in that case the cell's pictures stay as they were.
void UILobbyCampCostume::RefreshData(std::shared_ptr<const CostumeAssetData> data, bool /*isSelected*/) {
    costumeData = std::move(data);
    if (costumeData) RefreshData(costumeData->id);
}

// ---- skill cell ----

void UILobbyCampSkill::RefreshData(int index, bool isActive, bool isGray, bool isFirstSkill, const CharacterAssetData& row) {
    const ResourceManager* resources = ResourceManager::instance;
    const auto skill = resources ? resources->GetSkillData(index == 0 ? row.skill1 : row.skill2) : nullptr;
    if (!skill) Log::Info("UILobbyCampSkill : no skill row for " + (index == 0 ? row.skill1 : row.skill2));
    SetText(txtName, skill ? Text(skill->text_name) : std::string());
    SetText(txtDesc, skill ? Text(skill->text_desc) : std::string());
    // The texts are picked by index and the icon by isFirstSkill. The two agree because
    // RefreshSkills passes 0 with true and 1 with false; a new caller has to keep them paired.
    const std::string icon = isFirstSkill ? row.skill1 : row.skill2;
    auto background = [this](std::size_t i) {
        if (Image* bg = imgBg.get(); bg && i < bgSprites.size()) bg->sprite = bgSprites[i];
    };
    auto dim = [this](float alpha) {
        SetAlpha(txtName.get(), alpha);
        SetAlpha(txtDesc.get(), alpha);
    };
    // Grey is tested before active and wins, because RefreshSkills can pass both as true for a
    // character the player does not own once the second skill is unlocked.
    if (isGray) {
        background(1);
        if (Image* i = imgIcon.get()) i->sprite = ResourceManager::GetSkillImage(icon + "_dis", false);
        dim(0.3f);
        return;
    }
    if (isActive) {
        background(0);
        if (Image* i = imgIcon.get()) i->sprite = ResourceManager::GetSkillImage(icon, true);
        dim(1);
        // A cell may have been showing the locked state before, so the lock parts are hidden and
        // the description, which that state hides, is brought back.
        SetShown(objLock, false);
        SetShown(imgTrophy, false);
        SetShown(txtUnlock, false);
        SetShown(txtDesc, true);
        return;
    }
    // The remaining case is a skill still to be unlocked on an owned character. Just the second
    // cell gets here: the first is active when the character is owned and grey when it is not.
    background(1);
    if (Image* i = imgIcon.get()) i->sprite = ResourceManager::GetSkillImage(icon + "_dis", false);
    dim(0.3f);
    SetShown(txtDesc, false);
    SetShown(objLock, true);
    SetShown(imgTrophy, true);
    SetShown(txtUnlock, true);
    // The trophy count shown is the rating of the first milestone step whose right icon is
    // "SKILL:2". If there is no such step, the label keeps its earlier text.
    if (resources)
        for (const auto& step : resources->GetMilestone())
            if (step->right_icon == "SKILL:2") {
                SetText(txtTrophy, std::to_string(step->rating));
                break;
            }
    // The lock is moved to 15 units past the end of the skill's name, keeping its own y and z.
    // With the name at x = 20 and a measured width of 110, it lands at x = 145. This works only
    // after txtName has its new text, and it assumes that the name is left-aligned from its
    // position and shares the lock's parent.
    if (GameObject* lock = objLock.get())
        if (const Label* name = txtName.get()) {
            const Vector3 at = lock->transform().localPosition();
            lock->transform().SetLocalPosition(
                {name->transform().localPosition().x + PlatformBridge::PreferredWidth(*name) + 15, at.y, at.z});
        }
}

// ---- emotion chooser ----

void UILobbyEmoticon::Awake() {
    // The position in this table becomes the index handed to OnClockEmoticon, so it must stay in
    // step with kNames there. The lambda copies i, since the loop variable is gone by the time of
    // a click.
    const Ref<Button>* buttons[] = {&btnEmoticon1, &btnEmoticon2, &btnEmoticon3, &btnEmoticon4};
    for (int i = 0; i < 4; ++i)
        if (Button* b = buttons[i]->get()) b->onClick.AddListener(Bind([this, i] { OnClockEmoticon(i); }));
    if (Button* b = btnClose.get()) b->onClick.AddListener(Bind([this] { OnClickClose(); }));
}

// The back key is claimed while the chooser is enabled and released in OnDisable under the same
// object, so a closed chooser does not react to it.
void UILobbyEmoticon::OnEnable() {
    if (auto* keys = AndroidBackKey::instance) keys->AddEvent(&gameObject(), Bind([this] { OnBack(); }), "OnBack");
}

void UILobbyEmoticon::OnDisable() {
    if (auto* keys = AndroidBackKey::instance) keys->RemoveEvent(&gameObject());
}

// The new action replaces the previous one and is stored before the object is activated, so it is
// in place by the time a button can be pressed.
void UILobbyEmoticon::Open(OnAction action) {
    onAction = std::move(action);
    gameObject().SetActive(true);
}

// Index 2, for example, sends "front_emotion_curious". An index outside 0 to 3 still calls the
// action, with an empty name. The chooser does not close itself here.
void UILobbyEmoticon::OnClockEmoticon(int index) {
    static const char* const kNames[] = {"front_emotion_happy", "front_emotion_confusion", "front_emotion_curious",
                                         "front_emotion_special"};
    const std::string name = index >= 0 && index < 4 ? kNames[index] : "";
    if (onAction) onAction(name);
}

void UILobbyEmoticon::OnClickClose() { gameObject().SetActive(false); }

// ---- the page ----

void UILobbyCamp::Start() {
    if (Button* b = btnEmoticon.get()) b->onClick.AddListener(Bind([this] { OnClickEmoticon(); }));
    if (Button* b = btnPurchaseGold.get()) b->onClick.AddListener(Bind([this] { OnClickPurchaseGold(); }));
    if (Button* b = btnPurchaseTrophy.get()) b->onClick.AddListener(Bind([this] { OnClickPurchaseTrophy(); }));
    if (Button* b = btnSelect.get()) b->onClick.AddListener(Bind([this] { OnClickSelect(); }));
    // These captions do not depend on the character, so they are set once here and not in the
    // refresh methods.
    if (TextDataManager::instance) {
        SetText(txtCostume, Text("UI_LOBBY_CAMP_COSTUME"));
        SetText(txtReward, Text("UI_LOBBY_CAMP_REWARD"));
        SetText(txtSkill, Text("UI_LOBBY_CAMP_SKILL"));
        SetText(txtComingSoon, Text("TEXT_LOOBY_COMING_SOON"));
        SetText(txtUpdates, Text("TEXT_LOOBY_PERPARING_TO_UPDATE"));
        SetText(txtUnlock, Text("UI_CHARACTER_UNLOCK"));
        SetText(txtSelected, Text("UI_CHARACTER_SELECTED"));
        SetText(txtSelect, Text("UI_CHARACTER_SELECT"));
        SetText(txtPurchase, Text("UI_CHARACTER_BUY"));
    }
    HideAfterFirstFrame();
}

// Falls back to 0 when the saved character is not in the list. That also happens with an empty
// list, where 0 is not a valid index, so the result has to pass the range check in
// OnChangeCharacter.
int UILobbyCamp::MyCharacterIndex() const {
    const std::string id = GameOptions::GetMyCharacter();
    for (std::size_t i = 0; i < characterAssetDatas.size(); ++i)
        if (characterAssetDatas[i]->id == id) return static_cast<int>(i);
    return 0;
}

// The list is reloaded before the index is looked up, because the index refers to positions in the
// new list. Without a ResourceManager the list is empty and OnChangeCharacter(0) logs and returns,
// leaving the previous character's row in place.
void UILobbyCamp::RefreshData(int width) {
    characterAssetDatas = ResourceManager::instance ? ResourceManager::instance->GetCharacterAssetDatas()
                                                    : DataList<CharacterAssetData>{};
    const int index = MyCharacterIndex();
    if (UICampDragHandler* drag = uiDragHandler.get())
        drag->Init(width, index, nullptr, [this](int i) { OnChangeCharacterByDrag(i); });
    OnChangeCharacter(index);
}

// The sound belongs to the drag path; RefreshData calls OnChangeCharacter directly and so stays
// silent.
void UILobbyCamp::OnChangeCharacterByDrag(int index) {
    LobbyLinks::PlaySound("Out_char_select");
    OnChangeCharacter(index);
}

// An index out of range is logged and changes nothing, so nowIndex and nowCharacterData continue
// to describe the same character.
void UILobbyCamp::OnChangeCharacter(int index) {
    if (index < 0 || index >= static_cast<int>(characterAssetDatas.size())) {
        Log::Info("UILobbyCamp : no character at " + std::to_string(index));
        return;
    }
    nowIndex = index;
    nowCharacterData = characterAssetDatas[static_cast<std::size_t>(index)];
    const std::string& id = nowCharacterData->id;
    const bool open = GameData::IsOpenCharacter(id);
    // Light 01 marks the selected character and light 03 one that is owned but not selected. A
    // character that is not owned gets neither.
    if (open) {
        const bool selected = id == GameOptions::GetMyCharacter();
        SetShown(fx_Chr_Sel_Light_01, selected);
        SetShown(fx_Chr_Sel_Light_03, !selected);
    } else {
        SetShown(fx_Chr_Sel_Light_01, false);
        SetShown(fx_Chr_Sel_Light_03, false);
    }
    SetShown(charGround, open);
    SetShown(charGroundGray, !open);
    SetShown(fx_Char_Ground_Shiny, open);
    // A running fade is stopped first, since two of them would push the same alphas in opposite
    // directions. On an inactive page no routine is started and the final alphas are written at
    // once.
    if (gameObject().activeInHierarchy()) {
        coGrayColor.Stop();
        coGrayColor = StartRoutine("GroundFadeProcess", [this, open] { return GroundFadeProcess(!open); });
    } else {
        SetAlpha(charGround.get(), open ? 1.0f : 0.0f);
        SetAlpha(charGroundGray.get(), open ? 0.0f : 1.0f);
    }
    costumeAssetDatas = ResourceManager::instance ? ResourceManager::instance->GetCostumeAssetDatas(id)
                                                  : DataList<CostumeAssetData>{};
    RefreshName();
    RefreshCostumes();
    RefreshSkills();
    RefreshPurchaseButtons();
}

// Crossfades the coloured and grey grounds, starting from their current alphas, so an interrupted
// fade continues without a jump. Both images must be visible during the fade, which overrides the
// shown states set by OnChangeCharacter. The loop is ended by elapsed time, not by alpha, so the
// fade completes only if GROUND_FADE_SPEED times GROUND_FADE_SEC is at least 1.
Routine UILobbyCamp::GroundFadeProcess(bool toGray) {
    SetShown(charGround, true);
    SetShown(charGroundGray, true);
    float elapsed = 0;
    for (;;) {
        const float dt = clock().smoothDeltaTime();
        elapsed += dt;
        const float step = dt * GROUND_FADE_SPEED;
        Image* colour = charGround.get();
        Image* grey = charGroundGray.get();
        if (colour) SetAlpha(colour, colour->color.a + (toGray ? -step : step));
        if (grey) SetAlpha(grey, grey->color.a + (toGray ? step : -step));
        // Waiting comes before the time check, so the last step is also displayed for a frame. The
        // images are looked up again on each pass because they may be gone after the wait.
        co_await NextFrame();
        if (elapsed >= GROUND_FADE_SEC) break;
    }
}

void UILobbyCamp::RefreshName() {
    if (!nowCharacterData) return;
    const std::string& id = nowCharacterData->id;
    const std::string chosen = GameOptions::GetSelectedCostume(id);
    // With no saved choice the first costume is used: a character with id "A" gives "A_C1" and the
    // text key "TEXT_COSTUME_NAME_A_C1". Both sets of labels are filled, and the row's use value
    // decides which root is visible; a value other than "Y" or "N" shows neither.
    const std::string costume = chosen.empty() ? id + "_C1" : chosen;
    SetShown(objComingSoonNameRoot, nowCharacterData->use == "N");
    SetShown(objNameRoot, nowCharacterData->use == "Y");
    const std::string costumeName = Text("TEXT_COSTUME_NAME_" + costume);
    const std::string characterName = Text("TEXT_CHARACTER_NAME_" + id);
    SetText(txtCostumeName, costumeName);
    SetText(txtComingSoonCostumeName, costumeName);
    SetText(txtCharacterName, characterName);
    SetText(txtComingSoonCharacterName, characterName);
    SetText(txtCharacterEnergy, std::to_string(nowCharacterData->energy));
}

// Just the first cell is filled, with the character's "_C1" costume, and its parent is put back at
// a fixed position.
void UILobbyCamp::RefreshCostumes() {
    if (!nowCharacterData || uiCostumes.empty()) return;
    if (UILobbyCampCostume* cell = uiCostumes.front().get()) {
        cell->RefreshData(nowCharacterData->id + "_C1");
        if (Transform* parent = cell->transform().parent()) parent->SetLocalPosition({-220, 13, 0});
    }
}

void UILobbyCamp::RefreshSkills() {
    if (!nowCharacterData) return;
    if (nowCharacterData->use == "N") {
        SetShown(objComingSoonData, true);
        SetShown(objSkillRoot, false);
        return;
    }
    SetShown(objSkillRoot, true);
    SetShown(objComingSoonData, false);
    const bool second = GameData::IsUnlockMySecondSkill();
    const bool open = GameData::IsOpenCharacter(nowCharacterData->id);
    auto cell = [this](std::size_t i) { return i < uiSkills.size() ? uiSkills[i].get() : nullptr; };
    if (UILobbyCampSkill* first = cell(0))
        first->RefreshData(0, open ? true : second, !open, true, *nowCharacterData);
    if (UILobbyCampSkill* other = cell(1)) other->RefreshData(1, second, !open, false, *nowCharacterData);
}

// Starts by hiding all four buttons, so at most one ends up visible. A character marked "N" keeps
// them all hidden.
void UILobbyCamp::RefreshPurchaseButtons() {
    SetShown(btnPurchaseGold, false);
    SetShown(btnPurchaseTrophy, false);
    SetShown(btnSelected, false);
    SetShown(btnSelect, false);
    if (!nowCharacterData) return;
    const CharacterAssetData& c = *nowCharacterData;
    const bool open = GameData::IsOpenCharacter(c.id);
    if (c.use == "N") return;
    // The comparison is strict: with 500 trophies required, an unowned character shows the trophy
    // button at 499 and the gold button at 500. An owned character stays selectable even if the
    // player's trophies later drop below the requirement.
    if (GameData::trophy < c.requireTrophy && !open) {
        SetShown(btnPurchaseTrophy, true);
        SetText(txtPurchaseTrophy, std::to_string(c.requireTrophy));
    } else if (open) {
        SetShown(c.id == GameOptions::GetMyCharacter() ? btnSelected : btnSelect, true);
    } else {
        SetShown(btnPurchaseGold, true);
        SetShown(objReward, false);
        SetText(txtPurchaseGold, Util::GetCommaString(c.price));
    }
}

// Trophies are checked before gold, and a shortage of trophies opens a dialog. Nothing is unlocked
// locally; the page waits for the server's callback to OnCompletePurchaseCharacter.
void UILobbyCamp::OnClickPurchaseGold() {
    LobbyLinks::PlaySound("Out_btn");
    if (!nowCharacterData) return;
    if (GameData::trophy < nowCharacterData->requireTrophy) {
        if (UISystemPopup* dialog = UISystemPopup::instance)
            dialog->Open(TextDataManager::GetText("TEXT_NOT_ENOUGH_TROPHY", true), nullptr);
        return;
    }
    if (!GameData::IsEnoughGold(nowCharacterData->price)) return;
    if (WebServer* web = WebServer::instance)
        web->SendUnlockObject(nowCharacterData->id, Bind([this] { OnCompletePurchaseCharacter(); }));
}

void UILobbyCamp::OnCompletePurchaseCharacter() {
    if (UILobby* lobby = UILobby::instance.get()) lobby->RefreshGold();
    // Going through OnChangeCharacter again redraws everything that depends on ownership: lights,
    // ground, skills and buttons.
    OnChangeCharacter(nowIndex);
    if (!nowCharacterData) return;
    const std::string id = nowCharacterData->id;
    if (UIRewardCharacter* popup = UIRewardCharacter::Get())
        popup->Open(id, [] {
            // The tutorial step starts when the popup reports back, and only if the player then
            // owns exactly two characters.
            if (GameData::openCharacterList && GameData::openCharacterList->size() == 2)
                LobbyPageLinks::startTutorialStep8();
        });
    if (GameData::IsOpenCostume(id + "_C1")) OnChangeCosutme(id + "_C1");
}

// The choice is saved before RefreshName, which reads it back from GameOptions. The drag strip is
// addressed by nowIndex, so its contents must be in the same order as characterAssetDatas.
void UILobbyCamp::OnChangeCosutme(const std::string& costumeId) {
    if (!nowCharacterData) return;
    GameOptions::SetSlectedCostume(nowCharacterData->id, costumeId);
    if (UICampDragHandler* drag = uiDragHandler.get())
        if (nowIndex >= 0 && nowIndex < static_cast<int>(drag->contents.size()))
            if (UICampDragContent* entry = drag->contents[static_cast<std::size_t>(nowIndex)].get())
                entry->ChangeCostume(costumeId);
    RefreshName();
}

void UILobbyCamp::RefreshAfterPurchaseCostume(const std::string& costumeId) {
    if (GameData::IsOpenCostume(costumeId)) OnChangeCosutme(costumeId);
    RefreshCostumes();
}

void UILobbyCamp::OnClickSelect() {
    LobbyLinks::PlaySound("out_btn_charsel");
    if (!nowCharacterData) return;
    // The selection is stored first because RefreshPurchaseButtons compares against it to switch
    // from the select button to the selected mark.
    GameOptions::SetMyCharacter(nowCharacterData->id);
    RefreshPurchaseButtons();
    SetShown(fx_Chr_Sel_Light_01, true);
    // Turning the effect off and on again makes it restart when it is still active from an earlier
    // selection.
    SetShown(fx_Chr_Sel_Light_02, false);
    SetShown(fx_Chr_Sel_Light_02, true);
    SetShown(fx_Chr_Sel_Light_03, false);
}

void UILobbyCamp::OnClickEmoticon() {
    LobbyLinks::PlaySound("Out_btn");
    // The chooser keeps this callback after the call returns, so it captures a Ref and checks it
    // instead of holding a bare pointer to the page. The chosen name then goes to the drag
    // handler, which plays the emotion.
    if (UILobbyEmoticon* chooser = uILobbyEmoticon.get())
        chooser->Open([self = Ref<UILobbyCamp>(this)](const std::string& name) {
            if (UILobbyCamp* camp = self.get())
                if (UICampDragHandler* drag = camp->uiDragHandler.get()) drag->PlayEmoticon(name);
        });
}

}  // namespace Brindle
