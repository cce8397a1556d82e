/*
 * Shifts a label once at start by the offset of the first style whose language matches the game's;
 * without a match the label stays put.
 */
#include "ui/UITextLocalizing.h"

#include "data/GameOptions.h"
#include "ui/UIGlobalTextPosition.h"

namespace Brindle {

void UITextLocalizing::Start() {
    text = gameObject().GetComponent<Platform::Label>();
    const int language = GameOptions::GetLanguageCode();
    for (const TextStyle& style : lstStyle) {
        if (LanguageCodeOf(static_cast<EGlobalLanguage>(style.lang)) != language) continue;
        transform().SetLocalPosition(transform().localPosition() + style.move);
        return;
    }
}

}  // namespace Brindle
