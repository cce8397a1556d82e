#pragma once
// The loading overlay and the plain "LOADING" label.
//
// The overlay shows at once as a clear layer (On(false)); only when the wait lasts longer than
// 3 s does it dim the screen and turn its spinner in 45-degree steps. It also plays the one-time
// transition from the title into the lobby (TitleLoading).
#include <array>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"
#include "ui/UIEffect.h"

namespace Brindle {

class UISystemLoading : public Platform::Behaviour {
public:
    static constexpr const char* RESOURCE_PATH = "UIPopup/UISystemLoading";
    static constexpr float SPIN_STEP_SEC = 0.09f;
    static constexpr float SPIN_STEP_DEGREES = 45;

    static UISystemLoading* instance;
    Platform::Ref<Platform::Image> sprBackground;
    Platform::Ref<Platform::GameObject> objLoading;  // the spinner
    Platform::Ref<Platform::Label> txtInfo;
    std::array<Platform::Ref<UIEffect>, 3> uiEffects;  // the title transition
    bool isOn = false;
    float startTime = 0, endTime = 0;
    float waitSec = 3;
    Platform::Vector3 loadingAngle{0, 0, 0};
    float nextTime = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;  // the spinner

    void Open();
    void On(bool isShowLoading);
    void ShowLoading(bool isShowLoading);
    void SetInfoText(int textType);
    void Off();
    void TitleLoading();
    // Opened and not hidden since.
    bool IsShowing() const { return shownBeforeStart_ && gameObject().activeSelf(); }

private:
    Platform::Routine WaitLoadingProcess();
    Platform::Routine TitleLoadingProcess();
    void StartEffect(std::size_t i);
    void StopEffect(std::size_t i);
    bool shownBeforeStart_ = false;
};

class UILoading : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Label> txtLoading;
    int index = 0;
    std::string strBuilder;

    void ShowLoading();
    void HideLoading();

private:
    Platform::Routine LoadingProcess();
};

}  // namespace Brindle
