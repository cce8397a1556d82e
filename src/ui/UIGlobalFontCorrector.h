#pragma once
// Font correctors: put the current language's font-weight tag around a label's text and slant its
// characters. UIGlobalFontCorrector sits on a screen label, UIGlobalFontCorrector_InGameObject on a
// label placed in the game world. Each watches its label: a frame in which the text or an option
// changed (or StartRefresh was called) ends with a correction; an unchanged label costs one
// comparison per frame. A correction changes the text, so the next frame corrects once more and the
// label then settles (the second result is the same text).
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/render/RenderData.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

// The text part of a correction, shared by both correctors and usable without a label.
struct FontCorrection {
    std::string text;
    bool italicLock = false;
};
// A text without changes when it is empty.
FontCorrection CorrectFontText(std::string text, bool useAllLanguage, bool onlyEnglish);

template <class LabelT>
class FontCorrectorBase : public Platform::Behaviour {
public:
    Platform::Ref<LabelT> txt;
    bool UseAllLanguage = true;
    bool OnlyEnglish = false;
    bool Italic = false;
    float ItalicValue = 40;
    bool isItalicLock = false;
    float nowItalicValue = -1;
    std::string lastText;
    bool lastOnlyEnglish = false, lastUseAllLanguage = false, lastItalic = false;
    bool isRefresh = false;

    void StartRefresh() { isRefresh = true; }
    void Refresh();

    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool TakeLabel();
};

class UIGlobalFontCorrector : public FontCorrectorBase<Platform::Label> {};
class UIGlobalFontCorrector_InGameObject : public FontCorrectorBase<Platform::TextRenderer> {};

extern template class FontCorrectorBase<Platform::Label>;
extern template class FontCorrectorBase<Platform::TextRenderer>;

}  // namespace Brindle
