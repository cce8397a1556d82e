/*
 * Rewrites a label's text with a font-weight tag and lays out its characters with an optional
 * slant. Update compares the label and the options with the values last seen and only raises
 * isRefresh; LateUpdate then runs Refresh once, however many changes the frame brought. Refresh
 * gets the new text and the italic lock from CorrectFontText, and leaves the slanted quads in the
 * object's TextMeshStyle.
 */
#include "ui/UIGlobalFontCorrector.h"

#include "data/TextDataManager.h"
#include "ui/TextMeshInfo.h"

namespace Brindle {

namespace {

constexpr std::string_view kOpen = "<font-weight=";
constexpr std::string_view kClose = "</font-weight>";

// Drops everything up to the first ">" and every closing tag, when the text holds a weight tag.
std::string StripWeightTag(std::string text) {
    // Turns "<font-weight=300>Hi</font-weight>" into "Hi". Text in front of the opening tag is
    // lost as well.
    const auto tag = text.find(kOpen);
    const auto gt = text.find('>');
    if (tag == std::string::npos || gt == std::string::npos) return text;
    text = text.substr(gt + 1);
    // The search resumes at the same position because erasing moves the rest of the text there.
    for (auto at = text.find(kClose); at != std::string::npos; at = text.find(kClose, at)) text.erase(at, kClose.size());
    return text;
}

std::string Wrap(std::string_view weight, const std::string& text) {
    return std::string(kOpen) + std::string(weight) + ">" + text + std::string(kClose);
}

bool RichText(const Platform::Label& l) { return l.richText; }
bool RichText(const Platform::TextRenderer&) { return true; }
float EmSize(const Platform::Label& l) { return static_cast<float>(l.fontSize); }
float EmSize(const Platform::TextRenderer& t) { return static_cast<float>(t.fontSize) * t.characterSize; }

}  // namespace

FontCorrection CorrectFontText(std::string text, bool useAllLanguage, bool onlyEnglish) {
    FontCorrection out;
    if (text.empty()) return out;
    // Takes precedence over useAllLanguage: the weight is fixed at 300 and the slant is locked
    // off.
    if (onlyEnglish) {
        out.text = Wrap("300", StripWeightTag(std::move(text)));
        out.italicLock = true;
        return out;
    }
    std::string weight;
    const auto tag = text.find(kOpen);
    // The last condition makes sure that three characters follow the opening tag.
    if (tag != std::string::npos && text.size() >= 18 && tag + kOpen.size() + 3 <= text.size())
        weight = text.substr(tag + kOpen.size(), 3);
    if (useAllLanguage) {
        weight = TextDataManager::GetNowLanguageFontWeightString();
        // Stripping before wrapping keeps tags from nesting when text that is already corrected
        // comes through again.
        text = Wrap(weight, StripWeightTag(std::move(text)));
    }
    out.text = std::move(text);
    // Without useAllLanguage, the weight found in the text itself decides the lock.
    out.italicLock = weight == "300";
    return out;
}

template <class LabelT>
bool FontCorrectorBase<LabelT>::TakeLabel() {
    if (!txt) txt = gameObject().template GetComponent<LabelT>();
    return static_cast<bool>(txt);
}

template <class LabelT>
void FontCorrectorBase<LabelT>::OnEnable() {
    if (!TakeLabel()) {
        Destroy(this);
        return;
    }
    isRefresh = true;
}

template <class LabelT>
void FontCorrectorBase<LabelT>::Update() {
    if (!txt) return;
    // lastText holds the text before correction: "Hi" is stored, LateUpdate wraps it, the next
    // frame sees a difference and stores the wrapped text, and the frame after finds them equal. A
    // language change alone alters none of these values, so it needs StartRefresh.
    if (txt->text != lastText || OnlyEnglish != lastOnlyEnglish || UseAllLanguage != lastUseAllLanguage ||
        Italic != lastItalic) {
        isRefresh = true;
        lastText = txt->text;
        lastOnlyEnglish = OnlyEnglish;
        lastUseAllLanguage = UseAllLanguage;
        lastItalic = Italic;
    }
}

template <class LabelT>
void FontCorrectorBase<LabelT>::LateUpdate() {
    if (!isRefresh) return;
    Refresh();
    isRefresh = false;
}

template <class LabelT>
void FontCorrectorBase<LabelT>::Refresh() {
    if (!TakeLabel() || txt->text.empty()) return;
    isItalicLock = false;
    FontCorrection corrected = CorrectFontText(txt->text, UseAllLanguage, OnlyEnglish);
    txt->text = std::move(corrected.text);
    isItalicLock = corrected.italicLock;
    nowItalicValue = Italic && !isItalicLock ? ItalicValue : 0;

    // Must follow the text assignment, so that the quads match the corrected text.
    std::vector<CharacterQuad> quads = LayoutCharacters(txt->text, RichText(*txt), EmSize(*txt));
    if (quads.empty()) return;
    const float k = nowItalicValue / 100.0f;
    for (CharacterQuad& q : quads) {
        // The shift grows with the distance from the baseline, which itself stays put. With a
        // value of 40, an edge at +20 moves by 8 and one at -5 by -2.
        const float topShift = k * (q.top - q.baseline);
        const float bottomShift = k * (q.bottom - q.baseline);
        q.vertices[0].x += bottomShift;
        q.vertices[1].x += topShift;
        q.vertices[2].x += topShift;
        q.vertices[3].x += bottomShift;
    }
    TextMeshStyle::Of(txt->gameObject()).characters = std::move(quads);
}

// The member bodies are visible only here, so a further label type needs its own line here and in
// the header.
template class FontCorrectorBase<Platform::Label>;
template class FontCorrectorBase<Platform::TextRenderer>;

}  // namespace Brindle
