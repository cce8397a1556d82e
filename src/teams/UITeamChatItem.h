#pragma once
// A row of the team room's list and its cells: chat lines (the player's own and others'), member
// news (a win streak, a league grade-up), system notices and the booster card, through which
// members help each other's booster requests and the requester collects them.
//
//   row->_removeCallback = [this](const auto& request) { RemoveReceivedBooster(request); };
//   row->RefreshData(record);   // shows the cell of the record's kind; the row takes its height
//
// Texts from the server (chat, nicknames) are shown as written, never read as markup.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "data/GuildChatData.h"
#include "net/web/records/WebRecords.h"
#include "platform/render/Animator.h"
#include "platform/ui/Widgets.h"
#include "ui/ScrollItem.h"
#include "ui/UIEffect.h"
#include "ui/UIFace.h"

namespace Brindle {

// What every cell does first: the face of a member's picture (the default face without one) and
// the age of a record as "... ago".
class UITeamChatCell : public Platform::Behaviour {
public:
    int _defaultHeight = 152;

protected:
    static void ShowFace(UIFace* face, const std::string& picture);
    static void ShowAge(Platform::Label* label, const GuildChatData& data);
};

class UITeamChat : public UITeamChatCell {
public:
    Platform::Ref<UIFace> _face;
    Platform::Ref<Platform::Label> _textNickname, _textDesc, _textTime;
    Platform::Ref<Platform::Image> _imgBg;

    int RefreshData(const GuildChatData& data);
};

class UITeamChatMember : public UITeamChatCell {
public:
    Platform::Ref<UIFace> _face;
    Platform::Ref<Platform::Label> _textDesc, _textTime;
    Platform::Ref<Platform::Image> _imgMark;

    int RefreshData(const GuildChatData& data);
};

class UITeamChatNotice : public UITeamChatCell {
public:
    Platform::Ref<Platform::Label> _textDesc, _textTime;

    int RefreshData(const GuildChatData& data);
};

class UITeamChatBooster : public UITeamChatCell {
public:
    using Action = std::function<void()>;

    Platform::Ref<Platform::Label> _textNickName, _textTitle, _textSub, _textCount, _textBtnHelp, _textBtnHelpGray,
        _textGoldCnt, _textBtnReceive, _textBtnReceiveGray;
    Platform::Ref<Platform::GameObject> _objBubble;
    Platform::Ref<Platform::Button> _btnHelp, _btnReceive;
    Platform::Ref<Platform::RectTransform> _trBoosterReq;
    Platform::Ref<Platform::Image> _imgCard, _imgBooster, _imgGauge, _imgBtnHelpBg, _imgBtnHelpBgGray, _imgBtnReceiveBg,
        _imgBtnReceiveBgGray;
    Platform::Ref<UIEffect> _uiEffect;
    Platform::Ref<Platform::Animator> _boosterAnimator;

    bool _isMyRequest = false, _isAlReadyHelp = false, _isAlReadyComplete = false;
    float maxGaugeSize = 0;
    std::shared_ptr<GuildChatData> _guildBoosterData;
    Action _helpCallback;
    // The room's removal of a collected request's row, given the request that was collected.
    std::function<void(const std::shared_ptr<GuildChatData>& request)> _removeCallback;

    static constexpr float REVEAL_DELAY = 0.2f;

    void Awake() override;
    int RefreshData(const std::shared_ptr<GuildChatData>& data);

    void OnClickHelp();
    void OnClickReceive();
    void OnCompleteSupport();
    void OnErrorSupport(const P_Popup& data);

    // Steps of the reveal of the player's own new request; the animator's states call the middle three.
    void StartBoosterEffect();
    void ChangeBoosterBg();
    void ShowBoosterImg();
    void ShowBoosterBg();
    void EndBoosterEffect();

private:
    Platform::Routine RevealProcess();
    void ShowFaces();
    bool cardIs04_ = false;  // which of the two reveal faces the card shows
};

class UITeamChatItem : public ScrollItem {
public:
    Platform::Ref<UITeamChatBooster> _booster;
    std::array<Platform::Ref<UITeamChat>, 2> _chat;            // [0] the player's lines, [1] others'
    std::array<Platform::Ref<UITeamChatMember>, 2> _member;    // [0] win streak, [1] grade-up
    Platform::Ref<UITeamChatNotice> _notice;
    // The room's removal of a collected request's row, by the request (rows shift while it is sent).
    std::function<void(const std::shared_ptr<GuildChatData>& request)> _removeCallback;

    void RefreshData(const std::shared_ptr<GuildChatData>& data_p);
    void ItemDisable();
    void BoosterHelpCallback();

    // The row template of the team room's list, with one cell of each kind.
    static void Build(Platform::GameObject& root);
};

}  // namespace Brindle
