#pragma once
// Sells the game's consumable products through the platform store and has the web server credit
// them. Every purchase the store reports stays open: it becomes a payment record, sent as ToS_PAYMENT
// one at a time while the web client is idle, and only the server's verdict on that very purchase
// ("SUCCESS" or "PAID") confirms it to the store. A server refusal confirms it without crediting; a
// transport failure leaves it open and sends it again later; any other verdict leaves it open until
// the store reports it again (after the next start). Every step goes to a purchase log that is
// uploaded with each failure but a cancel by the player.
//
//   OrvaneManagerPayment::instance->InitPayment(nullptr, nullptr);   // the title's last step
//   OrvaneManagerPayment::instance->Purchase("g_gold_01", onPaid, onFailed);   // overlay shown first
//
// Purchase tokens, receipts and signatures never reach a log or an upload. Main thread only.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/web/records/WebRecords.h"
#include "platform/engine/Behaviour.h"
#include "platform/services/PurchaseStore.h"

namespace Brindle {

// The store's receipt record.
struct OrvanePaymentData {
    std::string Store;
    std::string TransactionID;
    std::string Payload;  // on Android a JSON object: "json" the signed data, "signature" its signature
};
void Fields(auto& v, OrvanePaymentData& r) {
    v("Store", r.Store);
    v("TransactionID", r.TransactionID);
    v("Payload", r.Payload);
}

class OrvaneManagerPayment : public Platform::Behaviour, public Platform::PurchaseStore::Listener {
public:
    using InitializationFailureReason = Platform::InitializationFailureReason;
    using PurchaseFailureReason = Platform::PurchaseFailureReason;
    using ProductRef = Platform::ProductRef;
    using OnCompleteInit = std::function<void()>;
    using OnErrorInit = std::function<void(InitializationFailureReason reason)>;
    using OnCompletePayment = std::function<void()>;
    using OnErrorPayment = std::function<void(PurchaseFailureReason reason)>;

    static OrvaneManagerPayment* instance;
    static constexpr const char* JPY = "JPY";
    static constexpr const char* kCommand = "ToS_PAYMENT";
    static constexpr float kInitWatchdogSeconds = 10.0f;
    // A record whose send failed in transport goes again after 5 s, then 10, 20 ... at most 120 s.
    static constexpr float kFirstResendSeconds = 5.0f;
    static constexpr float kMaxResendSeconds = 120.0f;

    // A purchase the store reported and nobody confirmed yet: the product and its transaction.
    struct OpenPurchase {
        ProductRef product;
        std::string transactionID;
    };
    // One queued receipt: the record the server gets, and the purchase it speaks for.
    struct PaymentRecord {
        std::map<std::string, std::string> datas;  // "signature", "signedData", "currency", "price"
        ProductRef product;
        std::string transactionID;
        int attempts = 0;       // sends so far
        float notBefore = 0;    // real time since start-up before which it is not sent
    };

    Platform::PurchaseStore* m_StoreController = nullptr;
    Platform::PurchaseStore* m_StoreExtensionProvider = nullptr;
    std::vector<OpenPurchase> paymentDataList;
    std::deque<PaymentRecord> lstPaymentDic;
    std::string gameServerResult;
    OnCompleteInit onCompleteInit;
    OnErrorInit onErrorInit;
    OnCompletePayment onCompletePayment;
    OnErrorPayment onErrorPayment;
    bool isInit = false;
    bool isPurchaseing = false;
    std::vector<std::pair<std::string, std::string>> dicLog;  // "LOG {0} " -> step text
    std::string savedProductID;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void InitPayment(OnCompleteInit onCompleteInit, OnErrorInit onErrorInit);
    bool IsInitialized() const { return m_StoreController && m_StoreExtensionProvider; }
    void Purchase(const std::string& productID, OnCompletePayment onComplete, OnErrorPayment onError);
    std::string GetProductLocalizedPriceString(const std::string& productID) const;
    ProductRef GetProductData(const std::string& productID) const;
    void PurchaseSavedProduct();
    bool IsAvailableToPurchase(const ProductRef& product);

    // The store's listener.
    void OnInitializeFailed(InitializationFailureReason reason) override;
    Platform::PurchaseProcessingResult ProcessPurchase(const ProductRef& product) override;
    void OnPurchaseFailed(const ProductRef& product, PurchaseFailureReason reason) override;
    void OnInitialized() override;

    // The completion and error callbacks of ToS_PAYMENT.
    void OnSendPayment();
    void OnErrorSendPayment(const std::optional<P_Popup>& popup);

    // The record being answered by the server, if any.
    const std::optional<PaymentRecord>& sending() const { return sending_; }
    // A price as the record and the revenue event carry it: decimal text, no currency sign.
    static std::string PriceText(double price);

private:
    // The record of a purchase the store reported: its receipt's signed data and signature ("" when
    // the receipt does not read), currency and price; keyed by its transaction.
    static PaymentRecord PaymentRecordOf(const ProductRef& product);
    void AddPublicLog(const std::string& text);
    void PurchaseFailProcess(const ProductRef& product, PurchaseFailureReason reason);
    void StartWatchdog();
    Platform::Routine InitWatchdog();
    void SendNext();
    // Back into the queue after a transport failure, due after the growing delay.
    void SendAgainLater(PaymentRecord record);
    std::vector<OpenPurchase>::iterator FindOpen(const ProductRef& product, const std::string& transactionID);
    void UploadFailure(const ProductRef& product, PurchaseFailureReason reason);

    Platform::PurchaseStore* store_ = nullptr;
    std::optional<PaymentRecord> sending_;
};

}  // namespace Brindle
