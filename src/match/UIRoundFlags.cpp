/*
 * Builds a row of round flags and moves it through a match. SetLastRound chooses how many flags
 * show and centres them, SetRound puts the whole row straight into the state of one round, and
 * NextRound steps forward with a short delay. Rounds count from 1 and the flag vectors from 0, so
 * the current flag is nowRound - 1. The delayed step is held in nextRoundProcess_, which SetRound
 * and CloseAll stop so that it can't change the row after them.
 */
#include "match/UIRoundFlags.h"

#include <string>

#include "platform/engine/Log.h"

namespace Brindle {

using Platform::Color;
using Platform::GameObject;

namespace {
// The names must match those passed to PlayIconAnimation.
constexpr const char* kIconAnimations = R"({"animations": {"open": 0.5, "stop": 0.5, "close": 0.5}, "skins": ["default"]})";
}  // namespace

// A null icon is skipped, so callers pass their references on unchecked.
void PlayIconAnimation(Platform::SkeletonGraphic* icon, const char* animation) {
    if (icon) icon->state.SetAnimation(0, animation, false);
}

UIRoundFlags* UIRoundFlags::Create(GameObject& parent, const char* name) {
    // Parsed on the first call and shared by every row built later.
    static const auto iconData = Platform::SkeletonData::Parse("UIRoundFlag", kIconAnimations);
    GameObject* root = parent.AddChild(name);
    auto* flags = root->AddComponent<UIRoundFlags>();
    flags->objFour = root->AddChild("objFour");
    flags->objFive = root->AddChild("objFive");
    // Both vectors grow together, so one index means the same flag in each. The Image on the flag
    // holds the tint that FlagColor reads.
    for (int i = 0; i < FLAG_COUNT; ++i) {
        GameObject* flag = flags->objFive->AddChild("flag_" + std::to_string(i));
        flag->AddComponent<Platform::Image>();
        auto* skeleton = flag->AddComponent<Platform::SkeletonGraphic>();
        skeleton->skeletonDataAsset = iconData;
        flags->skelRound5.push_back(skeleton);
        auto* effect = flag->AddChild("eff")->AddComponent<UIEffect>();
        effect->Init();
        flags->effRound5.push_back(effect);
    }
    flags->objFour->SetActive(false);
    return flags;
}

Color UIRoundFlags::FlagColor(int index) const {
    if (index < 0 || index >= static_cast<int>(skelRound5.size()) || !skelRound5[index]) return Color::white();
    auto* tint = skelRound5[index]->gameObject().GetComponent<Platform::Image>();
    return tint ? tint->color : Color::white();
}

void UIRoundFlags::SetFlagColor(int index, Color color) {
    // Ignoring a bad index lets callers pass nowRound - 1 or nowRound - 2 without a check: in
    // round 1 the previous flag is -1.
    if (index < 0 || index >= static_cast<int>(skelRound5.size()) || !skelRound5[index]) return;
    if (auto* tint = skelRound5[index]->gameObject().GetComponent<Platform::Image>()) tint->color = color;
}

// Rows shorter than five are made by hiding the later flags of objFive.
void UIRoundFlags::SetLastRound(int n) {
    lastRound = n;
    if (objFour) objFour->SetActive(false);
    if (objFive) objFive->SetActive(true);
    for (int i = 0; i < static_cast<int>(skelRound5.size()); ++i) {
        if (!skelRound5[i]) continue;
        GameObject& flag = skelRound5[i]->gameObject();
        flag.SetActive(i < n);
        // Flags stand 52 apart, centred on 0: four lie at -78, -26, 26 and 78, five run from -104
        // to 104.
        if (i < n) flag.transform().SetLocalPosition({52.0f * i - 26.0f * (n - 1), 0, 0});
    }
}

// With r = 3, flags 0 and 1 are stopped and grey, flag 2 opens in white, and flags 3 and 4 are
// closed. With r = 0 all are closed.
void UIRoundFlags::SetRound(int r) {
    StopRoutine(nextRoundProcess_);
    nowRound = r;
    for (int i = 0; i < static_cast<int>(skelRound5.size()); ++i) {
        UIEffect* effect = i < static_cast<int>(effRound5.size()) ? effRound5[i].get() : nullptr;
        if (i == r - 1) {
            PlayIconAnimation(skelRound5[i].get(), "open");
            if (effect) effect->StartEffect();
            SetFlagColor(i, Color::white());
        } else if (i < r - 1) {
            PlayIconAnimation(skelRound5[i].get(), "stop");
            if (effect) effect->StartEffect();
            SetFlagColor(i, disableColor);
        } else {
            PlayIconAnimation(skelRound5[i].get(), "close");
            if (effect) effect->StopEffect();
            SetFlagColor(i, Color::white());
        }
    }
}

int UIRoundFlags::NextRound() {
    // Steps no further than round 4 and returns the unchanged number beyond that; UITurnChange
    // compares the result with its round and calls SetRound when they differ.
    if (nowRound > 3) return nowRound;
    nowRound += 1;
    StopRoutine(nextRoundProcess_);
    // nowRound has already moved on, while the flags follow 0.1 s later.
    nextRoundProcess_ = StartRoutine(NextRoundProcess());
    return nowRound;
}

Platform::Routine UIRoundFlags::NextRoundProcess() {
    co_await Platform::WaitForSeconds(0.1f);
    // nowRound is read after the wait. At 3 it opens flag 2 and then greys flag 1, the round just
    // passed.
    const int now = nowRound - 1;
    if (now >= 0 && now < static_cast<int>(skelRound5.size())) {
        PlayIconAnimation(skelRound5[now].get(), "open");
        if (now < static_cast<int>(effRound5.size()) && effRound5[now]) effRound5[now]->StartEffect();
    }
    SetFlagColor(nowRound - 2, disableColor);
}

// Tints and nowRound stay as they were.
void UIRoundFlags::CloseAll() {
    StopRoutine(nextRoundProcess_);
    for (int i = 0; i < static_cast<int>(skelRound5.size()); ++i) {
        PlayIconAnimation(skelRound5[i].get(), "close");
        if (i < static_cast<int>(effRound5.size()) && effRound5[i]) effRound5[i]->StopEffect();
    }
}

// Greys the current flag ahead of NextRound, so a finished round looks passed before the next one
// opens.
void UIRoundFlags::DisableNowFlag() { SetFlagColor(nowRound - 1, disableColor); }

}  // namespace Brindle
