/*
 * Walks a cursor through a fixed table of text ids as keys are released and hands the current id
 * to whichever hook is set. Attach builds the key object, binds its hooks to the director's
 * overlay and hands it to the director's per-frame callback.
 */
#include "devtools/TutorialTestKeys.h"

#include <algorithm>
#include <memory>
#include <tuple>

#include "platform/engine/Input.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/UIGameTutorial.h"

namespace Brindle {

void TutorialTestKeys::Update() {
    const Platform::Input& input = Platform::Input::Get();
    constexpr int last = static_cast<int>(TEXT_IDS.size()) - 1;
    if (input.GetKeyUp('p') && hideCenterMessageBox) hideCenterMessageBox();
    for (auto [key, animation, count] : {std::tuple{'o', "idle01", 3}, std::tuple{'i', "idle02", 5}}) {
        if (!input.GetKeyUp(key)) continue;
        if (showCenterMessageBox) showCenterMessageBox(TEXT_IDS[static_cast<std::size_t>(index_test)], animation, count);
        index_test = std::min(index_test + 1, last);
    }
    if (input.GetKeyUp('l')) {
        if (showBubbleMessageBox) showBubbleMessageBox(TEXT_IDS[static_cast<std::size_t>(index_test)], "", 1);
        index_test = std::max(index_test - 1, 0);
    }
}

void TutorialTestKeys::Attach(TutorialManager& director) {
    const Platform::Ref<TutorialManager> self(&director);
    auto overlay = [self]() -> UIGameTutorial* {
        const TutorialManager* d = self.get();
        // Looked up on each call, so an overlay that is created or replaced after Attach is still
        // found.
        UIGameTutorial* own = d ? d->uiGameTutorial.get() : nullptr;
        return own ? own : UIGameTutorial::instance;
    };
    auto keys = std::make_shared<TutorialTestKeys>();
    keys->hideCenterMessageBox = [overlay] {
        if (UIGameTutorial* o = overlay()) o->HideCenterMessageBox();
    };
    keys->showCenterMessageBox = [overlay](const std::string& textId, const std::string& animation, int count) {
        if (UIGameTutorial* o = overlay()) o->ShowCenterMessageBox(textId, animation, count);
    };
    keys->showBubbleMessageBox = [overlay](const std::string& textId, const std::string& animation, int count) {
        if (UIGameTutorial* o = overlay()) o->ShowBubbleMessageBox(textId, animation, count);
    };
    // After Attach returns, this callback holds the last reference to the keys, so replacing it
    // frees them.
    director.developerKeys = [keys] { keys->Update(); };
}

}  // namespace Brindle
