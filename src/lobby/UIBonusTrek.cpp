/*
 * Shows a three-reel slot by copying a simulated strip onto five carriers and their figures. Init
 * builds the strip from this component's settings and steps its opening, so it comes before Run.
 * Run picks a combination for the grade, fills the reward panel and steps the strip until it
 * stops; then the middle figures shrink into the panel and the callback is made. The opening and
 * the run step the same strip, so they must not go on together. The last kinds and arrivals shown
 * are remembered, so a figure is changed just when its state does.
 */
#include "lobby/UIBonusTrek.h"

#include <algorithm>
#include <climits>

#include "data/ResourceManager.h"
#include "data/UtilReward.h"
#include "ui/LobbyLayout.h"
#include "lobby/LobbyLinks.h"
#include "lobby/UIBonusPIg.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace Brindle {

using namespace Platform;
using LobbyLayout::SetShown;

namespace {
// The name does more than label the data: UIBonusPIg picks the body's colour by finding "red" or
// "skull" in it.
std::shared_ptr<const SkeletonData> PigSkeleton(const char* name) {
    auto data = std::make_shared<SkeletonData>();
    data->name = name;
    data->animations = {{"idle", 1.0f}};
    data->skins = {"default"};
    return data;
}
Vector3 Lerp(Vector3 a, Vector3 b, float u) { return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u, a.z + (b.z - a.z) * u}; }
}  // namespace

void UIBonusTrek::Awake() {
    // Skeletons assigned beforehand are kept; just the empty ones are filled in.
    if (!goldPlg) goldPlg = PigSkeleton("pig_gold");
    if (!redPlg) redPlg = PigSkeleton("pig_red");
    if (!skullPlg) skullPlg = PigSkeleton("pig_skull");
    BonusTrekGrades();  // the grade table, built once
    SetShown(rewardPanel, false);
}

void UIBonusTrek::OnEnable() {
    // A slot switched off in mid-run comes back without its old reward panel or spin effect.
    SetShown(rewardPanel, false);
    SetShown(fxSpin, false);
}

BonusTrekSettings UIBonusTrek::Settings() const {
    BonusTrekSettings s;
    s.width = width;
    // The strip works in layout units, so the three speeds are converted: 0.3 world units become
    // 0.3 * 128 = 38.4. The width is in layout units already and goes in as it is.
    s.speed = speed * LAYOUT_UNITS_PER_WORLD_UNIT;
    s.lowSpeed = lowSpeed * LAYOUT_UNITS_PER_WORLD_UNIT;
    s.openSpeed = openSpeed * LAYOUT_UNITS_PER_WORLD_UNIT;
    s.maxTime = maxTime;
    s.curve = mAnimCurve;
    return s;
}

std::shared_ptr<const SkeletonData> UIBonusTrek::GetPigAsset(int kind) const {
    switch (kind) {
        case 0: return goldPlg;
        case 1: return redPlg;
        case 2: return skullPlg;
        default:
            // An unknown kind is logged and yields no skeleton, which the figure shows as a grey
            // body.
            Log::Error("error ResetPig " + std::to_string(kind));
            return nullptr;
    }
}

void UIBonusTrek::ResetPig(int index, int kind) {
    if (index < 0 || index >= kFigures) return;
    if (GameObject* carrier = arrTran[index].get()) {
        Vector3 p = carrier->transform().localPosition();
        // Back by the length of the whole strip, 5 * 180 = 900 units with the default width. The
        // strip's own state is not changed, so the next CopyStrip places the carrier from that
        // state again.
        p.x -= 5 * width;
        carrier->transform().SetLocalPosition(p);
    }
    if (UIBonusPIg* pig = arrPlg[index].get()) {
        pig->SetSkeletonDataAsset(GetPigAsset(kind));
        pig->Idle();
    }
}

// The strip's state onto the carriers and figures: positions, visibility, a new kind (its skeleton
// and Idle) and an arrival (Selected).
void UIBonusTrek::CopyStrip() {
    const auto& figures = reels_.figures();
    for (int k = 0; k < kFigures; ++k) {
        const BonusTrekReels::Figure& f = figures[k];
        if (GameObject* carrier = arrTran[k].get()) {
            Vector3 p = carrier->transform().localPosition();
            p.x = f.x;
            carrier->transform().SetLocalPosition(p);
            carrier->SetActive(f.shown);
        }
        UIBonusPIg* pig = arrPlg[k].get();
        // The skeleton is replaced just on a change of kind; doing it on every frame would rebuild
        // the view and start its animation over each time.
        if (f.kind != shownKinds_[k]) {
            shownKinds_[k] = f.kind;
            if (pig) {
                pig->SetSkeletonDataAsset(GetPigAsset(f.kind));
                pig->Idle();
            }
        }
        // Fires once, on the frame where the figure goes from not selected to selected.
        if (f.selected && !shownSelected_[k] && pig) pig->Selected();
        shownSelected_[k] = f.selected;
    }
}

void UIBonusTrek::RefreshData() {
    for (int k = 0; k < kFigures; ++k) {
        if (GameObject* carrier = arrTran[k].get()) {
            carrier->transform().SetLocalPosition({reels_.StripX(k), carrier->transform().localPosition().y, 0});
            carrier->SetActive(true);
        }
        // The last reward left the middle figures shrunk, so each figure gets its running size
        // back before a new run.
        if (UIBonusPIg* pig = arrPlg[k].get()) pig->transform().SetLocalScale(plgScale);
    }
    SetShown(rewardPanel, false);
}

void UIBonusTrek::Init(BonusMode type) {
    bonusType = type;
    reels_ = BonusTrekReels(Settings());
    reels_.Init();
    for (int k = 0; k < kFigures; ++k) {
        // Noting the kinds here, along with setting the skeletons, keeps the CopyStrip below from
        // rebuilding each figure a second time.
        shownKinds_[k] = reels_.figures()[k].kind;
        shownSelected_[k] = false;
        if (UIBonusPIg* pig = arrPlg[k].get()) {
            pig->SetSkeletonDataAsset(GetPigAsset(shownKinds_[k]));
            pig->transform().SetLocalScale(plgScale);
            pig->gameObject().SetActive(true);
            pig->Idle();
        }
    }
    CopyStrip();
    SetShown(rewardPanel, false);
    // An opening still under way is stopped first, or two routines would step the same strip and
    // double its pace.
    StopRoutine(coOpenPlg);
    coOpenPlg = StartRoutine(OpenProcess());
}

Routine UIBonusTrek::OpenProcess() {
    while (reels_.phase() == BonusTrekReels::Phase::Opening) {
        // Waits before the first step because Init has already drawn the starting state.
        co_await NextFrame();
        reels_.Step(clock().smoothDeltaTime());
        CopyStrip();
    }
    coOpenPlg = {};
}

void UIBonusTrek::Run(int grade, std::string shown, Action onFinish) {
    // The engine's random source, so that a seeded run repeats.
    std::mt19937 pick(static_cast<std::uint32_t>(Random::Range(0, INT_MAX)));
    const std::optional<PLG_GRADE> combination = PickBonusTrekCombination(grade, pick);
    if (!combination) {
        Log::Error("UIBonusTrek : no combination of grade " + std::to_string(grade));
        // Leaves before anything has changed, and onFinish is not called, so a caller can't wait
        // on it for a grade without a combination.
        return;
    }
    RefreshData();
    rewards = shown;
    rewardGrade = grade;
    determined = combination;
    std::vector<DailyBonusData> rows;
    if (ResourceManager* resources = ResourceManager::instance)
        for (const auto& row : resources->GetDailyBonusDatas(static_cast<int>(bonusType))) rows.push_back(*row);
    const std::vector<RewardData> parsed = UtilReward::GetParser(BonusTrekShownReward(rows, grade, shown));
    // The panel has room for one reward, so just the first is shown. If nothing could be parsed,
    // the icon and amount stay as they were.
    if (!parsed.empty()) {
        if (Image* icon = imgIcon.get()) icon->sprite = parsed.front().icon;
        LobbyLayout::SetText(textAmount, std::to_string(parsed.front().amount));
    }
    for (const auto& pig : arrPlg)
        if (UIBonusPIg* p = pig.get()) p->Idle();
    // The opening may still be going on; from here RunProcess alone steps the strip.
    StopRoutine(coOpenPlg);
    coOpenPlg = {};
    SetShown(fxSpin, true);
    reels_.Run(*combination, static_cast<std::uint32_t>(Random::Range(0, INT_MAX)));
    StartRoutine("RunProcess", [this, onFinish = std::move(onFinish)] { return RunProcess(onFinish); });
}

// The callback is taken by value so that the coroutine owns it across its waits. With the default
// times the reward starts 0.5 seconds after the stop and the callback comes 0.5 seconds later,
// when the 0.2-second move into the panel is over.
Routine UIBonusTrek::RunProcess(Action onFinish) {
    LobbyLinks::PlaySound("Out_slot_rolling");
    while (reels_.phase() != BonusTrekReels::Phase::Stopped) {
        reels_.Step(clock().smoothDeltaTime());
        CopyStrip();
        co_await NextFrame();
    }
    co_await WaitForSeconds(delayShowReward);
    ShowReward();
    co_await WaitForSeconds(delayShowRewardPopup);
    if (onFinish) onFinish();
}

void UIBonusTrek::ShowReward() {
    SetShown(rewardPanel, false);
    StartRoutine("RewardProcess", [this] { return RewardProcess(); });
}

Routine UIBonusTrek::RewardProcess() {
    SetShown(rewardPanel, true);
    // Carriers 1 to 3 hold the result; 0 and 4 are not moved. The starting places are read once,
    // so that each frame blends from the same point.
    std::array<Vector3, 3> from{};
    for (int i = 0; i < 3; ++i)
        if (GameObject* carrier = arrTran[i + 1].get()) from[i] = carrier->transform().localPosition();
    for (float elapsed = 0;; elapsed += clock().deltaTime()) {
        // A move time of zero or less counts as finished at once, which also avoids dividing by
        // zero.
        const float t = std::clamp(rewardPlgMoveTime > 0 ? elapsed / rewardPlgMoveTime : 1.0f, 0.0f, 1.0f);
        // Fast at first and slowing to the end: half the time covers 1 - 0.25 = 0.75 of the way.
        const float u = 1 - (1 - t) * (1 - t);
        for (int i = 0; i < 3; ++i) {
            if (GameObject* carrier = arrTran[i + 1].get()) carrier->transform().SetLocalPosition(Lerp(from[i], arrPlgRewardPos[i], u));
            if (UIBonusPIg* pig = arrPlg[i + 1].get()) pig->transform().SetLocalScale(Lerp(plgScale, plgRewardScale, u));
        }
        // Tested after the figures are placed, so the last pass has t = 1 and leaves them exactly
        // at their reward places.
        if (elapsed >= rewardPlgMoveTime) break;
        co_await NextFrame();
    }
    if (const std::string sound = BonusTrekRewardSound(rewardGrade); !sound.empty()) LobbyLinks::PlaySound(sound);
}

UIBonusTrek* UIBonusTrek::Create(GameObject& parent, const char* name, Vector2 at) {
    GameObject* root = LobbyLayout::Object(parent, name, at, {900, 260});
    LobbyLayout::Picture(*root, "imgWindow", {0, 0}, {900, 240}, LobbyLayout::kInset);
    GameObject* fx = &LobbyLayout::Picture(*root, "fxSpin", {0, 0}, {900, 250}, {1, 0.9f, 0.4f, 0.25f})->gameObject();
    auto* trek = root->AddComponent<UIBonusTrek>();
    trek->fxSpin = fx;
    for (int k = 0; k < kFigures; ++k) {
        const std::string carrierName = "trmPlg" + std::to_string(k);
        GameObject* carrier = LobbyLayout::Object(*root, carrierName.c_str(), {trek->reels_.StripX(k), 0}, {1, 1});
        trek->arrTran[k] = carrier;
        // The figure is built at 800 units and scaled by 0.2 to 160, which fits the 180-unit
        // spacing of the strip.
        UIBonusPIg* pig = UIBonusPIg::Create(*carrier, "uiPlg", {800, 800});
        pig->transform().SetLocalScale(trek->plgScale);
        trek->arrPlg[k] = pig;
    }
    GameObject* panel = &LobbyLayout::Picture(*root, "rewardPanel", {0, -160}, {460, 90}, LobbyLayout::kCard)->gameObject();
    trek->imgIcon = LobbyLayout::Picture(*panel, "imgIcon", {120, 0}, {64, 64}, Color::white(), false);
    trek->textAmount = LobbyLayout::Text(*panel, "textAmount", {190, 0}, {120, 60}, 30);
    trek->rewardPanel = panel;
    panel->SetActive(false);
    fx->SetActive(false);
    return trek;
}

}  // namespace Brindle
