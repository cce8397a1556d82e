/*
 * Runs the developer test scenes: a check of text widths, replays of cube and block effects, an
 * animator switch and ready-made popup lists. The text check loads a table, picks one language
 * column and measures its texts through a label, letting a frame pass for each. The cube replay is
 * a routine that polls two pairs of timers frame by frame, with flags that let each stage fire
 * once per run.
 */
#include "devtools/TestScenes.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "base/Utf8.h"
#include "board/FieldObjects.h"
#include "board/SmallBoardVisuals.h"
#include "net/web/records/WebRecords.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "ui/SystemPopupManager.h"

namespace Brindle {

using namespace Platform;

namespace {

// The search resumes at the place of the erased mark, so neighbouring marks go as well. A mark
// must not be empty: find would return the same position without end.
std::string RemoveAll(std::string text, std::initializer_list<std::string_view> marks) {
    for (std::string_view mark : marks)
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) text.erase(at, mark.size());
    return text;
}

// Counts UTF-16 units, or bytes when Utf16Length gives no value.
std::size_t CharacterCount(std::string_view text) { return Base::Utf16Length(text).value_or(text.size()); }

}  // namespace

// ---- Test_ChineseText ----

std::string Test_ChineseText::RemovePunctuation(std::string_view text) {
    // LoadTextData applies this to the raw JSON; none of these marks is JSON syntax, so the
    // table's structure survives.
    return RemoveAll(std::string(text), {"，", "！", "？", "。", "～", "~"});
}

std::string Test_ChineseText::StripForMeasure(std::string_view text) {
    return RemoveAll(std::string(text), {" ", "\n", ".", "’", "-", "‘", "：", "＝", "、", "!", "(", ")", "[", "]"});
}

// The bytes of a multi-byte UTF-8 character are all 0x80 or above, so Chinese text cannot match by
// accident.
bool Test_ChineseText::CheckEnglishNumber(std::string_view text) {
    for (unsigned char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return false;
}

std::map<std::string, std::vector<std::pair<std::string, std::string>>> Test_ChineseText::LoadData(std::string_view json) {
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> out;
    // The ordered type keeps the rows in file order, which decides the winner among repeated ids.
    // Bad JSON yields a discarded value instead of an exception, and the object test below turns
    // it away.
    const auto table = nlohmann::ordered_json::parse(json, nullptr, false);
    if (!table.is_object()) return out;
    const auto names = table.find("name");
    if (names == table.end() || !names->is_array()) return out;
    // The column count serves as "not found", since no valid index reaches it.
    std::size_t idColumn = names->size();
    for (std::size_t i = 0; i < names->size(); ++i)
        if ((*names)[i].is_string() && (*names)[i].get_ref<const std::string&>() == "ID") idColumn = i;
    if (idColumn == names->size()) return out;
    std::map<std::string, std::set<std::string>> seen;
    for (const auto& [key, row] : table.items()) {
        if (key == "name" || !row.is_array() || row.size() <= idColumn || !row[idColumn].is_string()) continue;
        const std::string& id = row[idColumn].get_ref<const std::string&>();
        for (std::size_t i = 0; i < names->size() && i < row.size(); ++i) {
            if (i == idColumn || !(*names)[i].is_string() || !row[i].is_string()) continue;
            const std::string& column = (*names)[i].get_ref<const std::string&>();
            // Ids are tracked per column, so a later row with the same id can still supply a
            // column that the earlier row left without a string.
            if (seen[column].insert(id).second) out[column].emplace_back(id, row[i].get<std::string>());
        }
    }
    return out;
}

void Test_ChineseText::LoadTextData() {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("Test_ChineseText : no text table at " + path);
    } else {
        std::ostringstream text;
        text << file.rdbuf();
        textDatas_lang = LoadData(RemovePunctuation(text.str()));
    }
    StartRoutine("TestPocress", [this] { return TestPocress(); });
}

Routine Test_ChineseText::TestPocress() {
    co_await NextFrame();
    // The "cs" column is preferred and "ct" is the fallback; with neither, the routine ends
    // without logging a report.
    const auto column = textDatas_lang.count("cs") ? textDatas_lang.find("cs") : textDatas_lang.find("ct");
    if (column == textDatas_lang.end()) co_return;
    // A copy, because LoadTextData can replace the map while this routine is suspended.
    const auto texts = column->second;
    for (const auto& [id, text] : texts) {
        if (CheckEnglishNumber(text)) continue;
        const std::string shown = StripForMeasure(text);
        Label* label = testText.get();
        if (!label) co_return;
        label->text = "<font-weight=500>" + shown + "</font-weight>";
        co_await NextFrame();
        const std::size_t length = CharacterCount(shown);
        const auto& measure = measureWidth ? measureWidth : windowWidth;
        const int width = static_cast<int>(measure ? measure(*label) : 15.0f * static_cast<float>(length));
        // Both sides are whole numbers: four characters expect 60, so a measured 60.9 passes and
        // 59.9 is reported.
        if (width != static_cast<int>(15 * length)) {
            if (infoKeyText) infoKeyText->text += id + "\n";
            if (infoValuetext) infoValuetext->text += shown + "\n";
            report += text + "\n";
        }
        if (id == "UI_BATTLE_BUY_ENERGY") Log::Info(std::to_string(width) + " - " + std::to_string(length) + "    " + shown);
    }
    Log::Info(report);
}

// ---- Test_Cube ----

void Test_Cube::Update() {
    if (Input::Get().GetKeyDown('b')) CubeExplosion();
}

// Clearing both flags lets the explosion and trail stages fire again on a replay.
void Test_Cube::CubeExplosion() {
    isExplosed = false;
    isTrailed = false;
    if (auto* a = aniCube.get()) a->SetTrigger("ACTIVE");
    StartRoutine("CubeProcess", [this] { return CubeProcess(); });
}

// Explosion and trail run side by side, each with a delay timer and then a duration timer. With
// the default values the trail starts at 0.2 s and the explosion at 0.5 s, and both end at about 1
// s. The blocks then vanish for half a second.
Routine Test_Cube::CubeProcess() {
    exploTimer1_.StartTime(start_Fx_Cube_Explo_01, 0, 0, false);
    trailTimer1_.StartTime(start_Fx_CubeTrailLight, 0, 0, false);
    // The second timers run only once their first one has ended.
    bool explo2Started = false, trail2Started = false;
    for (;;) {
        if (!isExplosed && exploTimer1_.IsEndTime()) {
            isExplosed = true;
            const float sec = end_Fx_Cube_Explo_01 - start_Fx_Cube_Explo_01;
            exploTimer2_.StartTime(sec, 0, 0, false);
            explo2Started = true;
            if (auto* e = effCube.get()) e->StartEffect(sec);
        }
        if (!isTrailed && trailTimer1_.IsEndTime()) {
            isTrailed = true;
            const float sec = end_Fx_CubeTrailLight - start_Fx_CubeTrailLight;
            trailTimer2_.StartTime(sec, 0, 0, false);
            trail2Started = true;
            // Lines and blocks pair up by index; extras in the longer list are left alone.
            for (std::size_t i = 0; i < effCubeLines.size() && i < blocks.size(); ++i) {
                CubeLineEffect* line = effCubeLines[i].get();
                if (!line) continue;
                const Vector3 from = line->transform().position();
                line->StartEffect(from.x, from.y, blocks[i].get(), BrindleCore::BoardBlockData::BLOCK_COLOR::RED, sec);
            }
        }
        // The second timers are members and may still hold the state of an earlier replay, so
        // their end counts only after this run has started them.
        if (explo2Started && trail2Started && exploTimer1_.IsEndTime() && exploTimer2_.IsEndTime() && trailTimer1_.IsEndTime() &&
            trailTimer2_.IsEndTime() && isExplosed && isTrailed) {
            for (auto& b : blocks)
                if (b) b->SetActive(false);
            for (auto& e : effBlocks)
                if (e) e->StartEffect(1);
            co_await WaitForSeconds(0.5f);
            for (auto& b : blocks)
                if (b) b->SetActive(true);
            co_await NextFrame();
            co_return;
        }
        co_await NextFrame();
    }
}

// ---- Test_Spines_Scene, Test_BointText ----

void Test_Spines_Scene::Update() {
    const Input& input = Input::Get();
    // Both keys are checked in this order, so if A and S go down in the same frame, the animators
    // end with false.
    for (bool selected : {true, false}) {
        if (!input.GetKeyDown(selected ? 'a' : 's')) continue;
        for (auto& a : anis)
            if (a) a->SetBool("SELECTED", selected);
    }
}

void Test_BointText::OnClickButton() {
    for (auto& e : arr)
        if (e) e->StartEffect(1);
}

// ---- SystemPopupTests ----

namespace {
P_Popup TextPopup(std::string title, std::string text) {
    P_Popup p;
    p.type = "TXT";
    p.title = std::move(title);
    p.text = std::move(text);
    p.button = "OK";
    p.close = "close";
    return p;
}
}  // namespace

void SystemPopupTests::TestPopup1(SystemPopupManager& manager) { manager.ParsePopupData(std::vector<P_Popup>{TextPopup("tt111", "text111")}); }

// Differs from TestPopup1 in the title alone; the text is the same.
void SystemPopupTests::TestPopup2(SystemPopupManager& manager) { manager.ParsePopupData(std::vector<P_Popup>{TextPopup("tt222", "text111")}); }

// Passes five popups in one call. The first equals TestPopup1's entry, and two titles are Korean
// and Japanese, which also exercises non-Latin text.
void SystemPopupTests::TestPopup3(SystemPopupManager& manager) {
    manager.ParsePopupData(std::vector<P_Popup>{TextPopup("tt111", "text111"), TextPopup("계정 복구 여부를 확인 중입니다. OK", "text2222"),
                                                TextPopup("アカウントの復旧可否を確認中です。OK", "text3333"), TextPopup("44444", "text4444"),
                                                TextPopup("55555555", "text5555")});
}

}  // namespace Brindle
