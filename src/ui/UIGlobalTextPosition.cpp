/*
 * Shifts a label and sets its character spacing from the first entry that matches the current
 * language; with no match the last placement stays.
 */
#include "ui/UIGlobalTextPosition.h"

#include "data/GameOptions.h"
#include "data/TextDataManager.h"
#include "ui/TextMeshInfo.h"

namespace Brindle {

int LanguageCodeOf(EGlobalLanguage language) {
    switch (language) {
    case EGlobalLanguage::Korean: return GameOptions::LANGUAGE_KOREAN;
    case EGlobalLanguage::Japanese: return GameOptions::LANGUAGE_JAPANESE;
    case EGlobalLanguage::English: return GameOptions::LANGUAGE_ENGLISH;
    case EGlobalLanguage::ChineseTraditional: return GameOptions::LANGUAGE_CHINESE_TRADITIONAL;
    }
    // Reached only by a value outside the enumeration.
    return GameOptions::LANGUAGE_ENGLISH;
}

void UIGlobalTextPosition::Awake() {
    // Must be read before the first Refrsh, which moves the label. Each shift starts from this
    // position, so repeated calls do not add up: 10 with a move of 5 gives 15 every time.
    if (auto* rt = transform().rectTransform()) pos = rt->anchoredPosition;
    Refrsh();
}

void UIGlobalTextPosition::Refrsh() {
    if (!TextDataManager::instance) return;
    textMesh = gameObject().GetComponent<Platform::Label>();
    const int language = TextDataManager::GetNowLanguage();
    const GlobalLanguageData* entry = nullptr;
    for (const auto& data : arrData)
        if (LanguageCodeOf(data.eGlobalLanguage) == language) {
            entry = &data;
            break;
        }
    auto* rt = transform().rectTransform();
    if (!entry || !rt) return;
    rt->anchoredPosition = pos + Platform::Vector2{entry->move.x, entry->move.y};
    TextMeshStyle::Of(gameObject()).characterSpacing = entry->characterSpacing;
}

}  // namespace Brindle
