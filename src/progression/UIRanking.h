#pragma once
// The rankings: a full-screen layer over the lobby with three tabs, the world ranking of players,
// the ranking of teams by their members' trophies, and the hall of fame (one card per finished
// legend-league season with its top three, six older seasons paged in at the end of the list, and
// one season's whole result list on request). The openers send ToS_TOP_RANKING first.
//
//   web->SendRequestRanking([] { UIRanking::Get()->Open(); });
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/web/records/WebRecords.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Resources.h"
#include "platform/render/RenderData.h"
#include "platform/ui/Widgets.h"
#include "ui/ProgressLayout.h"
#include "ui/ScrollDrag.h"
#include "ui/ScrollItem.h"
#include "ui/UIEffect.h"
#include "ui/UIFace.h"

namespace Brindle {

// The season's name: "UI_RANKING_PRESEASON" for season 0, else the season word and the number.
std::string SeasonLabel(int season);
// The two gradient colours of a season (season % 3); a negative remainder leaves them as they are.
void SetSeasonColors(UIGradient& gradient, int season);

// The three-tab switch with its sliding marker. A press asks the owner; the owner switches the tab
// once the tab's data has arrived.
class UIRankingToggle : public Platform::Behaviour, public ProgressLayout::SlidingMarker {
public:
    using OnClickToggle = std::function<void(int toggleIndex)>;
    static constexpr float MARKER_Y = 2.4f;

    std::array<Platform::Ref<Platform::Button>, 3> btnTabs;  // player, team, hall of fame
    std::array<Platform::Ref<Platform::Label>, 3> txtActive, txtInactive;
    Platform::Ref<Platform::RectTransform> marker;
    OnClickToggle onClickToggle;
    int toggleIndex = 0;

    void Awake() override;
    void Init(int index, OnClickToggle callback);
    void SetToggle(int index, bool isImmediate);
    void SetToggle(int index) { SetToggle(index, false); }
    void RefreshWidgetColor();
    void OnClickPlayer();
    void OnClickTeam();
    void OnClickHallofFame();
    void OnCompleteGuildRanking();
    void OnCompleteRequestHallOfFameTopRankData();
};

// One row: a player, a team, a season result, or the own rank.
class UIRankingContent : public ScrollItem {
public:
    Platform::Ref<Platform::Image> imgTop3, imgNormal;
    Platform::Ref<UIFace> uiFace;
    Platform::Ref<Platform::Button> btnFace;
    Platform::Ref<Platform::Label> txtRank, txtName, txtTeam, txtTrophy;
    Platform::Ref<Platform::Image> imgNation;
    Platform::Ref<Platform::GameObject> objTeam;  // the team block of team rows
    Platform::Ref<Platform::Button> btnGuildIcon;
    Platform::Ref<Platform::Image> imgGuildIcon;
    Platform::Ref<Platform::Label> txtGuildName;
    std::array<std::shared_ptr<const Platform::Sprite>, 3> top3Sprites;
    std::array<std::shared_ptr<Platform::Material>, 4> top3Material;
    std::shared_ptr<Platform::Material> defaultMaterial;
    std::optional<P_PlayerStatsData> mData;
    std::optional<P_HallOfFameData> hofData;
    std::optional<P_GuildInfoData> mGuildData;
    float nameWidthLimit = 170;

    void Awake() override;
    void RefreshData(int ranking, const P_PlayerStatsData& data);
    void RefreshData(int ranking, const P_HallOfFameData& data);
    void RefreshData(int ranking, const P_GuildInfoData& data);
    void RefreshMyData(const P_PlayerStatsData& data);
    void OnClickFace();
    void OnClickGuildIcon();

    static void Build(Platform::GameObject& root);

private:
    void ShowPlayer(int ranking, const std::string& pic, const std::string& name, const std::string& team,
                    std::int64_t trophies, const std::string& country, bool styled);
    void SetTop3(int ranking, Platform::Label* teamLabel, const char* normalTeamColor);
};

// The season-card list of the hall of fame: the shared recycled list, which asks for six older
// seasons when it is scrolled to its end while older seasons exist.
class UIRankingHallofFameDrag : public ScrollDrag {
public:
    using OnRefreshDragScroll = std::function<void(Platform::Vector3 position)>;
    int seasonNum = 0;
    OnRefreshDragScroll onRefreshDragScroll;

    void Init(int season, OnRefreshDragScroll callback);

protected:
    void OnReachEnd(float x, float y, float z) override;
};

// One season's card with its top three.
class UIRankingHallofFameContent : public ScrollItem {
public:
    static constexpr int SLOTS = 3;
    Platform::Ref<Platform::Label> txtSeasonNumber;
    Platform::Ref<UIGradient> uiGradientBakcGround;
    Platform::Ref<Platform::Button> btnInfo;
    std::array<Platform::Ref<UIFace>, SLOTS> uiFace;
    std::array<Platform::Ref<Platform::Button>, SLOTS> btnFace;
    std::array<Platform::Ref<Platform::Label>, SLOTS> txtName, txtTeam, txtTrophy;
    std::array<Platform::Ref<Platform::Image>, SLOTS> imgNation;
    int seasonNumber = 0;
    std::vector<P_HallOfFameData> mDatas;
    float nameWidthLimit = 170;

    void Awake() override;
    void RefreshData(const std::vector<P_HallOfFameData>& entries);
    void RefreshAlign();
    void OnClickFace(int slot);
    void OnClickFace1() { OnClickFace(0); }
    void OnClickFace2() { OnClickFace(1); }
    void OnClickFace3() { OnClickFace(2); }
    void OnClickInfo();

    static void Build(Platform::GameObject& root);

private:
    Platform::Routine AlignProcess();
};

class UIRanking : public Platform::Behaviour {
public:
    static constexpr const char* RESOURCE_PATH = "UIPopup/UIRanking";
    static UIRanking* instance;
    static UIRanking* Get();  // loaded on first use, laid over the lobby root

    Platform::Ref<Platform::Label> txtTitle, txtGold, txtEnergy;
    Platform::Ref<Platform::Button> btnGold, btnClose;
    Platform::Ref<UIRankingToggle> uiToggle;
    Platform::Ref<Platform::GameObject> panelPlayer, panelTeam, panelHallofFame;
    Platform::Ref<ScrollDrag> playerList, teamList;
    Platform::Ref<UIRankingHallofFameDrag> hallofFameDrag;
    Platform::Ref<Platform::GameObject> panelHallofFameInfo;
    Platform::Ref<Platform::Label> txtHallofFameInfoHeader;
    Platform::Ref<UIGradient> hallofFameInfoGradient;
    Platform::Ref<ScrollDrag> hallofFameInfoList;
    Platform::Ref<Platform::Button> btnHallofFameInfoBack;
    Platform::Ref<Platform::Label> txtComingSoon, txtPreparing;
    Platform::Ref<Platform::GameObject> panelMyRank;
    Platform::Ref<UIRankingContent> myRankContent;

    std::vector<P_PlayerStatsData> globalUserData;
    bool isHallofFameInfo = false;
    int selectSeasonNumber = 0;
    std::vector<int> guildRanking;
    Platform::Vector3 scrollPos;
    // A request for older seasons is out; the next end of the list waits for it.
    bool isHallofFamePaging = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Open();
    void Close();
    void OnToggleRanking(int toggleIndex);
    void RefreshMyRankData(int toggleIndex);
    void RefreshAll();
    void RefreshGold();
    void RefreshEnergy();
    void RefreshSeasonInfoData();
    void OnUpdatePlayer(int index, ScrollItem* row);
    void OnUpdateTeam(int index, ScrollItem* row);
    void OnUpdateHallofFame(int index, ScrollItem* row);
    void OnUpdateHallofFameInfo(int index, ScrollItem* row);
    void OnRefreshDragScroll(Platform::Vector3 position);
    void OpenHallofFameInfo(int seasonNumber);
    void OnCompleteRequestHallOfFameTopRankData();
    void OnCompletRequestHallofFameData();
    void OnCompleteRefreshData() {}
    void OnClickClose();
    void OnClickGold();
    void OnClickHallofFameInfoBack();
    // A new press of the hall-of-fame tab: the card data start again.
    void ResetHallofFamePaging();

    // Team ranks: equal team trophies share a rank, the next team skips (100, 90, 90, 80: 1, 2, 2, 4).
    static std::vector<int> TeamRanks(const std::vector<P_GuildInfoData>& teams);

    static void Build(Platform::GameObject& root);
    static void RegisterTemplate(Platform::Resources& resources = Platform::Resources::Get());

private:
    int hallofFamePage_ = 0;  // tells a late reply of an earlier hall-of-fame tab press
};

}  // namespace Brindle
