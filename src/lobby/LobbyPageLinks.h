#pragma once
// What the camp, shop and bonus pages need of the layers above them: the tutorial director's step 8
// and the platform store (OrvaneManagerPayment). The composition roots of the executable set them
// (src/main).
//
//   LobbyPageLinks::paymentIsInitialized = [] { return OrvaneManagerPayment::instance->IsInitialized(); };
#include <functional>
#include <string>

#include "platform/engine/Link.h"

namespace Brindle {

struct LobbyPageLinks {
    using Action = std::function<void()>;
    template <class Signature>
    using Link = Platform::Link<Signature>;

    // TutorialManager::StartTutorialStep8
    inline static Link<void()> startTutorialStep8{"LobbyPageLinks::startTutorialStep8", Platform::kInLobby};

    // ---- the platform store ----
    // OrvaneManagerPayment::IsInitialized
    inline static Link<bool()> paymentIsInitialized{"LobbyPageLinks::paymentIsInitialized", Platform::kInLobby};
    // OrvaneManagerPayment::GetProductLocalizedPriceString: "" when the store has no such product.
    inline static Link<std::string(const std::string& productId)> localizedPrice{"LobbyPageLinks::localizedPrice",
                                                                                 Platform::kInLobby};
    // OrvaneManagerPayment::Purchase(productId, onComplete, onFail): onComplete runs once the web
    // server has accepted the receipt; a failure hides the loading overlay itself, then runs onFail
    // (may be empty).
    inline static Link<void(const std::string& productId, Action onComplete, Action onFail)> purchase{
        "LobbyPageLinks::purchase", Platform::kInLobby};

    static bool PaymentReady() { return paymentIsInitialized && paymentIsInitialized(); }
};

}  // namespace Brindle
