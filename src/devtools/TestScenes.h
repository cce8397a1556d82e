#pragma once
// The scripts of the developer test scenes and the test fillings of the server-popup queue. No
// player screen leads to any of them; the keys need a hardware keyboard.
//
//   Test_ChineseText: measures the Chinese texts of a text table with the window's fonts and reports
//                     those that do not come out at 15 units a character.
//   Test_Cube:        B replays the colour cube's explosion, trails and block effects.
//   Test_Spines_Scene: A and S set and clear "SELECTED" on its animators.
//   Test_BointText:   its button starts every effect for 1 s.
//   Test_GamePlay:    holds game-mode test settings that nothing reads.
//   SystemPopupTests: three fillings of the server-popup queue.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/render/Animator.h"
#include "platform/ui/Widgets.h"
#include "data/Timer.h"

namespace Brindle {

class CubeLineEffect;
class FieldEffectObject;
class SystemPopupManager;

class Test_ChineseText : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Label> testText, infoKeyText, infoValuetext;
    std::string path;
    // Column name (other than "ID") -> the column's (text id, text) pairs in file order.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> textDatas_lang;
    // The label's laid-out width; unset, windowWidth.
    std::function<float(const Platform::Label&)> measureWidth;
    // The width the window's real fonts give the label, set by the window client; unset (no window),
    // 15 units a character (nothing is reported).
    inline static std::function<float(const Platform::Label&)> windowWidth;
    std::string report;

    void Start() override { LoadTextData(); }
    void LoadTextData();
    // A text table: {"name": [columns with "ID"], "<key>": [the row's texts by column], ...}; for a
    // repeated id the first text wins. Bad JSON gives an empty map.
    static std::map<std::string, std::vector<std::pair<std::string, std::string>>> LoadData(std::string_view json);
    static bool CheckEnglishNumber(std::string_view text);
    // The text without the full-width punctuation removed before parsing.
    static std::string RemovePunctuation(std::string_view text);
    // The text without the blanks and marks that are not measured.
    static std::string StripForMeasure(std::string_view text);

private:
    Platform::Routine TestPocress();
};

class Test_Cube : public Platform::Behaviour {
public:
    std::vector<Platform::Ref<Platform::GameObject>> blocks;
    std::vector<Platform::Ref<FieldEffectObject>> effBlocks;
    Platform::Ref<Platform::Animator> aniCube;
    Platform::Ref<FieldEffectObject> effCube;
    std::vector<Platform::Ref<CubeLineEffect>> effCubeLines;
    float start_Fx_Cube_Explo_01 = 0.5f, end_Fx_Cube_Explo_01 = 1;
    float start_Fx_CubeTrailLight = 0.2f, end_Fx_CubeTrailLight = 1;
    bool isExplosed = false, isTrailed = false;

    void Update() override;
    void CubeExplosion();

private:
    Platform::Routine CubeProcess();
    Timer exploTimer1_, exploTimer2_, trailTimer1_, trailTimer2_;
};

class Test_Spines_Scene : public Platform::Behaviour {
public:
    std::vector<Platform::Ref<Platform::Animator>> anis;
    void Update() override;
};

class Test_BointText : public Platform::Behaviour {
public:
    std::vector<Platform::Ref<FieldEffectObject>> arr;
    void OnClickButton();
};

class Test_GamePlay : public Platform::Behaviour {
public:
    std::string nextMaps;
    int mRound = 4, mMove = 2, mBlockCount_p = 5;
    std::string useBooster_p, booster_charge, special_block, score_multiple, gimmick_block;
    std::string gimmick_block_Attr;
    std::string gimmick_device;
    std::string gimmick_device_Attr;
    std::string block_overlab = "30,30,30,30";
    std::string RED_N_BLUE_Attr = "10", TREASURE_BOX_Attr = "5,3", BONUS_POINT_Attr = "5,7,2", SPECIAL_Attr = "10,25,25,25,25",
                FROZEN_Attr = "22,25,25,25,25", BONUS_SPOT_Attr = "3,2,2,3,4,2,3,6", MINE_Attr = "2,2,2,6,6";
    std::string selectGameModeID;
    void TestSend() {}
};

struct SystemPopupTests {
    static void TestPopup1(SystemPopupManager& manager);
    static void TestPopup2(SystemPopupManager& manager);
    static void TestPopup3(SystemPopupManager& manager);
};

}  // namespace Brindle
