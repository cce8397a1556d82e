/*
 * Holds the game's data tables and answers lookups on them, and builds the resource paths for
 * sprites, skeletons and movies. The Load methods parse a table's text into fresh rows and swap
 * them in only on success, so a failed load leaves the former table in use. Lookups return shared
 * pointers to const rows, which stay valid for their holder after a table is replaced. Skeletons
 * are derived from the costume and booster tables: FillSkeletonLists collects the assets, then
 * LoadSkeletonDatas indexes them by id, and both run again when either table is reloaded after the
 * first build.
 */
#include "data/ResourceManager.h"

#include "platform/engine/Log.h"
#include "data/DataTable.h"
#include "data/GameOptions.h"
#include "data/TextDataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Video.h"
#include "platform/services/Device.h"

#include <algorithm>

namespace Brindle {

ResourceManager* ResourceManager::instance = nullptr;

namespace {

// Builds every row of the file into a record; the table is replaced only when all rows built.
template <typename T>
bool LoadRecords(std::string_view text, DataList<T>& table, std::string_view loader) {
    // Rows gather in a local list, so an error halfway through leaves the caller's table
    // untouched.
    try {
        DataList<T> rows;
        for (const DataTableRow& row : DataTable::GetJsonObject(text)) {
            if (row.name == DataTable::kHeaderName) continue;
            try {
                rows.push_back(std::make_shared<const T>(row.cells));
            } catch (const DataTableError& e) {
                // Rethrown with the row's name, so the log line tells which row is broken as well
                // as which loader met it.
                throw DataTableError("row \"" + row.name + "\": " + e.what());
            }
        }
        table = std::move(rows);
        return true;
    } catch (const DataTableError& e) {
        Platform::Log::Error("error " + std::string(loader) + " : " + e.what());
        return false;
    }
}

// Linear search by a pointer to member, so one template serves string and integer keys alike. With
// duplicate keys the earliest row in the table wins.
template <typename T, typename Key, typename Field>
std::shared_ptr<const T> FindFirst(const DataList<T>& table, const Key& key, Field field) {
    for (const auto& row : table) {
        if ((*row).*field == key) return row;
    }
    return nullptr;
}

} // namespace

void ResourceManager::Awake() {
    if (!instance) {
        instance = this;
        // A path set before Awake is kept; only an empty one is filled from the device.
        if (persistentDataPath.empty()) persistentDataPath = engine().device().dataFolder().string();
    } else if (instance != this) {
        Destroy(&gameObject());
    }
}

void ResourceManager::OnDestroy() {
    // A duplicate destroyed by Awake must leave the real instance's pointer alone.
    if (instance == this) instance = nullptr;
}

namespace {
// Declared ahead because the table loaders below call it, while its body stands further down
// beside the skeleton code.
void FillSkeletonLists(ResourceManager& r);
}  // namespace

bool ResourceManager::LoadBoosterData(std::string_view text) {
    const bool loaded = LoadRecords(text, boosterAssetDatas, "LoadBoosterData");
    // Before the first build there is nothing to refresh, since LoadDataTexts will read the table.
    // Afterwards the lists must be refilled before the dictionary is rebuilt from them, or it
    // would keep the old names.
    if (loaded && skelDicBuilt) {  // a table that arrives later names other skeletons
        FillSkeletonLists(*this);
        LoadSkeletonDatas();
    }
    return loaded;
}
bool ResourceManager::LoadCharacterData(std::string_view text) {
    return LoadRecords(text, characterAssetDatas, "LoadCharacterData");
}
bool ResourceManager::LoadCostumeData(std::string_view text) {
    const bool loaded = LoadRecords(text, costumeAssetDatas, "LoadCostumeData");
    // Costumes feed the same dictionary as boosters, so a reload takes the same two steps in the
    // same order.
    if (loaded && skelDicBuilt) {
        FillSkeletonLists(*this);
        LoadSkeletonDatas();
    }
    return loaded;
}
bool ResourceManager::LoadDailyBonusData(std::string_view text) {
    return LoadRecords(text, dailyBonusDatas, "LoadDailyBonusData");
}
bool ResourceManager::LoadDailyMissionData(std::string_view text) {
    return LoadRecords(text, dailyMissionData, "LoadDailyMissionData");
}
bool ResourceManager::LoadDummyFriendData(std::string_view text) {
    return LoadRecords(text, dummyFriendDatas, "LoadDummyFriendData");
}
bool ResourceManager::LoadLeagueData(std::string_view text) {
    return LoadRecords(text, leagueAssetDatas, "LoadLeagueData");
}
bool ResourceManager::LoadMilestoneData(std::string_view text) {
    return LoadRecords(text, milestoneAssetDatas, "LoadMilestoneData");
}
bool ResourceManager::LoadSkillData(std::string_view text) { return LoadRecords(text, skillDatas, "LoadSkillData"); }
bool ResourceManager::LoadTodaysBoosterData(std::string_view text) {
    return LoadRecords(text, todaysBoosterDatas, "LoadTodaysBoosterData");
}
bool ResourceManager::LoadTutorialData(std::string_view text) {
    return LoadRecords(text, tutorialDatas, "LoadTutorialData");
}
bool ResourceManager::LoadRankRewardData(std::string_view text) {
    return LoadRecords(text, rankRewardDatas, "LoadRankRewardData");
}
bool ResourceManager::LoadDataConfig(std::string_view text) { return LoadRecords(text, dataConfig, "LoadDataConfig"); }
bool ResourceManager::LoadTodayLeagueData(std::string_view text) {
    return LoadRecords(text, todayLeagueDatas, "LoadTodayLeagueData");
}
bool ResourceManager::LoadGameModeData(std::string_view text) {
    return LoadRecords(text, gameModeAssetDatas, "LoadGameModeData");
}

// Keeps the second cell of the rows whose first cell is "G". Other rows and rows of fewer than two
// cells are passed over without an error, unlike in LoadRecords, where one bad row rejects the
// table.
bool ResourceManager::LoadPaymentData(std::string_view text) {
    try {
        std::vector<std::string> ids;
        for (const DataTableRow& row : DataTable::GetJsonObject(text)) {
            if (row.name == DataTable::kHeaderName) continue;
            if (row.cells.size() >= 2 && row.cells[0] == "G") ids.push_back(row.cells[1]);
        }
        paymentDatas = std::move(ids);
        return true;
    } catch (const DataTableError& e) {
        Platform::Log::Error(std::string("error LoadPaymentData : ") + e.what());
        return false;
    }
}

// Builds (age, limit) pairs in file order, which GetCashLimitValue depends on.
bool ResourceManager::LoadCashLimitData(std::string_view text) {
    try {
        std::vector<std::pair<int, int>> limits;
        for (const DataTableRow& row : DataTable::GetJsonObject(text)) {
            if (row.name == DataTable::kHeaderName || row.cells.size() < 2) continue;
            const int age = DataTable::ParseInt(row.cells[0]);
            // A repeated age would leave two limits for one bracket, so the whole table is
            // rejected and the former limits stay.
            if (std::any_of(limits.begin(), limits.end(), [age](const auto& e) { return e.first == age; })) {
                throw DataTableError("age " + std::to_string(age) + " repeats");
            }
            limits.emplace_back(age, DataTable::ParseInt(row.cells[1]));
        }
        cashLimitDic = std::move(limits);
        return true;
    } catch (const DataTableError& e) {
        Platform::Log::Error(std::string("error LoadCashLimitData : ") + e.what());
        return false;
    }
}

std::shared_ptr<const CharacterAssetData> ResourceManager::GetCharacterAssetData(std::string_view id) const {
    return FindFirst(characterAssetDatas, id, &CharacterAssetData::id);
}

DataList<CostumeAssetData> ResourceManager::GetCostumeAssetDatas(std::string_view characterID) const {
    DataList<CostumeAssetData> rows;
    for (const auto& row : costumeAssetDatas) {
        // Matches anywhere in the id, not only at its start, so "C01" also picks up "X_C01_2". An
        // empty characterID matches every row.
        if (row->id.find(characterID) != std::string::npos) rows.push_back(row);
    }
    return rows;
}

std::shared_ptr<const CostumeAssetData> ResourceManager::GetCostumeAssetData(std::string_view id) const {
    return FindFirst(costumeAssetDatas, id, &CostumeAssetData::id);
}

// Sorts a copy, leaving the table in file order. The stable sort keeps rows with equal sort values
// in that file order.
DataList<BoosterAssetData> ResourceManager::GetBoosterAssetDatas() const {
    DataList<BoosterAssetData> rows = boosterAssetDatas;
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->sort < b->sort; });
    return rows;
}

std::shared_ptr<const BoosterAssetData> ResourceManager::GetBoosterAssetData(std::string_view id) const {
    return FindFirst(boosterAssetDatas, id, &BoosterAssetData::id);
}

// Walks from the last row down and stops at the first threshold not above the trophy count, which
// is right only while rows rise by trophy. With thresholds 0, 100 and 300, a count of 150 fails
// 300, meets 100 and gives index 1. A count below the lowest threshold, or an empty table, gives
// -1.
int ResourceManager::PlayerLeagueIndex(std::int64_t trophy) const {
    for (int i = static_cast<int>(leagueAssetDatas.size()) - 1; i >= 0; --i) {
        if (leagueAssetDatas[static_cast<size_t>(i)]->trophy <= trophy) return i;
    }
    return -1;
}

std::shared_ptr<const LeagueAssetData> ResourceManager::GetLeagueAssetData(std::int64_t trophy) const {
    const int index = PlayerLeagueIndex(trophy);
    // The index must be tested before the cast, since -1 would turn into a huge size_t.
    return index < 0 ? nullptr : leagueAssetDatas[static_cast<size_t>(index)];
}

std::shared_ptr<const LeagueAssetData> ResourceManager::GetLeagueAssetData(std::string_view id) const {
    // Searches from the back, so with duplicate ids the last row wins, the reverse of FindFirst.
    for (auto it = leagueAssetDatas.rbegin(); it != leagueAssetDatas.rend(); ++it) {
        if ((*it)->id == id) return *it;
    }
    return nullptr;
}

std::shared_ptr<const LeagueAssetData> ResourceManager::GetNextLeagueAssetData(std::int64_t trophy) const {
    const int index = PlayerLeagueIndex(trophy);
    if (index < 0) return nullptr;
    // Clamped to the last row, so a player in the top league gets that same league as the next
    // one. The subtraction cannot wrap, because a non-negative index proves the table is not
    // empty.
    const size_t next = std::min(static_cast<size_t>(index) + 1, leagueAssetDatas.size() - 1);
    return leagueAssetDatas[next];
}

std::shared_ptr<const LeagueAssetData> ResourceManager::GetPreviousLeagueAssetData(std::int64_t trophy) const {
    const int index = PlayerLeagueIndex(trophy);
    if (index < 0) return nullptr;
    // Clamped to row 0, so the lowest league is its own predecessor.
    return leagueAssetDatas[static_cast<size_t>(std::max(index - 1, 0))];
}

// Turns "no league" into 0 for callers that need a usable number. With an empty table the result
// is still 0, so it does not prove that a row exists.
int ResourceManager::GetLeagueIndex(std::int64_t trophy) const { return std::max(PlayerLeagueIndex(trophy), 0); }

std::shared_ptr<const MilestoneAssetData> ResourceManager::FindMilestone(int id) const {
    return FindFirst(milestoneAssetDatas, id, &MilestoneAssetData::id);
}

// Same backward scan as PlayerLeagueIndex, on rating; -1 means that not even the first milestone
// has been reached.
int ResourceManager::GetMilestoneIndex(std::int64_t trophy) const {
    for (int i = static_cast<int>(milestoneAssetDatas.size()) - 1; i >= 0; --i) {
        if (milestoneAssetDatas[static_cast<size_t>(i)]->rating <= trophy) return i;
    }
    return -1;
}

std::shared_ptr<const DummyFrindData> ResourceManager::GetDummyFrindData(int id) const {
    return FindFirst(dummyFriendDatas, id, &DummyFrindData::id);
}

DataList<DailyBonusData> ResourceManager::GetDailyBonusDatas(int bonusType) const {
    DataList<DailyBonusData> rows;
    // Only 0 and 1 name a bonus type; any other number gives an empty list.
    const char* type = bonusType == 0 ? "DAILY" : bonusType == 1 ? "SUPER" : nullptr;
    if (!type) return rows;
    for (const auto& row : dailyBonusDatas) {
        if (row->type == type) rows.push_back(row);
    }
    return rows;
}

std::shared_ptr<const SkillData> ResourceManager::GetSkillData(std::string_view id) const {
    return FindFirst(skillDatas, id, &SkillData::id);
}

std::shared_ptr<const TodaysBoosterData> ResourceManager::GetTodaysBoosterData(std::string_view id) const {
    return FindFirst(todaysBoosterDatas, id, &TodaysBoosterData::id);
}

std::shared_ptr<const DailyMissionData> ResourceManager::GetDailyMissionData(std::string_view id) const {
    auto row = FindFirst(dailyMissionData, id, &DailyMissionData::id);
    // A missing mission is logged here, whereas most lookups leave null for the caller to notice.
    if (!row) Platform::Log::Error("error GetDailyMissionData <" + std::string(id) + ">");
    return row;
}

// An absent id and a row with an empty value both read as "", so callers cannot tell the two
// apart.
std::string ResourceManager::FindDataConfig(std::string_view id) const {
    auto row = FindFirst(dataConfig, id, &DataConfig::id);
    return row ? row->value : std::string();
}

std::shared_ptr<const TutorialData> ResourceManager::FindTutorialData(int id) const {
    return FindFirst(tutorialDatas, id, &TutorialData::id);
}

std::shared_ptr<const TodayLeagueData> ResourceManager::FindTodayLeagueData(int day) const {
    static constexpr const char* kDays[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    // Day 0 is Sunday. A number outside 0 to 6 is searched for as its own digits, so 9 looks for a
    // row with the ID "9".
    const std::string name = day >= 0 && day <= 6 ? kDays[day] : std::to_string(day);
    return FindFirst(todayLeagueDatas, name, &TodayLeagueData::ID);
}

std::shared_ptr<const GameModeAssetData> ResourceManager::FindGameModeData(std::string_view id) const {
    return FindFirst(gameModeAssetDatas, id, &GameModeAssetData::id);
}

// Takes the first row whose age is at least the user's, so rows must rise by age. With (15, 50)
// and (19, 100), age 16 skips the first row and gives 100; age 20 passes both and gives -1,
// meaning no row applies.
int ResourceManager::GetCashLimitValue(int userAge) const {
    for (const auto& [age, limit] : cashLimitDic) {
        if (age >= userAge) return limit;
    }
    return -1;
}

std::string ResourceManager::GetResoucePath(std::string_view resourcePath, std::string_view resourceName) {
    return "AssetResources/" + std::string(resourcePath) + "/" + std::string(resourceName);
}

// Looks under "Data/" by file name; LoadResourceTextAsset takes a full resource path.
std::optional<std::string> ResourceManager::LoadTextAsset(std::string_view fileName) {
    return LoadResourceTextAsset("Data/" + std::string(fileName));
}

std::optional<std::string> ResourceManager::LoadResourceTextAsset(std::string_view path) {
    auto asset = Platform::Resources::Get().LoadText(path);
    if (!asset) return std::nullopt;
    return asset->text;
}

Platform::GameObject* ResourceManager::LoadResource(std::string_view path) {
    Platform::Engine* engine = Platform::Engine::Current();
    // Null when no engine is running, so callers must check before using the object.
    return engine ? engine->Instantiate(path) : nullptr;
}

// Removes an instantiated copy that lacks the wanted component; otherwise it would remain in the
// scene with nobody using it.
void ResourceManager::DropTemplateCopy(Platform::GameObject* object, std::string_view path) {
    Platform::Log::Error("template " + std::string(path) + " has no such component");
    Platform::Destroy(object);
}

// Lets a loader exception through, unlike the named image getters below, which go through
// LoadSpriteAt.
ResourceManager::SpriteRef ResourceManager::LoadResourceTexture(std::string_view path) {
    return Platform::Resources::Get().LoadSprite(path);
}

namespace {

// Turns a loader exception into a log line with the path and a null sprite, so one missing picture
// does not break the screen asking for it.
ResourceManager::SpriteRef LoadSpriteAt(std::string path) {
    try {
        return Platform::Resources::Get().LoadSprite(path);
    } catch (const std::exception& e) {
        Platform::Log::Error(std::string(e.what()) + " / " + path);
        return nullptr;
    }
}

ResourceManager::SpriteRef NamedSprite(std::string_view prefix, std::string_view id) {
    // Without this test an empty id would ask the loader for the bare prefix and log an error;
    // here it simply means no picture.
    if (id.empty()) return nullptr;
    return LoadSpriteAt(std::string(prefix) + std::string(id));
}

} // namespace

ResourceManager::SpriteRef ResourceManager::GetFaceImage(std::string_view id) {
    return NamedSprite("UIFaceResources/UIFaceCharacter/Icon_", id);
}
ResourceManager::SpriteRef ResourceManager::GetBoosterImage(std::string_view id) {
    return NamedSprite("UIResources/UIBooster/", id);
}
// Returns the path alone, without loading; the prefix must stay equal to the one in
// GetBoosterImage.
std::string ResourceManager::BoosterImagePath(std::string_view id) { return "UIResources/UIBooster/" + std::string(id); }
ResourceManager::SpriteRef ResourceManager::GetGameModeImage(std::string_view id) {
    return NamedSprite("UIResources/UIRuleIcon/", id);
}
ResourceManager::SpriteRef ResourceManager::GetCardImage(std::string_view id) {
    return NamedSprite("UIResources/UICard/", id);
}
ResourceManager::SpriteRef ResourceManager::GetSkillImage(std::string_view id, bool big) {
    // Tested here because the name is put together with a suffix, so NamedSprite cannot be used;
    // an empty id would otherwise ask for "_big" alone.
    if (id.empty()) return nullptr;
    return LoadSpriteAt("UIResources/UISkill/" + std::string(id) + (big ? "_big" : ""));
}
ResourceManager::SpriteRef ResourceManager::GetNationImage(std::string_view id) {
    return NamedSprite("UIResources/UICountryFlag/", id);
}
ResourceManager::SpriteRef ResourceManager::GetDummyProfileImage(std::string_view id) {
    return NamedSprite("UIResources/UIDummyProfile/", id);
}
ResourceManager::SpriteRef ResourceManager::GetIconImage(std::string_view id) {
    return NamedSprite("UIResources/UIIcon/", id);
}
ResourceManager::SpriteRef ResourceManager::GetLeagueImage(std::string_view id) {
    return NamedSprite("UIResources/UIEmblem/", id);
}
ResourceManager::SpriteRef ResourceManager::GetTeamMark(std::string_view id) {
    return NamedSprite("UIResources/UITeamMark/", id);
}
ResourceManager::SpriteRef ResourceManager::GetInGameBG(int index) {
    // The number is added without padding, so index 3 asks for "BG3".
    return LoadSpriteAt("UIResources/UIInGameBG/BG" + std::to_string(index));
}
ResourceManager::SpriteRef ResourceManager::GetInGameGround(int index) {
    return LoadSpriteAt("UIResources/UIInGameBG/ground" + std::to_string(index));
}
ResourceManager::SpriteRef ResourceManager::GetInGameTopBar(int index) {
    return LoadSpriteAt("UIResources/UIInGameBar/img_top_bar" + std::to_string(index));
}
ResourceManager::SpriteRef ResourceManager::GetInGameBottomBar(int index) {
    return LoadSpriteAt("UIResources/UIInGameBar/img_bottom_bar" + std::to_string(index));
}

// Maps the tier to a card frame; an unknown tier keeps "Card_01", the frame that ad boosters of
// tier "N" also use. A big card of tier "SR" becomes "Big_Card_04".
std::string ResourceManager::BoosterCardName(const BoosterAssetData& booster, bool isBigCard) {
    std::string name = "Card_01";
    if (booster.tier == "N") name = booster.IsAdBooster() ? "Card_01" : "Card_02";
    else if (booster.tier == "R") name = "Card_03";
    else if (booster.tier == "SR") name = "Card_04";
    else if (booster.tier == "SSR") name = "Card_05";
    return isBigCard ? "Big_" + name : name;
}

ResourceManager::SpriteRef ResourceManager::GetBoosterCardImage(std::string_view id, bool isBigCard) const {
    auto booster = GetBoosterAssetData(id);
    // An unknown id gives no card at all, unlike an unknown tier, which still gets the default
    // frame.
    if (!booster) return nullptr;
    return GetCardImage(BoosterCardName(*booster, isBigCard));
}

// Platform 3 with login true and language index 1 gives "Btn_Platform_03_A_JP". Any index other
// than 0 or 1 falls back to "EN".
std::string ResourceManager::LanguageLoginOutName(int platform, bool login, int languageOptionIndex) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", platform);
    const char* language = languageOptionIndex == 0 ? "KO" : languageOptionIndex == 1 ? "JP" : "EN";
    return std::string("Btn_Platform_") + number + "_" + (login ? "A" : "B") + "_" + language;
}

ResourceManager::SpriteRef ResourceManager::GetLanguageLoginOutImage(int platform, bool login) {
    return LoadSpriteAt("UIResources/UIPlatformLoginout/" +
                        LanguageLoginOutName(platform, login, GameOptions::GetLanguageOptionIndex()));
}

namespace {

// The skeleton lists as the tables name them: the descriptions "Skeleton/<id>" of the costumes and
// boosters; an id without one has no skeleton and its view stays off.
void FillSkeletonLists(ResourceManager& r) {
    // All four lists are emptied first, so skeletons of rows that have left the tables do not
    // linger.
    r.characterNames.clear();
    r.characterSkelDataAssets.clear();
    r.boosterNames.clear();
    r.boosterSkelDataAssets.clear();
    Platform::Resources& files = Platform::Resources::Get();
    auto add = [&files](const std::string& id, std::vector<std::string>& names,
                        std::vector<std::shared_ptr<const ResourceManager::SkeletonDataAsset>>& assets) {
        const std::string path = "Skeleton/" + id;
        // Asking first keeps ids without a skeleton away from the loader, as lacking one is
        // normal.
        if (id.empty() || !files.HasText(path)) return;
        if (auto asset = files.LoadText(path)) {
            // Name and asset are added together, because LoadSkeletonDatas pairs the two lists by
            // position.
            names.push_back(id);
            assets.push_back(std::move(asset));
        }
    };
    // Characters are listed under their costume ids, so each costume can bring its own skeleton.
    for (const auto& costume : r.costumeAssetDatas)
        if (costume) add(costume->id, r.characterNames, r.characterSkelDataAssets);
    for (const auto& booster : r.boosterAssetDatas)
        if (booster) add(booster->id, r.boosterNames, r.boosterSkelDataAssets);
}

}  // namespace

// Rebuilds the dictionary from the paired lists, stopping at the shorter of each pair. Boosters go
// in after characters, so a booster replaces a character's entry if their ids are equal.
void ResourceManager::LoadSkeletonDatas() {
    skelDic.clear();
    for (size_t i = 0; i < characterNames.size() && i < characterSkelDataAssets.size(); ++i) {
        skelDic[characterNames[i]] = characterSkelDataAssets[i];
    }
    for (size_t i = 0; i < boosterNames.size() && i < boosterSkelDataAssets.size(); ++i) {
        skelDic[boosterNames[i]] = boosterSkelDataAssets[i];
    }
    // From now on GetSkeletonDataAsset answers, and reloading the costume or booster table
    // refreshes the dictionary.
    skelDicBuilt = true;
}

std::shared_ptr<const ResourceManager::SkeletonDataAsset> ResourceManager::GetSkeletonDataAsset(
    std::string_view id) const {
    // Null covers an empty id, a dictionary not built yet and an id without a skeleton, so callers
    // handle all three alike.
    if (id.empty() || !skelDicBuilt) return nullptr;
    auto it = skelDic.find(id);
    return it == skelDic.end() ? nullptr : it->second;
}

// The lists must be filled before the dictionary is built from them. They reflect the costume and
// booster tables as they stand at this call; tables loaded later refresh them on their own.
void ResourceManager::LoadDataTexts() {
    TextDataManager::ReadText();
    FillSkeletonLists(*this);
    LoadSkeletonDatas();
}

// Reads the texts only and leaves the skeletons as they are.
void ResourceManager::ReadResources() { TextDataManager::ReadText(); }

std::string ResourceManager::PlayMovie(Platform::VideoPlayer* player, std::string_view filename, std::string_view suffix) {
    const std::string address = Platform::Resources::Get().StreamingAssetsPath() + "/" + std::string(filename) + std::string(suffix);
    // A movie already playing from this address is left running, so repeated calls do not restart
    // it. The address is returned even without a player.
    if (!player || (player->isPlaying() && player->url == address)) return address;
    player->playbackSpeed = 1;
    player->isLooping = true;
    // The url is set before Play, so that playback starts on the new movie rather than the
    // previous one.
    player->url = address;
    player->Play();
    return address;
}

// The file name must carry its own extension here, as there is no suffix argument like the one
// PlayMovie takes.
bool ResourceManager::PlayStreamingAssetMovie(std::string_view fileName, bool possibleSkip) {
    return Platform::PlayFullScreenMovie(Platform::Resources::Get().StreamingAssetsPath() + "/" + std::string(fileName), possibleSkip);
}

} // namespace Brindle
