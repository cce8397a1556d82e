/*
 * Plays the reward flight after a match and hands the player back to the lobby. Create builds the
 * layer, wires its hooks and lets Prepare clone the icon pools; StartGetting then stores the
 * result and runs GotoLobyProcess. That routine launches one CurveMovingProcess per icon, closes
 * the match, refreshes the lobby and picks one ending, and Hide puts the used icons back for the
 * next run. The counts, start positions and icon lists are shared between these steps, so they
 * must not change while a flight is under way.
 */
#include "app/UIGetMoney.h"

#include <algorithm>
#include <cmath>

#include "app/Lobby.h"
#include "data/AudioManager.h"
#include "data/GameData.h"
#include "data/MathDatas.h"
#include "data/Timer.h"
#include "lobby/UILobby.h"
#include "match/GamePlay.h"
#include "match/UIGameLooks.h"
#include "net/web/WebServer.h"
#include "platform/engine/Random.h"
#include "ui/RewardPopupLayout.h"

namespace Brindle {

using Platform::Color;
using Platform::GameObject;
using Platform::Vector3;

namespace {
constexpr int ORDER = 70;  // over the lobby, under the dialogs
constexpr Color TROPHY{1, 0.78f, 0.22f, 1}, GOLD{1, 0.9f, 0.35f, 1};
// The templates stand where the result screen shows the player's trophy and gold figures.
constexpr Platform::Vector2 kTrophyStart{-215, 20}, kGoldStart{-215, -50};

// Gives no value when the image is gone; GotoLobyProcess then launches no icons of that kind and
// carries on with the rest.
std::optional<Vector3> WorldOf(const Platform::Ref<Platform::Image>& image) {
    if (const Platform::Image* i = image.get()) return i->transform().position();
    return std::nullopt;
}
}  // namespace

UIGetMoney* UIGetMoney::Create(GameObject& parent) {
    GameObject* root = parent.AddChild("UIGetMoney");
    root->AddComponent<Platform::RectTransform>()->SetStretch();
    auto* canvas = root->AddComponent<Platform::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = ORDER;
    auto* flyIn = root->AddComponent<UIGetMoney>();
    GameObject* blocker = root->AddChild("graphicRaycaster");
    blocker->AddComponent<Platform::RectTransform>()->SetStretch();
    flyIn->graphicRaycaster = blocker->AddComponent<Platform::Image>();
    flyIn->graphicRaycaster->color = Color::clear();
    flyIn->graphicRaycaster->raycastTarget = false;
    flyIn->objTrophy = &UIGameLooks::AddPanel(*root, "objTrophy", {44, 44}, TROPHY, kTrophyStart)->gameObject();
    flyIn->objGold = &UIGameLooks::AddPanel(*root, "objGold", {40, 40}, GOLD, kGoldStart)->gameObject();
    // Turned by 45 degrees the gold square stands as a diamond; Prepare copies the angle to each
    // clone.
    flyIn->objGold->transform().SetLocalEulerAngles({0, 0, 45});

    auto& s = flyIn->services;
    s.gameClose = [] {
        if (GamePlay* play = GamePlay::instance) play->GameClose();
    };
    s.initLobby = [] {
        if (Lobby* lobby = Lobby::instance) lobby->InitLobby(false);
    };
    // Looks the lobby up at each call instead of keeping a pointer, so the hooks follow whichever
    // lobby exists at that moment. The hooks below hold it by value, since they outlive Create.
    auto screen = [] { return Lobby::instance ? Lobby::instance->uiLobby.get() : nullptr; };
    s.trophyTarget = [screen]() -> std::optional<Vector3> {
        if (UILobby* l = screen()) return WorldOf(l->imgTopTrophy);
        return std::nullopt;
    };
    s.goldTarget = [screen]() -> std::optional<Vector3> {
        if (UILobby* l = screen()) return WorldOf(l->imgTopGold);
        return std::nullopt;
    };
    s.startTrophyBounce = [screen] {
        if (UILobby* l = screen()) l->StartTrophyBounce();
    };
    s.startGoldBounce = [screen] {
        if (UILobby* l = screen()) l->StartGoldBounce();
    };
    s.stopTrophyGoldBounce = [screen] {
        if (UILobby* l = screen()) l->StopTrophyGoldBounce();
    };
    s.sendRefreshData = [](std::function<void()> onComplete) {
        if (WebServer* web = WebServer::instance) web->SendRefreshData(std::move(onComplete));
    };
    s.isTodayLeagueRewardDue = [] { return GameData::GetTodayLeagueRewardDayOfWeek() >= 0; };
    s.playSound = [](const std::string& name) {
        if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(name);
    };
    // Needs both templates in place, because it reads their positions, sizes and colours.
    flyIn->Prepare();
    root->SetActive(false);
    return flyIn;
}

// Fills both icon pools once. While a template is missing it returns before setting prepared_, so
// a later call can still do the work.
void UIGetMoney::Prepare() {
    if (prepared_ || !objTrophy || !objGold) return;
    prepared_ = true;
    for (auto* kind : {&objTrophy, &objGold}) {
        GameObject& model = **kind;
        model.SetActive(false);
        // The loop walks over the addresses of the two members, so comparing the address tells
        // which pool and which start position belong to this template.
        auto& list = kind == &objTrophy ? trophies : golds;
        (kind == &objTrophy ? trophyStartPos : goldStartPos) = model.transform().position();
        const auto* rect = model.transform().rectTransform();
        const auto* image = model.GetComponent<Platform::Image>();
        // Counts what the list already holds, so the pool ends at MAX_ICONS and not at that many
        // more.
        while (list.size() < static_cast<std::size_t>(MAX_ICONS)) {
            GameObject* copy = model.parent()->AddChild(model.name() + " " + std::to_string(list.size()));
            auto* r = copy->AddComponent<Platform::RectTransform>();
            r->sizeDelta = rect ? rect->sizeDelta : Platform::Vector2{40, 40};
            copy->transform().SetLocalScale(model.transform().localScale());
            copy->transform().SetLocalEulerAngles(model.transform().localEulerAngles());
            auto* look = copy->AddComponent<Platform::Image>();
            look->sprite = image ? image->sprite : nullptr;
            look->color = image ? image->color : Color::white();
            // The icons let touches through; blocking them is left to graphicRaycaster alone,
            // which can then be switched off while icons are still flying.
            look->raycastTarget = false;
            copy->SetActive(false);
            list.push_back(copy);
        }
    }
}

// The figures are kept as members because Hide needs them later to know which icons were used.
void UIGetMoney::StartGetting(bool isWinner_p, int trophyNum_p, int goldNum_p) {
    isWinner = isWinner_p;
    trophyNum = trophyNum_p;
    goldNum = goldNum_p;
    gameObject().SetActive(true);
    if (graphicRaycaster) graphicRaycaster->raycastTarget = true;
    StartRoutine("GotoLobyProcess", [this] { return GotoLobyProcess(); });
}

void UIGetMoney::Hide() {
    struct Kind {
        std::vector<Platform::Ref<GameObject>>* icons;
        int count;
        Vector3 start;
    };
    for (const Kind& k : {Kind{&trophies, trophyNum, trophyStartPos}, Kind{&golds, goldNum, goldStartPos}}) {
        // A count of 45 resets 30 icons and a negative one resets none, matching the number that
        // GotoLobyProcess can launch.
        const int n = std::clamp(k.count, 0, MAX_ICONS);
        for (int i = 0; i < n && i < static_cast<int>(k.icons->size()); ++i) {
            GameObject* icon = (*k.icons)[static_cast<std::size_t>(i)].get();
            if (!icon) continue;
            icon->transform().SetPosition(k.start);
            // Undoes the swelling of the flight, which leaves an icon at a scale other than 1 when
            // it lands or is cut short.
            icon->transform().SetLocalScale({1, 1, 1});
            icon->SetActive(false);
        }
    }
    if (services.stopTrophyGoldBounce) services.stopTrophyGoldBounce();
    gameObject().SetActive(false);
}

void UIGetMoney::OnCompleteMilestone() {
    services.openMilestone();
}

void UIGetMoney::CloseMatchAndBringTheLobby() {
    if (services.gameClose) services.gameClose();
    if (services.initLobby) services.initLobby();
}

Platform::Routine UIGetMoney::HideNextFrameProcess() {
    co_await Platform::NextFrame();
    Hide();
}

// After a loss nothing flies: the match closes and the layer hides a frame later. After a win the
// icons start first and the match closes beneath them; the layer then ends with the milestone
// road, the daily league or a plain wait.
Platform::Routine UIGetMoney::GotoLobyProcess() {
    co_await Platform::NextFrame();
    if (!isWinner) {
        CloseMatchAndBringTheLobby();
        co_await Platform::NextFrame();
        Hide();
        co_return;
    }
    struct Kind {
        std::vector<Platform::Ref<GameObject>>* icons;
        int count;
        Vector3 start;
        std::function<std::optional<Vector3>()>* target;
        std::function<void()>* bounce;
    };
    // The pointers lead to members of this component, so they stay good for as long as the loop
    // needs them.
    for (const Kind& k : {Kind{&trophies, trophyNum, trophyStartPos, &services.trophyTarget, &services.startTrophyBounce},
                          Kind{&golds, goldNum, goldStartPos, &services.goldTarget, &services.startGoldBounce}}) {
        // The counter's position is read once, before launch; icons in the air do not follow a
        // counter that moves afterwards.
        const std::optional<Vector3> target = *k.target ? (*k.target)() : std::nullopt;
        if (!target) continue;
        for (int i = 0; i < k.count && i < MAX_ICONS && i < static_cast<int>(k.icons->size()); ++i)
            StartRoutine(CurveMovingProcess(k.start, *target, (*k.icons)[static_cast<std::size_t>(i)], *k.bounce));
    }
    if (services.playSound) services.playSound("Out_top_reward");
    // Shorter than the longest start delay of 0.9 s, so some icons may set off only after the
    // match has closed.
    co_await Platform::WaitForSeconds(WIN_WAIT_SEC);
    CloseMatchAndBringTheLobby();
    // The milestone comes first: when the league reward is due as well, this run opens only the
    // milestone. Touches stay blocked through this wait, unlike in the last branch.
    if (services.checkGradeUp()) {
        co_await Platform::WaitForSeconds(LOBBY_WAIT_SEC);
        // The milestone road opens from the refresh's completion, not right after the request.
        if (services.sendRefreshData) services.sendRefreshData(Bind([this] { OnCompleteMilestone(); }));
        co_await Platform::NextFrame();
        Hide();
    } else if (services.isTodayLeagueRewardDue && services.isTodayLeagueRewardDue()) {
        services.requestTodayLeague();
        co_await Platform::NextFrame();
        Hide();
    } else {
        // The lobby can be used while the last icons land.
        if (graphicRaycaster) graphicRaycaster->raycastTarget = false;
        // Together with the earlier 0.5 s this leaves 4 s from launch. An icon crossing 1280 units
        // needs at most 0.9 + 0.25 + 1.1 = 2.25 s, so it lands before Hide.
        co_await Platform::WaitForSeconds(LOBBY_WAIT_SEC);
        co_await Platform::NextFrame();
        Hide();
    }
}

// Moves one icon: a random delay, a short pull back away from the target, then an accelerating
// flight. The arguments are taken by value because the caller's loop variables are gone when the
// routine resumes.
Platform::Routine UIGetMoney::CurveMovingProcess(Vector3 start, Vector3 target, Platform::Ref<GameObject> icon,
                                                 std::function<void()> onArrival) {
    co_await Platform::WaitForSeconds(Platform::Random::Range(0.0f, MAX_DELAY_SEC));
    GameObject* view = icon.get();
    if (!view) co_return;
    const float dx = target.x - start.x, dy = target.y - start.y;
    // Flight time grows with distance: 640 canvas units are 5 camera units, which gives 0.55 s.
    const float flight = SECONDS_PER_UNIT * std::sqrt(dx * dx + dy * dy) / CANVAS_PER_CAMERA_UNIT;
    const float z = view->transform().position().z;
    view->transform().SetPosition({start.x, start.y, z});
    view->SetActive(true);
    // The largest sideways sway, between -256 and 256 canvas units, drawn per icon so that the
    // paths spread out.
    const float a = Platform::Random::Range(-2.0f, 2.0f) * CANVAS_PER_CAMERA_UNIT;
    const float r = Platform::Random::Range(0.0f, 0.2f);
    Timer sway, phase;
    // One timer spans both phases, so the sway runs on without a jump when the pull back turns
    // into the flight. Its half sine wave is zero at both ends.
    sway.StartTime(flight + WIND_UP_SEC, 1, 0, false);
    auto swayNow = [&] { return a * MathDatas::Sin(180 * sway.GetLinearValue()); };
    phase.StartTime(WIND_UP_SEC, 1, 0, false);
    while (!phase.IsEndTime()) {
        // The icon may be destroyed during any wait, so the reference is read again each frame;
        // the early exit also skips onArrival.
        if (!(view = icon.get())) co_return;
        const float p = phase.GetEaseOutValue(2);
        view->transform().SetPosition({start.x - 0.05f * dx * p + swayNow(), start.y - r * dy * p, z});
        co_await Platform::NextFrame();
    }
    phase.StartTime(flight, 1, 0, false);
    while (!phase.IsEndTime()) {
        if (!(view = icon.get())) co_return;
        const float q = phase.GetEaseInValue(2);
        // Starts where the pull back ended and finishes on the target. With dx = 400 the icon has
        // backed off 20 units and now covers 420, ending at start.x + 400; y works the same way
        // with r in place of 0.05.
        view->transform().SetPosition({start.x - 0.05f * dx + 1.05f * dx * q + swayNow(), start.y - r * dy + (1 + r) * dy * q, z});
        // The scale swells to 1.5 at 90 degrees and, since the sweep runs on to 190, dips to about
        // 0.91 at landing.
        const float s = 1 + 0.5f * MathDatas::Sin(190 * phase.GetEaseInValue(1));
        view->transform().SetLocalScale({s, s, s});
        co_await Platform::NextFrame();
    }
    if ((view = icon.get())) {
        // The last frame drawn in the loop can fall short of the end, so the exact target is set
        // here.
        view->transform().SetPosition({target.x, target.y, z});
        view->SetActive(false);
    }
    // Runs per icon, so the counter's bounce is started again with each landing.
    if (onArrival) onArrival();
}

}  // namespace Brindle
