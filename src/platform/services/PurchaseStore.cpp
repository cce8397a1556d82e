/*
 * Answers purchase calls on a device without a store by reporting PurchasingUnavailable to the
 * listener. Initialize keeps the listener pointer, and later InitiatePurchase calls report through
 * it; the product list stays empty. The enum-to-text functions give fixed names, with a fallback
 * for values outside the enumerators.
 */
#include "platform/services/PurchaseStore.h"

#include "platform/engine/Log.h"

namespace Brindle::Platform {

const char* ToString(InitializationFailureReason reason) {
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    return "AppNotKnown";
}

const char* ToString(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return "Unknown";
}

const char* ToString(ProductType type) {
    switch (type) {
    case ProductType::Consumable: return "Consumable";
    case ProductType::NonConsumable: return "NonConsumable";
    case ProductType::Subscription: return "Subscription";
    }
    // A value outside the enumerators, such as 3, reads as Consumable.
    return "Consumable";
}

PurchaseStore& PurchaseStore::Get() {
    if (auto* installed = Current()) return *installed;
    static PurchaseStore desktop;
    return desktop;
}

bool PurchaseStore::Initialize(std::vector<ProductDefinition>, Listener* listener, std::string*) {
    // The pointer is not owned: a listener destroyed before the store must be detached first. It
    // is stored before the callback, so a listener that detaches itself from inside
    // OnInitializeFailed stays detached.
    listener_ = listener;
    Log::Info("PurchaseStore : no store on this device");
    if (listener_) listener_->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
    // True means the initialisation was started; its failure has already reached the listener
    // inside this call, and the error text is left untouched.
    return true;
}

void PurchaseStore::InitiatePurchase(const ProductRef& product, const std::string&) {
    // With no listener, before Initialize or after DetachListener, the request ends silently.
    if (listener_) listener_->OnPurchaseFailed(product, PurchaseFailureReason::PurchasingUnavailable);
}

// No purchase is ever opened here, so there is none to close.
void PurchaseStore::ConfirmPendingPurchase(const ProductRef&) {}

}  // namespace Brindle::Platform
