/*
 * Draws one booster card in the panel's grid, from its idle look to its selected one, and turns
 * taps on it into selections, ad views and claims. RefreshData puts the card in its unselected
 * state and picks a count, ad, price or lock display; RefreshSelect then either turns the card to
 * its info side and starts the preview coroutine, or redraws it as unselected. Selections go
 * through UIBooster::instance rather than being settled here. A row fills its cards and passes the
 * chosen id to each visible one. The game mode must be set before RefreshData, because the lock
 * decision reads it.
 */
#include "lobby/UIBoosterCard.h"

#include <algorithm>
#include <map>
#include <utility>

#include "data/BoosterAssetData.h"
#include "data/GameData.h"
#include "data/GameModeAssetData.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Timer.h"
#include "data/Util.h"
#include "ui/LobbyLayout.h"
#include "lobby/LobbyLinks.h"
#include "lobby/UIBooster.h"
#include "lobby/UICharacter.h"
#include "match/MatchTutorial.h"
#include "net/web/WebServer.h"
#include "platform/engine/Log.h"
#include "ui/UIEffect.h"
#include "ui/UISystemPopup.h"
#include "ui/UITimer.h"
#include "ui/UiServiceHooks.h"

namespace Brindle {

using namespace Platform;
using LobbyLayout::SetShown;

// Maps a booster id to the charge deadline its free claim was last made for. It is static, so a
// redraw, or a second card showing the same booster, finds the earlier claim.
std::map<std::string, std::int64_t, std::less<>> UIBoosterCard::freeClaims;

namespace {

// The clip name prefix and the seconds to wait: lead after the "_00" clip, length after the "_01"
// clip. A lead of 0 means no wait between the two.
struct Preview {
    const char* name;
    float lead, length;
};

const std::map<std::string, Preview, std::less<>>& PreviewTable() {
    static const std::map<std::string, Preview, std::less<>> table{
        {"BST_001", {"boompanda", 0, 0.833f}}, {"BST_002", {"angrypico", 0, 1.233f}}, {"BST_003", {"puppiker", 0, 1.167f}},
        {"BST_004", {"aroom", 0.667f, 2}},     {"BST_005", {"fichy", 0, 1.667f}},     {"BST_006", {"hipporun", 0, 1.433f}},
        {"BST_007", {"drpus", 0, 1.667f}},     {"BST_008", {"kuppo", 0, 1.233f}},     {"BST_009", {"croooge", 0, 2.333f}},
        {"BST_010", {"fairita", 0, 1.333f}},   {"BST_011", {"proparrot", 0, 1}},      {"BST_012", {"sushiv", 0, 1.5f}},
    };
    return table;
}

template <class G> void Paint(const Ref<G>& graphic, Color c) {
    if (G* g = graphic.get()) g->color = c;
}
Color White(float alpha) { return {1, 1, 1, alpha}; }

// The card art's colour by tier index: advertisement, N, R, SR, SSR.
Color GradeColor(int tier) {
    static constexpr Color kGrades[5] = {{0.45f, 0.7f, 0.5f}, {0.62f, 0.45f, 0.35f}, {0.35f, 0.55f, 0.85f},
                                         {0.95f, 0.6f, 0.2f}, {0.7f, 0.4f, 0.9f}};
    // A tier outside the table takes the nearest end, so -1 gives the first colour and 7 the last.
    return kGrades[std::clamp(tier, 0, 4)];
}
Color Black(float alpha) { return {0, 0, 0, alpha}; }

void StopEffect(const Ref<UIEffect>& effect) {
    if (UIEffect* e = effect.get()) e->StopEffect();
}

}  // namespace

void UIBoosterCard::Awake() {
    if (Button* b = btnBooster.get()) b->onClick.AddListener(Bind([this] { OnClickBooster(); }));
    if (Button* b = btnBack.get()) b->onClick.AddListener(Bind([this] { OnClickBack(); }));
    if (Button* b = btnBuy.get()) b->onClick.AddListener(Bind([this] { OnClickBuy(); }));
    for (UIEffect* e : {uiEffectSelect01.get(), uiEffectSelect02.get()})
        if (e) e->Init();
    for (const auto& e : uiEffectCardTier)
        if (e) e->Init();
    SetShown(btnBack, false);
    SetShown(btnBuy, false);
}

// Ends the countdown when the card is hidden. Enabling the card does not start it again; that
// takes another RefreshData that reaches the ad branch.
void UIBoosterCard::OnDisable() {
    if (UITimer* timer = uiTimerAD.get()) timer->ClearTimer();
}

// Tells whether the current game mode admits this booster. The mode's useBooster may be empty (no
// restriction), a booster id, or a tier, so the id is compared first and the booster's tier last.
// With no mode set, or a mode that can't be found, the booster is admitted.
bool UIBoosterCard::IsOpenGameModeBoosterID(const std::string& id) const {
    if (gameModeID.empty()) return true;
    const ResourceManager* tables = ResourceManager::instance;
    const auto mode = tables ? tables->FindGameModeData(gameModeID) : nullptr;
    if (!mode) {
        Log::Info("UIBoosterCard : no game mode " + gameModeID);
        return true;
    }
    if (mode->useBooster.empty() || mode->useBooster == id) return true;
    const auto booster = tables->GetBoosterAssetData(id);
    return booster && mode->useBooster == booster->tier;
}

void UIBoosterCard::StopPreview() { StopRoutine("BoosterPreviewProcess"); }

// The effect list is indexed by tier. A negative tier turns into a huge unsigned value, so the
// single size check covers both ends.
void UIBoosterCard::SetGradeEffect(bool on) {
    if (!mData) return;
    const auto tier = static_cast<std::size_t>(mData->GetTierIndex());
    if (tier >= uiEffectCardTier.size() || !uiEffectCardTier[tier]) return;
    if (on) uiEffectCardTier[tier]->StartEffect();
    else uiEffectCardTier[tier]->StopEffect();
}

void UIBoosterCard::StartSelect02Effect() {
    if (UIEffect* e = uiEffectSelect02.get()) e->StartEffect();
}

void UIBoosterCard::RefreshData(const BoosterAssetData& data, bool isAnimationFreezing, bool isShowUI) {
    // The card keeps its own copy, so the caller's object need not outlive this call. The id
    // reference below points into that copy and is good only until mData is replaced.
    mData = std::make_shared<const BoosterAssetData>(data);
    const std::string& id = mData->id;
    isSelect = false;
    StopPreview();
    SetShown(objFront, true);
    // Everything optional is hidden first, so the branches below only have to show what they need
    // and nothing is left from a previous booster or a selected state.
    for (const auto* o : {&objBack, &objCount, &objGold, &objAD, &objLock, &objSelect}) SetShown(*o, false);
    SetShown(btnBuy, false);
    SetShown(btnBack, false);
    StopEffect(uiEffectSelect01);
    StopEffect(uiEffectSelect02);
    if (Image* card = imgCard.get())
        if (const ResourceManager* tables = ResourceManager::instance) card->sprite = tables->GetBoosterCardImage(id, true);
    if (Image* art = imgCardArt.get()) art->color = GradeColor(mData->GetTierIndex());

    UICharacter* figure = uiBoosterAni.get();
    if (figure) {
        figure->LoadBooster(id, true);
        if (!isAnimationFreezing) figure->StartAnimation("idle", true, 1);
        figure->SetAlpha(1);
    }
    // Without the UI, only the card art and the figure are drawn: no count, price, lock, countdown
    // or grade effect.
    if (!isShowUI) return;

    const bool allowed = IsOpenGameModeBoosterID(id);
    const bool open = GameData::IsOpenBooster(id);
    if (allowed && open) {
        // Colours are set again here because the locked look dims the card and the preview's fade
        // leaves some of these graphics transparent.
        Paint(imgCard, Color::white());
        // Ownership comes first: an ad booster with a count of 2 shows "x2" and starts no
        // countdown. Only at a count of 0 does the ad or the price appear.
        if (const int count = GameData::GetBoosterCount(id); count > 0) {
            SetShown(objCount, true);
            Paint(imgCountBack, alphaColor6);
            Paint(txtCount, Color::white());
            if (Label* l = txtCount.get()) l->text = "x" + std::to_string(count);
        } else if (mData->IsAdBooster()) {
            SetShown(objAD, true);
            if (GameData::IsDeadlinePassed(GameData::freeChargeBooster)) {
                // Never counted down to a deadline already passed: the free booster is asked for now.
                OnCompleteTimer();
            } else if (UITimer* timer = uiTimerAD.get()) {
                timer->Init(UITimer::TimerType::DIGITAL, GameData::ClampToInt(GameData::freeChargeBooster), "",
                            Bind([this] { OnCompleteTimer(); }), nullptr);
            }
        } else {
            SetShown(objGold, true);
            Paint(imgGoldBackGround, Color::white());
            Paint(imgGold, Color::white());
            Paint(txtGold, Color::white());
            if (Label* l = txtGold.get()) l->text = Util::GetCommaString(mData->price);
        }
        if (Button* b = btnBooster.get()) b->interactable = true;
        if (figure) {
            figure->SetSaturation(false);
            figure->SetColor(Color::white());
        }
        SetGradeEffect(true);
        return;
    }

    if (figure) figure->LoadBooster(id, true);  // drawn again, held still
    SetShown(objLock, true);
    if (Image* card = imgCard.get()) card->color.a = 0.6f;
    if (figure) {
        figure->SetSaturation(true);
        const auto grey = Util::HexToColor("B2B2B2");
        figure->SetColor(grey.ToColor());
    }
    // Blocks the tap at the button; OnClickBooster repeats the lock test itself.
    if (Button* b = btnBooster.get()) b->interactable = false;
    if (Label* l = txtTrophy.get()) l->text = Util::GetCommaString(mData->rating);
    // If the mode admits the booster, it is locked by IsOpenBooster, so the rating is shown. A
    // booster the mode excludes gets the lock alone, since a rating would not explain it.
    if (allowed || gameModeID.empty()) {
        SetShown(objTrophy, true);
    } else {
        SetShown(objTrophy, false);
        SetGradeEffect(false);
    }
}

void UIBoosterCard::OnClickBooster() {
    if (!mData) return;
    const std::string& id = mData->id;
    // During the tutorial only the tutorial booster responds, and once selected it can't be tapped
    // off again.
    if (MatchTutorial::Get().IsTutorialing() && (id != TUTORIAL_BOOSTER_ID || isSelect)) return;
    if (!GameData::IsOpenBooster(id) || !IsOpenGameModeBoosterID(id)) {
        Log::Error("Not Open");
        return;
    }
    UIBooster* panel = UIBooster::instance.get();
    // A tap on the selected card cancels the selection. This is tested before the ad branch, so
    // cancelling never opens a video.
    if (isSelect) {
        LobbyLinks::PlaySound("Out_btn_bst");
        if (panel) panel->OnCancelBooster();
        return;
    }
    if (!mData->IsAdBooster() || GameData::GetBoosterCount(id) > 0) {
        LobbyLinks::PlaySound("Out_btn_bst");
        if (panel) panel->OnSelectBooster(*mData);
        return;
    }
    if (GameData::IsDeadlinePassed(GameData::freeChargeBooster)) return;  // the countdown's end grants it
    // Reached only by an ad booster with a count of 0 whose deadline is still ahead. The steps are
    // chained: the video's callback sends the ad report, and that request's callback runs
    // OnCompleteAD.
    UiServiceHooks::ShowRewardBasedVideo(Bind([this] {
        WebServer* web = WebServer::instance;
        if (!web) return;
        web->SendAd(4, Bind([this] { OnCompleteAD(); }));
    }), nullptr);
}

void UIBoosterCard::OnCompleteAD() {
    if (UIBooster* panel = UIBooster::instance.get()) panel->RefreshAll();
    if (UISystemPopup* dialog = UISystemPopup::instance)
        dialog->Open(TextDataManager::GetText("UI_MENU_AD_REWARD_BOOSTER_TEXT", false), UISystemPopup::OnClickSystemButton{});
}

void UIBoosterCard::OnCompleteTimer() { ClaimFreeBooster(); }

// Asks for the free booster at most once per deadline. If the stored deadline is 1000, another
// call at 1000 stops here, while one at 2000 goes through.
void UIBoosterCard::ClaimFreeBooster() {
    if (!mData) return;
    const std::string& id = mData->id;
    const std::int64_t deadline = GameData::freeChargeBooster;
    if (const auto it = freeClaims.find(id); it != freeClaims.end() && it->second == deadline) {
        Log::Info("UIBoosterCard : the free " + id + " was already asked for until the next charge");
        return;
    }
    // Recorded before the request goes out, because a redraw while the deadline is still past
    // comes back here through RefreshData and would otherwise send it again.
    freeClaims[id] = deadline;
    WebServer* web = WebServer::instance;
    if (!web) return;
    // The callback captures nothing and looks the panel up when the reply arrives, so it does not
    // depend on this card still existing.
    web->SendPurchaseBooster(id, 1, 0, [] {
        if (UIBooster* panel = UIBooster::instance.get()) panel->RefreshAll();
    });
}

void UIBoosterCard::OnClickBuy() {
    LobbyLinks::PlaySound("Out_btn");
    if (mData)
        if (UIBooster* panel = UIBooster::instance.get()) panel->OpenBoosterPack(*mData);
}

void UIBoosterCard::OnClickBack() {
    LobbyLinks::PlaySound("Out_btn");
    // Passing the card's own id takes the selected branch again, which brings back the info side
    // and replays the preview.
    if (mData) RefreshSelect(mData->id);
}

// Called on every visible card of a row with the chosen id. The matching card turns to its info
// side; the others are redrawn in full, so an id that matches none of them clears the selection.
void UIBoosterCard::RefreshSelect(const std::string& id) {
    if (!mData) return;
    if (id != mData->id) {
        isSelect = false;
        StopPreview();
        // Holds the old data alive through the call, since RefreshData replaces mData while its
        // argument still refers to the old object.
        const auto data = mData;
        RefreshData(*data, false, true);
        return;
    }
    isSelect = true;
    SetShown(objSelect, true);
    SetShown(objBack, true);
    SetShown(objFront, false);
    SetShown(btnBuy, !mData->IsAdBooster());
    if (Label* l = txtName.get()) l->text = TextDataManager::GetText(mData->name, false);
    if (Label* l = txtCost.get()) l->text = std::to_string(mData->cost);
    PlayBoosterPreview();
    if (UIEffect* e = uiEffectSelect01.get()) e->StartEffect();
    SetGradeEffect(false);
}

// Looks up the clip prefix and timings, then starts the coroutine under the name StopPreview uses.
// A booster missing from the table keeps whatever name and timings were set before.
void UIBoosterCard::PlayBoosterPreview() {
    if (mData) {
        const auto& table = PreviewTable();
        if (const auto it = table.find(mData->id); it != table.end()) {
            playAniName = it->second.name;
            playPreviewTerm = {it->second.lead, it->second.length};
        }
    }
    StartRoutine("BoosterPreviewProcess", [this] { return BoosterPreviewProcess(); });
}

// Plays the preview clips for a fixed number of passes, then crossfades from the info side back to
// the front. The card stays selected afterwards, so the next tap on it still cancels.
Routine UIBoosterCard::BoosterPreviewProcess() {
    // A previous run ends with these graphics transparent, so their colours are restored before
    // anything plays. The count is cleared instead, ready to fade in later.
    Paint(imgPreviewFigure, Color::white());
    Paint(txtName, Color::white());
    Paint(txtCost, Color::white());
    Paint(imgCost, Color::white());
    Paint(imgInfoBack, alphaColor6);
    Paint(imgBack, alphaColor5);
    Paint(imgCountBack, Color::clear());
    Paint(txtCount, Color::clear());
    auto play = [this](const std::string& clip) {
        if (SkeletonAnimation* preview = skelBoosterPreview.get(); preview && preview->skeletonDataAsset)
            preview->state.SetAnimation(0, clip, false);
    };
    for (int pass = 0; pass < PREVIEW_PASSES; ++pass) {
        play(playAniName + "_00");
        // For BST_004 the lead of 0.667 s plus the extra is waited before "_01" starts. With a
        // lead of 0 there is no wait, and "_01" follows on the same track at once.
        if (playPreviewTerm[0] > 0) co_await WaitForSeconds(playPreviewTerm[0] + PREVIEW_LEAD_EXTRA_SEC);
        play(playAniName + "_01");
        co_await WaitForSeconds(playPreviewTerm[1] + (pass == 0 ? PREVIEW_FIRST_PASS_EXTRA_SEC : 0));
    }

    // Read after the waits, so a purchase made during the preview counts. The value then stays
    // fixed for the whole fade, which brings in either the count or the price.
    const bool owned = mData && GameData::GetBoosterCount(mData->id) > 0;
    // Shown even when none is owned; in that case its graphics keep the clear colour set at the
    // start.
    SetShown(objCount, true);
    SetShown(objAD, false);
    SetShown(objLock, false);
    // The front comes back while the info side is still active, so that the two can overlap during
    // the fade.
    SetShown(objFront, true);
    SetShown(btnBack, true);
    if (Button* b = btnBack.get())
        if (Graphic* g = b->targetGraphic) g->color = alphaColor0;
    if (UICharacter* figure = uiBoosterAni.get()) figure->SetAlpha(0);
    SetShown(objGold, !owned);

    Timer fade;
    fade.StartTime(PREVIEW_FADE_SEC, 1, 0, false);
    // Sets the crossfade at e, from 0 (info side) to 1 (front). At e = 0.25 the info texts have
    // alpha 0.75, imgBack 0.375 and imgInfoBack 0.45, while the figure and back button have 0.25.
    auto look = [this, owned](float e) {
        for (Graphic* g : {static_cast<Graphic*>(imgPreviewFigure.get()), static_cast<Graphic*>(txtName.get()),
                           static_cast<Graphic*>(txtCost.get()), static_cast<Graphic*>(imgCost.get())})
            if (g) g->color = White(1 - e);
        Paint(imgBack, Black(0.5f - 0.5f * e));
        Paint(imgInfoBack, Black(0.6f - 0.6f * e));
        if (UICharacter* figure = uiBoosterAni.get()) figure->SetAlpha(e);
        if (Button* b = btnBack.get())
            if (Graphic* g = b->targetGraphic) g->color = White(e);
        if (!owned) {
            Paint(imgGold, White(e));
            Paint(imgGoldBackGround, White(e));
            Paint(txtGold, White(e));
        } else {
            Paint(imgCountBack, Black(0.6f * e));
            Paint(txtCount, White(e));
        }
    };
    while (!fade.IsEndTime()) {
        look(fade.GetEaseInValue(1));
        co_await NextFrame();
    }
    // The loop can end before a frame has drawn e = 1, so the final state is applied explicitly.
    look(1);
    for (Graphic* g : {static_cast<Graphic*>(imgPreviewFigure.get()), static_cast<Graphic*>(txtName.get()),
                       static_cast<Graphic*>(txtCost.get()), static_cast<Graphic*>(imgCost.get())})
        if (g) g->color = alphaColor0;
    Paint(imgBack, Color::clear());
    Paint(imgInfoBack, Color::clear());
    if (owned) {
        Paint(imgCountBack, alphaColor6);
        Paint(txtCount, Color::white());
    }
}

// ---- the row ----

void UIBoosterContent::RefreshData(int index, const std::vector<std::shared_ptr<const BoosterAssetData>>& boosters,
                                   bool isTodayGameMode) {
    // Decorations repeat every three rows: row 4 shows number 1. Adding 3 before the second
    // remainder keeps a negative index in range, so -1 gives 2.
    for (std::size_t i = 0; i < objDecos.size(); ++i)
        SetShown(objDecos[i], static_cast<int>(i) == (index % 3 + 3) % 3);
    for (std::size_t k = 0; k < uiBossters.size(); ++k) {
        UIBoosterCard* card = uiBossters[k].get();
        if (!card) continue;
        // A slot with no booster is hidden, so a last row holding one booster shows only its first
        // card.
        const bool shown = k < boosters.size() && boosters[k];
        card->gameObject().SetActive(shown);
        if (!shown) continue;
        // Must come before RefreshData, which tests the lock against this mode. An empty id means
        // a normal game with no restriction.
        card->SetGameMode(isTodayGameMode ? GameData::gameModeID : std::string());
        card->RefreshData(*boosters[k], false, true);
    }
}

void UIBoosterContent::RefreshSelect(const std::string& id) {
    // Hidden slots are skipped because they may still hold a booster from an earlier fill.
    for (const auto& c : uiBossters)
        if (UIBoosterCard* card = c.get(); card && card->gameObject().activeSelf()) card->RefreshSelect(id);
}

}  // namespace Brindle
