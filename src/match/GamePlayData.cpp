/*
 * Fills, resets and reads the static record of who plays with what in the next match. Both setters
 * reduce the given code to the bare character id, store it with the costume suffix, and take
 * booster cost and skill pair from the data tables, with fallback skills that differ per side. The
 * state is static, so a value that a call does not write survives from the match before. A reset
 * belongs ahead of the setters, since it wipes what they stored.
 */
#include "match/GamePlayData.h"

#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "match/MatchTutorial.h"

namespace Brindle {

namespace {

// Costume ids are the character id with "_C1"; the tables are keyed by the bare id.
std::string CharacterIdOf(const std::string& code) {
    // Only a suffix is cut: "AB_C1" gives "AB", while "AB" and "A_C1B" come back unchanged. The
    // size test comes first because the subtraction would wrap around for a shorter code.
    if (code.size() >= 3 && code.compare(code.size() - 3, 3, "_C1") == 0) return code.substr(0, code.size() - 3);
    return code;
}

// A booster or character missing from the tables keeps the no-table values, so a match can still
// be played with a gauge that fills and skills that exist.
void FillFromTables(const std::string& characterId, const std::string& boosterId, int& cost,
                    std::optional<GamePlayData::SkillPair>& skills, const GamePlayData::SkillPair& fallbackSkills) {
    // The fallbacks go in first and each lookup overwrites only its own value, so a known booster
    // with an unknown character yields the table's cost and the fallback skills.
    cost = GamePlayData::DEFAULT_BOOSTER_COST;
    skills = fallbackSkills;
    auto* resources = ResourceManager::instance;
    if (!resources) return;
    if (auto booster = resources->GetBoosterAssetData(boosterId)) cost = booster->cost;
    if (auto character = resources->GetCharacterAssetData(characterId)) skills = GamePlayData::SkillPair{character->skill1, character->skill2};
}

}  // namespace

// Colour counts, booster costs and the league index are not touched here and keep their last
// values. The skill pairs become present but hold two empty strings, whereas ClearForTest makes
// them absent.
void GamePlayData::ResetAllDatas() {
    readyCharCode.clear();
    readyBoosterID.clear();
    readyEnemyCharCode.clear();
    readyEnemyBoosterID.clear();
    readyEnemyNickName.clear();
    readyEnemyPhotoUrl.clear();
    readyEnemyCountryCode.clear();
    readyPlayMode.clear();
    readyCharSkill = SkillPair{};
    readyEnemyCharSkill = SkillPair{};
    readyGameTurnCount = 0;
    readyGameTurnTime = 30;
    readyEnemyTrophyCount = 0;
    readyEnemyAiLevel = 1;
}

void GamePlayData::SetGamePlayDatas(const std::string& readyPlayMode_p, int readyGameTurnCount_p,
                                    int readyGameColorCount_p, const std::string& readyCharCode_p,
                                    const std::string& readyBoosterID_p) {
    readyPlayMode = readyPlayMode_p;
    readyGameTurnCount = readyGameTurnCount_p;
    readyGameColorCount = readyGameColorCount_p;
    readyGameColorCountBackup = readyGameColorCount_p;
    const std::string characterId = CharacterIdOf(readyCharCode_p);
    // Stripping and appending again turns both "AB" and "AB_C1" into "AB_C1", so the suffix is not
    // doubled.
    readyCharCode = characterId + "_C1";
    readyBoosterID = readyBoosterID_p;
    FillFromTables(characterId, readyBoosterID_p, readyBoosterCost, readyCharSkill, SkillPair{"SK006", "SK001"});
    auto* resources = ResourceManager::instance;
    readyPlayerLeagueIndex = resources ? resources->GetLeagueIndex(GameData::trophy) : 0;
}

void GamePlayData::SetEnemyPlayDatas(const std::string& readyEnemyCharCode_p, const std::string& readyEnemyBoosterID_p,
                                     const std::string& readyEnemyNickName_p, const std::string& readyEnemyPhotoUrl_p,
                                     const std::string& readyEnemyCountryCode_p, int readyEnemyTrophyCount_p) {
    const std::string characterId = CharacterIdOf(readyEnemyCharCode_p);
    readyEnemyCharCode = characterId + "_C1";
    readyEnemyBoosterID = readyEnemyBoosterID_p;
    FillFromTables(characterId, readyEnemyBoosterID_p, readyEnemyBoosterCost, readyEnemyCharSkill,
                   SkillPair{"SK003", "SK001"});
    readyEnemyNickName = readyEnemyNickName_p;
    readyEnemyPhotoUrl = readyEnemyPhotoUrl_p;
    readyEnemyCountryCode = readyEnemyCountryCode_p;
    readyEnemyTrophyCount = readyEnemyTrophyCount_p;
    // Outside the tutorial the level stays as it was.
    if (MatchTutorial::Get().IsTutorialing()) readyEnemyAiLevel = 1;
}

std::string GamePlayData::MySkill(int slot) {
    // The range test must precede the indexing, since operator[] of std::array checks no bounds.
    if (!readyCharSkill || slot < 0 || slot > 1) return {};
    return (*readyCharSkill)[static_cast<std::size_t>(slot)];
}

std::string GamePlayData::EnemySkill(int slot) {
    if (!readyEnemyCharSkill || slot < 0 || slot > 1) return {};
    return (*readyEnemyCharSkill)[static_cast<std::size_t>(slot)];
}

void GamePlayData::ClearForTest() {
    GameServerRecord::Clear();
    readyCharCode.clear();
    readyCharSkill.reset();
    readyBoosterID.clear();
    readyBoosterCost = 0;
    readyGameTurnCount = 0;
    readyGameColorCount = 5;
    readyGameColorCountBackup = 5;
    readyGameTurnTime = 0;
    readyEnemyCharCode.clear();
    readyEnemyCharSkill.reset();
    readyEnemyBoosterID.clear();
    readyEnemyBoosterCost = 0;
    readyEnemyNickName.clear();
    readyEnemyPhotoUrl.clear();
    readyEnemyCountryCode.clear();
    readyEnemyTrophyCount = 0;
    readyEnemyAiLevel = 0;
    readyPlayerLeagueIndex = 0;
    readyPlayMode.clear();
}

}  // namespace Brindle
