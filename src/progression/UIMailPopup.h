#pragma once
// The mailbox: notices and normal mail in two tabs, a recycled list of rows, the count of mail not
// seen yet per tab, taking a mail's reward (an advert mail's after a rewarded video) and deleting.
// Which mail was seen is kept on the device as two lists of ids.
//
//   UIMailPopup::Get()->Open();   // ToS_MAIL_LIST, then the tab with new notices or the normal tab
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "net/web/records/WebRecords.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Widgets.h"
#include "ui/ScrollDrag.h"
#include "ui/ScrollItem.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

// The grey look of a cell's graphic while its reward is taken.
class UIGrayScaleEffect : public Platform::Behaviour {
public:
    void SetGrayScale(bool on);
    bool isGrayScale() const { return on_; }

private:
    bool on_ = false;
};

// The reward cells of a mail in one centred line, spaced by `spacing`.
class UIMailRewardGrid : public Platform::Behaviour {
public:
    Platform::Vector2 spacing{9, 40};
    void Rebuild();  // places the active cells
};

class UIMailItem : public ScrollItem {
public:
    using OnRemove = std::function<void(std::int64_t mailboxId)>;

    Platform::Ref<Platform::Label> textTitle, textMessage, textTime;
    Platform::Ref<Platform::Button> button, btnDelete;
    Platform::Ref<UIMailRewardGrid> gridReward;
    Platform::Ref<Platform::Image> imgMail;
    std::vector<Platform::Ref<Platform::Image>> lstBackground, lstIcon, lstCheck;
    std::vector<Platform::Ref<Platform::Label>> lstAmount;
    std::vector<Platform::Ref<UIGrayScaleEffect>> lstEffectBackground, lstEffectIcon, lstEggectCheck;
    Platform::Ref<Platform::GameObject> objGift, objNew, objAD;
    Platform::Ref<Platform::Label> textFreeAD, textFreeGold;
    P_Mailbox mailbox;
    OnRemove onRemove;
    std::string temp11;  // the reward string, for the developer test

    void Awake() override;
    void SetData(int index, const P_Mailbox& mail, int tab, OnRemove remove);
    // The time left in words: days and hours, hours and minutes, minutes, or the under-a-minute text.
    static std::string GetTimeString(std::int64_t spanSeconds);
    void RewardOrADUpdate();
    void OnClick();
    void OnClickDelete();
    void NotDeleteAndGetReward();
    void Test();

    // The replies act on the mail their request was sent for, whichever row shows it by then.
    static void OnComplete(std::int64_t mailboxId, const OnRemove& remove);
    static void OnFail(std::int64_t mailboxId, const OnRemove& remove);
    static void OnADComplete(std::int64_t mailboxId, const OnRemove& remove);
    static void OnADServerComplete(std::int64_t mailboxId, const OnRemove& remove);

    static void Build(Platform::GameObject& root);

private:
    Platform::GameObject* NewCell();
};

class UIMailPopup : public UIPopupBase {
public:
    using UIPopupBase::OnClickClose;
    using UIPopupBase::Open;
    enum class TAB_TYPE { NOTICE = 0, NORMAL = 1 };
    static constexpr const char* RESOURCE_PATH = "UIPopup/UIMailPopup";
    static constexpr const char* NOTICE_KEY = "NOTICE_MAIL_ID_LIST";
    static constexpr const char* NORMAL_KEY = "NORMAL_MAIL_ID_LIST";
    static constexpr const char* MAIN_KEY = "MAIN_ID_LIST";

    static UIMailPopup* instance;
    static UIMailPopup* Get();  // loaded on first use

    Platform::Ref<Platform::Label> textTitle;
    Platform::Ref<Platform::Button> btnClose;
    Platform::Ref<Platform::GameObject> nullMail;
    Platform::Ref<Platform::Label> textNullMail;
    Platform::Ref<UIMailItem> uIMailItem;
    Platform::Ref<ScrollDrag> scrollDrag;
    Platform::Ref<Platform::Button> btnNoticeOn, btnNoticeOff, btnNormalOn, btnNormalOff;
    Platform::Ref<Platform::Label> textNoticeOn, textNoticeOff, textNormalOn, textNormalOff;
    Platform::Ref<Platform::Label> textMeshNewNoticeCount, textMeshNewNormalCount;
    std::vector<UIMailItem*> lstMailItem;
    std::set<std::int64_t> dicOldMainID;
    TAB_TYPE tabType = TAB_TYPE::NOTICE;

    void Awake() override;
    void OnDestroy() override;
    void Open() override;
    void OnCompleteMailList();
    void OnClickNoticeTab();
    void OnClickNormalTab();
    void OnUpdateItem(int index, ScrollItem* row);
    void RefreshNewOrGift(int index, UIMailItem& row);
    void OnRemoveMail(std::int64_t id);
    void AddOldMailID(std::int64_t id);
    int GetNewMailCount(TAB_TYPE tab) const;
    void RefreshCountUI();
    void SaveMailUID(TAB_TYPE tab);
    void LoadMainUID();
    void Delete_MAIN_ID_LIST();

    // The mail of the tab shown.
    std::vector<P_Mailbox>& lstSelectMail() const;
    static std::vector<P_Mailbox>& MailOf(TAB_TYPE tab);
    // The row that shows the mail, if any.
    UIMailItem* RowOf(std::int64_t mailboxId) const;

    static void Build(Platform::GameObject& root);
    static void RegisterTemplate(Platform::Resources& resources = Platform::Resources::Get());

private:
    void ShowTab(TAB_TYPE tab);
    void FillList();
    void SetTabButtons();
};

}  // namespace Brindle
