/*
 * Turns display calls into short text lines that match tests can compare. The display overrides
 * run Base first and then append a name and the main arguments to log, so log lists calls in the
 * order they finished. The sound calls end here and do not reach Base: sound and music names go to
 * sounds in call order, while StopBgm writes to log. Tests read both lists directly or search log
 * by line prefix through Count and Only.
 */
#pragma once
// An in-game display that records what the match asks of it, as one line per call, and passes
// each call on to the display it stands on (by default the no-op one; InGameWidgets for a match
// on the real widgets).
#include <algorithm>
#include <string>
#include <vector>

#include "match/InGameScreen.h"

namespace Brindle::Testing {

template <class Base>
class RecordingScreenOn : public Base {
public:
    using Base::Base;
    std::vector<std::string> log;
    std::vector<std::string> sounds;

    void Note(std::string line) { log.push_back(std::move(line)); }
    static std::string N(int v) { return std::to_string(v); }

    void Init() override { Base::Init(), Note("Init"); }
    void StopAllUIs_BeforeEndGame() override { Base::StopAllUIs_BeforeEndGame(), Note("StopAllUIs"); }
    // The comma operator finishes the Base call before the line is logged, so a line logged from
    // inside Base comes first. The refresh flag is left out: SetTurn(1, true) and SetTurn(1,
    // false) both give "SetTurn 1".
    void SetTurn(int turn, bool refresh) override { Base::SetTurn(turn, refresh), Note("SetTurn " + N(turn)); }
    void SetRound(int round) override { Base::SetRound(round), Note("SetRound " + N(round)); }
    void SetUseMove(int turn, int left, bool refresh) override {
        Base::SetUseMove(turn, left, refresh), Note("UseMove " + N(turn) + " " + N(left));
    }
    void SetBooster(int side, int energy, bool animation, bool refresh) override {
        Base::SetBooster(side, energy, animation, refresh), Note("Booster " + N(side) + " " + N(energy));
    }
    void SetBoosterMax(int side, int size) override { Base::SetBoosterMax(side, size), Note("BoosterMax " + N(side) + " " + N(size)); }
    void SetBoosterMaxIncDec(int side, int from, int to) override {
        Base::SetBoosterMaxIncDec(side, from, to), Note("BoosterMaxIncDec " + N(side) + " " + N(from) + " " + N(to));
    }
    void UseMyBooster_Motion() override { Base::UseMyBooster_Motion(), Note("UseMyBooster_Motion"); }
    void SetUseSkill(int slot, int turn) override { Base::SetUseSkill(slot, turn), Note("UseSkill " + N(slot) + " " + N(turn)); }
    void ShowSkillInfo(int slot, int turn) override { Base::ShowSkillInfo(slot, turn), Note("ShowSkillInfo " + N(slot) + " " + N(turn)); }
    void ShowToast(const std::string& text) override { Base::ShowToast(text), Note("Toast " + text); }
    void StartEmotion(int side, const std::string& name) override { Base::StartEmotion(side, name), Note("Emotion " + N(side) + " " + name); }
    void StartChat(int side, const std::string& msg) override { Base::StartChat(side, msg), Note("Chat " + N(side) + " " + msg); }
    void OpenOptionMenu() override { Base::OpenOptionMenu(), Note("OpenOptionMenu"); }
    void OpenChat() override { Base::OpenChat(), Note("OpenChat"); }
    void ShowGameResult(GameResult r) override { Base::ShowGameResult(r), Note("Result " + N(static_cast<int>(r))); }
    void ShowTimeUp() override { Base::ShowTimeUp(), Note("TimeUp"); }
    void PlaySound(const std::string& name) override {
        sounds.push_back(name);
        // This one sound is put in log as well, so that its place among the display calls can be
        // checked; the two lists share no common order otherwise.
        if (name == "Ingame_ending") Note("Sound " + name);
    }
    void PlayBgm(const std::string& name) override { sounds.push_back("bgm " + name); }
    void StopBgm(bool immediate) override { Note(immediate ? "StopBgmNow" : "StopBgm"); }

    // Matches by prefix, not by whole line: "Booster" also counts the "BoosterMax" and
    // "BoosterMaxIncDec" lines, while "Booster " with the space counts energy lines alone. In the
    // same way "StopBgm" also counts "StopBgmNow".
    int Count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
    std::vector<std::string> Only(const std::vector<std::string>& prefixes) const {
        std::vector<std::string> out;
        for (const auto& l : log)
            for (const auto& p : prefixes)
                if (l.rfind(p, 0) == 0) {
                    out.push_back(l);
                    // Without this break a line matching two prefixes would be listed twice, as
                    // "BoosterMax 0 10" would for {"Booster", "BoosterMax"}.
                    break;
                }
        return out;
    }
};

using RecordingScreen = RecordingScreenOn<InGameScreen>;

}  // namespace Brindle::Testing
