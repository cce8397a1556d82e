#pragma once
// What the camp, shop and missions pages need of layers that are not on this branch's base: the
// tutorial director's step 8 and the platform store (OrvaneManagerPayment). Each is set by the layer
// when it starts; an unset hook writes nothing and reads as "not ready", so the pages run alone.
//
//   LobbyPageLinks::paymentIsInitialized = [] { return OrvaneManagerPayment::instance->IsInitialized(); };
#include <functional>
#include <string>

namespace Brindle {

struct LobbyPageLinks {
    using Action = std::function<void()>;

    inline static Action startTutorialStep8;  // TutorialManager::StartTutorialStep8
    // UIBonus::Open(DAILY_BONUS) and UIBonus::Open(SUPER_BONUS): the bonus roulette
    inline static Action openDailyBonus, openSuperBonus;

    // ---- the platform store ----
    inline static std::function<bool()> paymentIsInitialized;  // OrvaneManagerPayment::IsInitialized
    // OrvaneManagerPayment::GetProductLocalizedPriceString: "" when the store has no such product.
    inline static std::function<std::string(const std::string& productId)> localizedPrice;
    // OrvaneManagerPayment::Purchase(productId, onComplete, onFail): onComplete runs once the web
    // server has accepted the receipt; a failure hides the loading overlay itself, then runs onFail
    // (may be empty).
    inline static std::function<void(const std::string& productId, Action onComplete, Action onFail)> purchase;

    static bool PaymentReady() { return paymentIsInitialized && paymentIsInitialized(); }
    static void Reset() {
        startTutorialStep8 = nullptr;
        openDailyBonus = openSuperBonus = nullptr;
        paymentIsInitialized = nullptr;
        localizedPrice = nullptr;
        purchase = nullptr;
    }
};

}  // namespace Brindle
