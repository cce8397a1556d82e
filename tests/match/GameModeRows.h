#pragma once
// What the rule rows of a game-mode popup show: their descriptions and where they stand.
#include <string>
#include <vector>

#include "match/UIGameModeItem.h"

namespace Brindle::GameModeRows {

inline std::vector<std::string> Descs(const std::vector<Platform::Ref<UIGameModeItem>>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row->textDesc->PlainText());
    return out;
}

inline std::vector<float> Ys(const std::vector<Platform::Ref<UIGameModeItem>>& rows) {
    std::vector<float> out;
    for (const auto& row : rows) out.push_back(row->transform().rectTransform()->anchoredPosition.y);
    return out;
}

}  // namespace Brindle::GameModeRows
