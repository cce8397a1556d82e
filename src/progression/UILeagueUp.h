#pragma once
// The league-up popup: the new league's name and emblem over the lobby's top layer; it closes itself
// closeTime seconds after opening. The milestone road opens it for every LEAGUE reward of a step.
//
//   UILeagueUp::Get()->Open("LEAGUE:S2");
#include <string>

#include "platform/ui/Widgets.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

class UILeagueUp : public UIPopupBase {
public:
    using UIPopupBase::OnClickClose;
    inline static Platform::Ref<UILeagueUp> instance;

    Platform::Ref<Platform::Image> imgEmblem;
    Platform::Ref<Platform::Label> textTitle, textLeague;
    Platform::Ref<Platform::GameObject> fx;
    float closeTime = 4;
    std::string shownLeague;  // id of the league shown

    void Awake() override;
    void OnDestroy() override;
    // reward: "LEAGUE:" followed by a league id.
    void Open(const std::string& reward);
    void SetLeague(const std::string& id);
    void OnClickClose() override;

    static UILeagueUp* Get() { return instance.get(); }
    static UILeagueUp* Create(Platform::GameObject& parent);

private:
    Platform::Routine CloseAfter();
};

}  // namespace Brindle
