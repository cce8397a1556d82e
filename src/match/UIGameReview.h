#pragma once
// The review prompt the result screen opens after a qualifying win: it invites the player to rate
// the game and opens the store page. Any of its buttons closes it and gives the result screen its
// buttons back; it has no back-key entry of its own.
//
//   UIGameReview* review = UIGameReview::Create(canvas);
//   review->Open([] { /* the result screen's buttons again */ });
#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class UIGameReview : public Platform::Behaviour {
public:
    using OnClickButton = std::function<void()>;

    Platform::Ref<Platform::Label> txtTitle, txtContent, txtContent2;
    Platform::Ref<Platform::Button> btnReview, btnCancel, btnClose;
    Platform::Ref<Platform::Label> txtReview, txtCancel;
    OnClickButton onClickClose;
    std::string reviewURL;

    static UIGameReview* Create(Platform::GameObject& parent);

    void Open(OnClickButton onClickClose_p);
    void OnClickReview();
    void OnClickCancel() { Close(); }
    void Close();
    bool IsOpen() const { return gameObject().activeSelf(); }
};

}  // namespace Brindle
