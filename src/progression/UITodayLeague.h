#pragma once
// Today's league: the battle page's button (the player's rank, the day's league type, the time
// left), the popup with the day's ranking, the player's own entry and a countdown, and its rows.
// All league state comes from the web server; the client decides when to ask and when the player
// may close; every screen that asks for today's league comes through SendRequestTodayLeague.
//
//   UITodayLeaguePopup::SendRequestTodayLeague();   // the button: the data, then the popup or the claim
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/TodayLeagueTypes.h"
#include "net/web/records/WebRecords.h"
#include "platform/ui/Widgets.h"
#include "ui/ScrollItem.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

class ScrollDrag;
class UICharacter;
class UIFace;
class UIPopupColor;
class UITimer;
class UITutorialFinger;

class UITodayLeagueItem : public ScrollItem {
public:
    Platform::Ref<Platform::Image> imgTop3Bg, imgBg, imgMyNation;
    Platform::Ref<UIFace> uiFace;
    Platform::Ref<Platform::Button> btnFace;
    Platform::Ref<Platform::Label> txtRanking, txtName, txtGuild, txtGold, txtScore;
    Platform::Ref<Platform::GameObject> objGuild;
    std::array<Platform::Color, 3> top3Sprites{};  // backgrounds of ranks 1 to 3 (the scene's pictures)
    std::array<std::shared_ptr<Platform::Material>, 4> top3Material{};
    std::shared_ptr<Platform::Material> defaultMaterial;
    P_TodayLeagueData mData;
    float nameWidthLimit = 170;

    void Awake() override;
    void RefreshData(int rank, const P_TodayLeagueData& entry);
    void OnClickFace();
};

class UITodayLeaguePopup : public UIPopupBase {
public:
    using UIPopupBase::OnClickClose;
    using UIPopupBase::Open;
    using TodayLeagueType = Brindle::TodayLeagueType;
    using TodayLeagueID = Brindle::TodayLeagueID;
    using TodayLeagueState = Brindle::TodayLeagueState;
    inline static Platform::Ref<UITodayLeaguePopup> instance;

    Platform::Ref<Platform::Label> txtTitle, txtCount, txtType, txtDesc, txtEnd, txtReward, txtScoreHead;
    Platform::Ref<UITimer> uiTimer;
    Platform::Ref<UIPopupColor> uiPopupColor;
    Platform::Ref<Platform::Image> imgBg;
    std::array<Platform::Color, 3> sprBgList{};
    Platform::Ref<UICharacter> uiCharacter;
    Platform::Ref<ScrollDrag> scrollDrag;
    Platform::Ref<UIFace> uiFace;
    Platform::Ref<Platform::Button> btnFace, btnClose;
    Platform::Ref<Platform::Label> txtRanking, txtMyName, txtMyGuild, txtMyName_NoGuild, txtGold, txtScore;
    Platform::Ref<Platform::Image> imgMyNation, imgMyNation_NoGuild;
    float playerNameSize = 270;
    std::vector<std::string> rewards;
    std::string characterShown;  // costume loaded in the character view

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void Open() override;
    void Open(const std::vector<std::string>& addResult);
    void OpenFinish() override;
    void OnClickClose() override;
    void OnClickFace();
    void OnCompleteTimer();
    void OnUpdateItem(int index, ScrollItem* row);
    void UpdateMyData();
    void SetType(TodayLeagueType type);
    void UpdatetRankingScroll();
    bool IsShown() const { return gameObject().activeInHierarchy(); }
    void Hide() { gameObject().SetActive(false); }
    void Resize() {}

    static void SendRequestTodayLeague();
    static UITodayLeaguePopup* Get() { return instance.get(); }
    static UITodayLeaguePopup* Create(Platform::GameObject& parent);

private:
    void Draw();
};

class UITodayLeagueBtn : public Platform::Behaviour {
public:
    inline static Platform::Ref<UITodayLeagueBtn> instance;
    std::array<Platform::Ref<Platform::GameObject>, 3> arrImage;
    Platform::Ref<Platform::Button> button;
    Platform::Ref<UITimer> uITimer;
    Platform::Ref<Platform::Label> textRank, textRankNum, textRankComplete;
    Platform::Ref<UITutorialFinger> objFinger;
    int nowDayOfWeek = -1;
    bool firstInTodayLeague = false;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void RefreshData();
    void OnClickBtn();
    void OnCompleteTimer();
    void SetFirstInTodayLeague() { firstInTodayLeague = true; }
    // Developer entry: the button with test values of a league type.
    void TestRefreshData(TodayLeagueType type);

    // Puts the button's parts on the battle page's placeholder.
    static UITodayLeagueBtn* Attach(Platform::GameObject& placeholder);

private:
    void ShowRank(const std::string& rank, TodayLeagueType type);
    void ShowFinger();
};

}  // namespace Brindle
