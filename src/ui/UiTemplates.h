#pragma once
// Builders of the shared screens, registered under their resource paths and loaded on first use:
//
//   RegisterUiTemplates();                                         // once, at start-up
//   auto* manager = engine.Load<SystemPopupManager>(SystemPopupManager::RESOURCE_PATH);
//   // -> the manager with its system dialog and loading overlay as children
//
// Layouts follow the 720 x 1280 reference canvas.
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace Brindle {

void RegisterUiTemplates(Platform::Resources& resources = Platform::Resources::Get());

// The builders themselves, for scenes that place these screens inside their own objects.
void BuildSystemPopup(Platform::GameObject& root);
void BuildSystemLoading(Platform::GameObject& root);
void BuildSystemNotice(Platform::GameObject& root);
void BuildPopToast(Platform::GameObject& root);
void BuildSystemPopupManager(Platform::GameObject& root);

// Canvas drawing orders of the shared screens.
inline constexpr int kSystemPopupOrder = 100;
inline constexpr int kNoticeOrder = 150;
inline constexpr int kToastOrder = 160;
inline constexpr int kLoadingOrder = 200;

}  // namespace Brindle
