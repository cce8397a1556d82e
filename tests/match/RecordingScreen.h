#pragma once
// An in-game display that records what the match asks of it, as one line per call.
#include <algorithm>
#include <string>
#include <vector>

#include "match/InGameScreen.h"

namespace Brindle::Testing {

class RecordingScreen : public InGameScreen {
public:
    std::vector<std::string> log;
    std::vector<std::string> sounds;

    void Note(std::string line) { log.push_back(std::move(line)); }
    static std::string N(int v) { return std::to_string(v); }

    void Init() override { Note("Init"); }
    void StopAllUIs_BeforeEndGame() override { Note("StopAllUIs"); }
    void SetTurn(int turn, bool) override { Note("SetTurn " + N(turn)); }
    void SetRound(int round) override { Note("SetRound " + N(round)); }
    void SetUseMove(int turn, int left, bool) override { Note("UseMove " + N(turn) + " " + N(left)); }
    void SetBooster(int side, int energy, bool, bool) override { Note("Booster " + N(side) + " " + N(energy)); }
    void SetBoosterMax(int side, int size) override { Note("BoosterMax " + N(side) + " " + N(size)); }
    void SetBoosterMaxIncDec(int side, int from, int to) override { Note("BoosterMaxIncDec " + N(side) + " " + N(from) + " " + N(to)); }
    void UseMyBooster_Motion() override { Note("UseMyBooster_Motion"); }
    void SetUseSkill(int slot, int turn) override { Note("UseSkill " + N(slot) + " " + N(turn)); }
    void ShowSkillInfo(int slot, int turn) override { Note("ShowSkillInfo " + N(slot) + " " + N(turn)); }
    void ShowToast(const std::string& text) override { Note("Toast " + text); }
    void StartEmotion(int side, const std::string& name) override { Note("Emotion " + N(side) + " " + name); }
    void ShowGameResult(GameResult r) override { Note("Result " + N(static_cast<int>(r))); }
    void ShowTimeUp() override { Note("TimeUp"); }
    void PlaySound(const std::string& name) override {
        sounds.push_back(name);
        if (name == "Ingame_ending") Note("Sound " + name);
    }
    void PlayBgm(const std::string& name) override { sounds.push_back("bgm " + name); }
    void StopBgm(bool immediate) override { Note(immediate ? "StopBgmNow" : "StopBgm"); }

    int Count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
    std::vector<std::string> Only(const std::vector<std::string>& prefixes) const {
        std::vector<std::string> out;
        for (const auto& l : log)
            for (const auto& p : prefixes)
                if (l.rfind(p, 0) == 0) {
                    out.push_back(l);
                    break;
                }
        return out;
    }
};

}  // namespace Brindle::Testing
