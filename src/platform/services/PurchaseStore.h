#pragma once
// The platform's in-app purchase service for consumable products. The store confirms nothing on its
// own: a purchase it reports through ProcessPurchase stays open (and is reported again after the next
// initialisation, in a later run too) until the game confirms it with ConfirmPendingPurchase.
//
//   store.Initialize({{"g_gold_01", ProductType::Consumable}}, &listener, &error);
//   // later, on the main thread: listener.OnInitialized() or listener.OnInitializeFailed(reason)
//   store.InitiatePurchase(product, R"({"USERID":"100001"})");
//   // listener.ProcessPurchase(product) -> Pending ... store.ConfirmPendingPurchase(product)
//
// The desktop has no store: its initialisation fails with PurchasingUnavailable.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/DeviceServices.h"

namespace Brindle::Platform {

enum class InitializationFailureReason { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };
enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};
enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };
enum class PurchaseProcessingResult { Complete = 0, Pending = 1 };

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);
const char* ToString(ProductType type);

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
    std::string localizedPriceString;  // as the store shows it ("$0.99", "JP¥120")
    double localizedPrice = 0;         // the same price as a number
    std::string localizedTitle, localizedDescription;
    std::string isoCurrencyCode;
};

// One product of the store. Its transaction id and receipt are those of its open purchase (empty
// while there is none); both are secrets of the player's purchase and never go to a log.
struct StoreProduct {
    ProductDefinition definition;
    std::string storeSpecificId;
    bool availableToPurchase = true;
    bool enabled = true;
    ProductMetadata metadata;
    std::string transactionID;
    std::string receipt;
    bool hasReceipt() const { return !receipt.empty(); }
};
using ProductRef = std::shared_ptr<StoreProduct>;

class PurchaseStore : public InstalledService<PurchaseStore> {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
        virtual PurchaseProcessingResult ProcessPurchase(const ProductRef& product) = 0;
        virtual void OnPurchaseFailed(const ProductRef& product, PurchaseFailureReason reason) = 0;
        virtual void OnInitialized() = 0;
    };

    virtual ~PurchaseStore() = default;
    static PurchaseStore& Get();

    // Starts the initialisation; false (with the reason in error) when it could not be started.
    virtual bool Initialize(std::vector<ProductDefinition> products, Listener* listener, std::string* error);
    // A listener that goes away before the store answers.
    virtual void DetachListener(Listener* listener) {
        if (listener_ == listener) listener_ = nullptr;
    }
    virtual const std::vector<ProductRef>& products() const { return products_; }
    virtual void InitiatePurchase(const ProductRef& product, const std::string& payload);
    virtual void ConfirmPendingPurchase(const ProductRef& product);

protected:
    Listener* listener_ = nullptr;
    std::vector<ProductRef> products_;
};

}  // namespace Brindle::Platform
