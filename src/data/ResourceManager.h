#pragma once

#include "data/AssetBundle.h"
#include "data/AssetVersion.h"
#include "data/BoosterAssetData.h"
#include "data/CharacterAssetData.h"
#include "data/CostumeAssetData.h"
#include "data/DailyBonusData.h"
#include "data/DailyMissionData.h"
#include "data/DataConfig.h"
#include "data/DataTable.h"
#include "data/DummyFrindData.h"
#include "data/GameModeAssetData.h"
#include "data/LeagueAssetData.h"
#include "data/MilestoneAssetData.h"
#include "data/RankRewardData.h"
#include "data/SkillData.h"
#include "data/TodayLeagueData.h"
#include "data/TodaysBoosterData.h"
#include "data/TutorialData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Resources.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brindle::Platform {
class HttpClient;
class VideoPlayer;
}

namespace Brindle {

enum class ResourceResult {
    Success = 0,
    VersionDownFailed = 11000,
    VersionDownFailedResponsCode = 11001,
    VersionDownFailedIsNull = 11002,
    AssetDownFailed = 11010,
    AssetCRCDiscord = 11011,
    AssetIsNull = 11012,
    AssetDownTimeOutFailed = 11013,
    AssetDownResourceError = 11014,
    AssetDownHTTPFailed = 11015,
};

template <typename T>
using DataList = std::vector<std::shared_ptr<const T>>;

// The client data tables and their lookups, resource loading by path and the asset-bundle path.
// Each table loader takes a whole file's text and installs the new table only when every row
// was built; a failed load keeps the previous table and answers false. Main thread only.
class ResourceManager : public Platform::Behaviour {
public:
    static ResourceManager* instance;

    void Awake() override;
    void OnDestroy() override;

    // ---- tables ----
    std::vector<std::string> paymentDatas;
    std::vector<std::pair<int, int>> cashLimitDic;  // age to limit, in insertion order
    DataList<CharacterAssetData> characterAssetDatas;
    DataList<CostumeAssetData> costumeAssetDatas;
    DataList<BoosterAssetData> boosterAssetDatas;
    DataList<LeagueAssetData> leagueAssetDatas;
    DataList<MilestoneAssetData> milestoneAssetDatas;
    DataList<DummyFrindData> dummyFriendDatas;
    DataList<DailyBonusData> dailyBonusDatas;
    DataList<SkillData> skillDatas;
    DataList<TodaysBoosterData> todaysBoosterDatas;
    DataList<DailyMissionData> dailyMissionData;
    DataList<DataConfig> dataConfig;
    DataList<TutorialData> tutorialDatas;
    DataList<RankRewardData> rankRewardDatas;
    DataList<TodayLeagueData> todayLeagueDatas;
    DataList<GameModeAssetData> gameModeAssetDatas;

    bool LoadBoosterData(std::string_view text);
    bool LoadPaymentData(std::string_view text);
    bool LoadCashLimitData(std::string_view text);
    bool LoadCharacterData(std::string_view text);
    bool LoadCostumeData(std::string_view text);
    bool LoadDailyBonusData(std::string_view text);
    bool LoadDailyMissionData(std::string_view text);
    bool LoadDummyFriendData(std::string_view text);
    bool LoadLeagueData(std::string_view text);
    bool LoadMilestoneData(std::string_view text);
    bool LoadSkillData(std::string_view text);
    bool LoadTodaysBoosterData(std::string_view text);
    bool LoadTutorialData(std::string_view text);
    bool LoadRankRewardData(std::string_view text);
    bool LoadDataConfig(std::string_view text);
    bool LoadTodayLeagueData(std::string_view text);
    bool LoadGameModeData(std::string_view text);
    // The members of a table file in file order; throws DataTableError on a text of another shape.
    static std::vector<DataTableRow> GetJsonObject(std::string_view text) { return DataTable::GetJsonObject(text); }

    const DataList<CharacterAssetData>& GetCharacterAssetDatas() const { return characterAssetDatas; }
    std::shared_ptr<const CharacterAssetData> GetCharacterAssetData(std::string_view id) const;
    DataList<CostumeAssetData> GetCostumeAssetDatas(std::string_view characterID) const;
    std::shared_ptr<const CostumeAssetData> GetCostumeAssetData(std::string_view id) const;
    const DataList<CostumeAssetData>& GetCostumeAssetDatas() const { return costumeAssetDatas; }
    DataList<BoosterAssetData> GetBoosterAssetDatas() const;
    std::shared_ptr<const BoosterAssetData> GetBoosterAssetData(std::string_view id) const;
    const DataList<LeagueAssetData>& GetLeagueAssetDatas() const { return leagueAssetDatas; }
    std::shared_ptr<const LeagueAssetData> GetLeagueAssetData(std::int64_t trophy) const;
    std::shared_ptr<const LeagueAssetData> GetLeagueAssetData(std::string_view id) const;
    std::shared_ptr<const LeagueAssetData> GetNextLeagueAssetData(std::int64_t trophy) const;
    std::shared_ptr<const LeagueAssetData> GetPreviousLeagueAssetData(std::int64_t trophy) const;
    int GetLeagueIndex(std::int64_t trophy) const;
    const DataList<MilestoneAssetData>& GetMilestone() const { return milestoneAssetDatas; }
    std::shared_ptr<const MilestoneAssetData> FindMilestone(int id) const;
    int GetMilestoneIndex(std::int64_t trophy) const;
    std::shared_ptr<const DummyFrindData> GetDummyFrindData(int id) const;
    // bonusType: DAILY_BONUS 0, SUPER_BONUS 1.
    DataList<DailyBonusData> GetDailyBonusDatas(int bonusType) const;
    std::shared_ptr<const SkillData> GetSkillData(std::string_view id) const;
    std::shared_ptr<const TodaysBoosterData> GetTodaysBoosterData(std::string_view id) const;
    std::shared_ptr<const DailyMissionData> GetDailyMissionData(std::string_view id) const;
    std::string FindDataConfig(std::string_view id) const;
    const DataList<TutorialData>& GetTutorialDatas() const { return tutorialDatas; }
    std::shared_ptr<const TutorialData> FindTutorialData(int id) const;
    const DataList<RankRewardData>& GetRankRewardDatas() const { return rankRewardDatas; }
    const DataList<TodayLeagueData>& GetTodayLeagueData() const { return todayLeagueDatas; }
    // day: SUN 0 to SAT 6; another number is looked up as its decimal text.
    std::shared_ptr<const TodayLeagueData> FindTodayLeagueData(int day) const;
    std::shared_ptr<const GameModeAssetData> FindGameModeData(std::string_view id) const;
    const DataList<GameModeAssetData>& GetGameModeDatas() const { return gameModeAssetDatas; }
    const std::vector<std::string>& GetPaymentDatas() const { return paymentDatas; }
    int GetCashLimitValue(int userAge) const;

    // ---- resources by path ----
    // A skeleton is known by its description text asset.
    using SkeletonDataAsset = Platform::TextAsset;
    using SpriteRef = std::shared_ptr<const Platform::Sprite>;

    std::map<std::string, std::shared_ptr<const SkeletonDataAsset>, std::less<>> skelDic;
    bool skelDicBuilt = false;
    std::vector<std::string> characterNames;
    std::vector<std::shared_ptr<const SkeletonDataAsset>> characterSkelDataAssets;
    std::vector<std::string> boosterNames;
    std::vector<std::shared_ptr<const SkeletonDataAsset>> boosterSkelDataAssets;

    // Instantiates the template at the path, zero position, unit scale, inactive; null when the
    // path has no template or the object lacks T. The caller owns the object.
    template <class T>
    static T* LoadResource(std::string_view path) {
        Platform::GameObject* object = LoadResource(path);
        if (!object) return nullptr;
        object->transform().SetLocalPosition({0, 0, 0});
        object->transform().SetLocalScale({1, 1, 1});
        object->SetActive(false);
        T* component = object->GetComponent<T>();
        if (!component) DropTemplateCopy(object, path);
        return component;
    }
    static Platform::GameObject* LoadResource(std::string_view path);
    static SpriteRef LoadResourceTexture(std::string_view path);
    // Destroys a copy that lacks the asked-for component (nobody would own it), with a log line.
    static void DropTemplateCopy(Platform::GameObject* object, std::string_view path);
    // The text resource at the path (no extension) below the asset folder; empty when absent.
    static std::optional<std::string> LoadResourceTextAsset(std::string_view path);
    static std::optional<std::string> LoadTextAsset(std::string_view fileName);  // "Data/" + fileName
    static std::string GetResoucePath(std::string_view resourcePath, std::string_view resourceName);

    static SpriteRef GetFaceImage(std::string_view id);
    static SpriteRef GetBoosterImage(std::string_view id);
    static std::string BoosterImagePath(std::string_view id);  // where GetBoosterImage looks
    static SpriteRef GetGameModeImage(std::string_view id);
    static SpriteRef GetCardImage(std::string_view id);
    static SpriteRef GetSkillImage(std::string_view id, bool big);
    static SpriteRef GetNationImage(std::string_view id);
    static SpriteRef GetDummyProfileImage(std::string_view id);
    static SpriteRef GetIconImage(std::string_view id);
    static SpriteRef GetLeagueImage(std::string_view id);
    static SpriteRef GetTeamMark(std::string_view id);
    static SpriteRef GetInGameBG(int index);
    static SpriteRef GetInGameGround(int index);
    static SpriteRef GetInGameTopBar(int index);
    static SpriteRef GetInGameBottomBar(int index);
    SpriteRef GetBoosterCardImage(std::string_view id, bool isBigCard) const;
    static SpriteRef GetLanguageLoginOutImage(int platform, bool login);
    // The card sprite name of a booster's grade, "Big_" in front for the big card.
    static std::string BoosterCardName(const BoosterAssetData& booster, bool isBigCard);
    static std::string LanguageLoginOutName(int platform, bool login, int languageOptionIndex);

    void LoadSkeletonDatas();
    std::shared_ptr<const SkeletonDataAsset> GetSkeletonDataAsset(std::string_view id) const;
    void LoadDataTexts();
    void ReadResources();

    // Movies of the streaming-assets folder. The desktop plays none: the player reports playback as
    // not available and the full-screen movie returns false at once, so callers go on.
    static std::string PlayMovie(Platform::VideoPlayer* player, std::string_view filename, std::string_view suffix);
    static bool PlayStreamingAssetMovie(std::string_view fileName, bool possibleSkip);

    // ---- asset bundles ----
    enum class DownloadAudio { Lobby, GamePlay, Story, Champ, Guild_1, BossCommon, BossA, BossB, BossC, BossD, BossE, BossF, Voice };
    using PrepareAssetBundleDownloadComplete = std::function<void(ResourceResult result, std::int64_t downloadSize)>;
    using DownloadAssetBundleComplete = std::function<void(ResourceResult result, bool isErrorPopup)>;
    using DownloadADMovieComplete = std::function<void()>;

    static constexpr std::string_view SavedAssetVerion = "SavedAssetVerion";
    static constexpr int REQUEST_TIME_OUT_VALUE = 30;
    static constexpr std::string_view PREFIX_RESORCES = "AssetResources/";

    std::string assetBundleURI;
    AssetVersion _currentVersion;
    float _downloadProgress = 0;
    int _downloadIndex = 0;
    bool _isDownloadMovieOpening = false;
    bool quality = false;
    PrepareAssetBundleDownloadComplete onPrepareAssetBundleSizeComplete;
    std::vector<std::string> needDownNameList;
    DownloadAssetBundleComplete onDownloadAssetBundleComplete;
    DownloadADMovieComplete onDownloadADMovieComplete;

    // The web client's asset version (part of every bundle address) and the folder the bundles
    // are saved below; both are set by the login before this path is used.
    std::string assetVersion;
    std::string persistentDataPath;
    // The client that fetches the files; the shared one when null.
    Platform::HttpClient* httpClient = nullptr;
    // Time limit of each file of this path, the version list included.
    double requestTimeoutSeconds = REQUEST_TIME_OUT_VALUE;

    void PrepareAssetBundleDownload(PrepareAssetBundleDownloadComplete callback);
    void StartDownloadAssetBundle(DownloadAssetBundleComplete callback);
    void StartDownloadADMovie(DownloadADMovieComplete callback);
    float GetDownloadProgress() const { return _downloadProgress; }
    int GetDownloadCurrentCount() const { return _downloadIndex; }
    int GetDownloadTotalCount() const;

    // Loading from the saved bundles (zip archives, see AssetBundle.h). The bundle of an asset is the
    // version list's; a bundle loads from the chosen map of loaded bundles, else from its saved file,
    // else not at all (null). An asset is the entry's bytes.
    using BundleMap = std::map<std::string, std::shared_ptr<AssetBundle>, std::less<>>;
    BundleMap _loadedAssetBundleDic;
    BundleMap _clearSceneLoadedAssetBundleDic;  // bundles loaded for a clear scene

    AssetBundle::Asset LoadAssetObject(std::string_view assetName, std::string_view suffix, bool unloadImmediately,
                                       bool isClearScene, std::string_view realname);
    std::optional<std::string> LoadAssetText(std::string_view assetName, bool unloadImmediately);
    bool IsAssetObject(std::string_view assetName, std::string_view suffix) const;
    std::string LoadMapData(std::string_view bundleName, std::string_view assetName);
    int GetBundleDataSize(std::string_view bundleName) const;
    std::vector<std::string> GetDownloadAudioList(DownloadAudio target) const;
    std::shared_ptr<AssetBundle> LoadAssetBundle(std::string_view bundleName, const BundleData& bundleData, bool isClearScene);
    void LoadDependency(const std::vector<std::string>& dep, bool isClearScene);
    void UnloadAsset(std::string_view bundleName);
    void UnloadAllAssets(bool unloadAllLoadedObjects);
    void UnloadClearSceneAllAssets(bool unloadAllLoadedObjects);

    // Saved files. Names from the version list must stay inside the saved root: a name that is
    // absolute or climbs out with ".." has no path (empty) and is never fetched or written.
    std::string GetSavedAssetBundleRoot() const;
    std::string GetSaveAssetBundlePath(std::string_view bundleName, int version) const;
    bool IsExistSavedAssetBundle(std::string_view bundleName, int version) const;
    bool IsSameSavedAssetBundleSize(std::string_view bundleName, const BundleData& data) const;
    std::int64_t GetSavedAssetBundleSize(std::string_view bundleName, int version) const;
    std::string GetSaveStreamingAssetPath(std::string_view relativePath) const;
    bool IsExistSavedStreamingAsset(std::string_view relativePath) const;
    std::int64_t GetSavedStreamingAssetSize(std::string_view relativePath) const;
    void RemoveSavedStreamingAsset(std::string_view relativePath);
    void RemoveSavedAssetBundle(std::string_view bundleName, int version);
    void ForceRemoveAssetBundle(std::string_view bundleName, int version);
    void RemoveAllSavedAssetBundles();
    void CreateAssetVersion();
    void InitResources();
    void SetAssetBundleURI(std::string uri) { assetBundleURI = std::move(uri); }
    std::string AssetBundleURI() const;
    std::string MovieBundleURI() const;
    bool Quality() const { return quality; }

    static void StringRemoveNull(std::string& source);
    static void StringRemove(std::string& source, std::string_view oldValue, std::string_view newValue);
    static bool IsConfinedPath(std::string_view relativePath);

private:
    int PlayerLeagueIndex(std::int64_t trophy) const;  // -1 when below every threshold
    Platform::HttpClient& Http() const;
    Platform::Routine PrepareDownload();
    Platform::Routine DownloadAssetBundles();
    Platform::Routine DownloadADMovie();
    void ReportPrepare(ResourceResult result, std::int64_t size);
    void ReportDownload(ResourceResult result, bool isErrorPopup);
    static bool WriteFile(const std::string& path, const std::string& bytes);
};

} // namespace Brindle
