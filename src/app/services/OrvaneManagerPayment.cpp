/*
 * Turns a store purchase into a record for the web server and confirms it to the store once the
 * server has answered. OnInitialized sets the store pointers that Purchase needs. ProcessPurchase
 * notes the purchase in paymentDataList and queues its record in lstPaymentDic; Update moves one
 * due record at a time into sending_, and the send's callbacks take it out again. The answer is
 * matched to the open purchase by product and transaction, so several records for one purchase
 * lead to one confirmation. Steps logged on the way collect in dicLog, which UploadFailure sends
 * along with a failure.
 */
#include "app/services/OrvaneManagerPayment.h"

#include <algorithm>
#include <charconv>

#include "app/services/AppsFlyerManager.h"
#include "app/services/OrvaneManager.h"
#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "net/web/LogUpload.h"
#include "net/web/WebServer.h"
#include "net/web/WebServerConnector.h"
#include "net/web/records/WebJson.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "ui/SystemPopupManager.h"
#include "ui/UISystemPopup.h"

namespace Brindle {

using Platform::Log;
using Platform::PurchaseProcessingResult;

OrvaneManagerPayment* OrvaneManagerPayment::instance = nullptr;

namespace {

// Stands in an uploaded record for a transaction id or receipt that exists. An empty one is
// uploaded as "", so the two cases can still be told apart.
constexpr const char* kWithheld = "***";

// A web server that is already destroyed counts as missing, so callers have only null to test for.
WebServer* Web() {
    WebServer* web = WebServer::instance;
    return web && !web->isDestroyed() ? web : nullptr;
}

void HideLoading() {
    if (auto* manager = SystemPopupManager::instance) manager->HideLoading();
}

void Dialog(const std::string& text) {
    if (UISystemPopup* dialog = UISystemPopup::instance) dialog->Open(text, UISystemPopup::OnClickSystemButton{});
}

// Puts the arguments into {0}, {1} and so on by position, so "{0} > {1}" with "5" and "3" gives "5
// > 3". Only the first occurrence of each slot is replaced, and an argument without a slot is
// dropped.
std::string Format(std::string text, std::initializer_list<std::string> args) {
    std::size_t n = 0;
    for (const std::string& arg : args) {
        const std::string slot = "{" + std::to_string(n++) + "}";
        if (auto at = text.find(slot); at != std::string::npos) text.replace(at, slot.size(), arg);
    }
    return text;
}

// A text member of a JSON object, "" for a missing member or another kind.
std::string Member(const WebJson::Json& object, const char* key) {
    // The kind is checked first because the payload may have failed to parse; its members then
    // read as "" and the record is still built.
    if (!object.is_object()) return {};
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// What a log line may say of a secret: that there is one, and its size.
std::string Withheld(const std::string& secret) {
    return secret.empty() ? std::string("(none)") : "(" + std::to_string(secret.size()) + " bytes, withheld)";
}

// The web client's own failures (transport, time-out, an unreadable reply, nothing sent): the server
// has not judged the purchase.
bool IsClientFailure(const std::optional<P_Popup>& popup) {
    return !popup || popup->type == WebServerConnector::kClientErrorType;
}

}  // namespace

void OrvaneManagerPayment::Awake() { Platform::ClaimFirstInstance(instance, this, false); }

void OrvaneManagerPayment::OnDestroy() {
    // Another object of this class that is not the current instance must neither detach the
    // listener nor clear the pointer.
    if (instance != this) return;
    // A store that is no longer the platform's may be gone already.
    if (store_ && store_ == &Platform::PurchaseStore::Get()) store_->DetachListener(this);
    instance = nullptr;
}

// Writes the shortest text that reads back as the same number, with a point whatever the locale:
// 0.99 gives "0.99" and 1200.0 gives "1200". A failed conversion gives "0".
std::string OrvaneManagerPayment::PriceText(double price) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, price);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0");
}

void OrvaneManagerPayment::AddPublicLog(const std::string& text) {
    Log::Info(text);
    // The number is the list's size before the entry is added, so keys run "LOG 0 ", "LOG 1 " and
    // stay unique until InitPayment clears the list. UploadFailure relies on this, since it skips
    // a key it already holds.
    dicLog.emplace_back("LOG " + std::to_string(dicLog.size()) + " ", text);
}

// ---- initialisation ----

void OrvaneManagerPayment::InitPayment(OnCompleteInit onComplete, OnErrorInit onError) {
    // A repeated call is ignored together with its callbacks, so the ones given first stay in
    // force. OnInitializeFailed clears the flag, after which InitPayment can be called again.
    if (isInit) return;
    dicLog.clear();
    AddPublicLog("---------- 0. InitPayment");
    onCompleteInit = std::move(onComplete);
    onErrorInit = std::move(onError);
    isInit = true;

    std::vector<Platform::ProductDefinition> products;
    if (const ResourceManager* resources = ResourceManager::instance)
        for (const std::string& id : resources->GetPaymentDatas()) products.push_back({id, Platform::ProductType::Consumable});

    // The watchdog and store_ must be in place before Initialize: OnInitialized stops the first
    // and copies the second, and this order holds even if the store answers from inside the call.
    StartWatchdog();
    store_ = &Platform::PurchaseStore::Get();
    std::string error;
    if (!store_->Initialize(std::move(products), this, &error)) {
        Log::Error("OrvaneManagerPayment : the store did not start: " + error);
        if (OnErrorInit callback = onErrorInit) callback(InitializationFailureReason::AppNotKnown);
    }
}

void OrvaneManagerPayment::StartWatchdog() {
    // Reports a store that takes too long; the store may still finish later.
    StartRoutine("InitWatchdog", [this] { return InitWatchdog(); });
}

// Waits in real time, so a paused or slowed game clock does not stretch the limit. It leaves
// isInit and store_ alone, so a late OnInitialized still makes the store usable and calls the
// completion after the error was reported.
Platform::Routine OrvaneManagerPayment::InitWatchdog() {
    co_await Platform::WaitForSecondsRealtime(kInitWatchdogSeconds);
    // The callback is copied before it is called, so it stays alive even if it replaces the stored
    // one. The other stored callbacks are called the same way.
    if (OnErrorInit callback = onErrorInit) callback(InitializationFailureReason::AppNotKnown);
}

void OrvaneManagerPayment::OnInitialized() {
    AddPublicLog("---------- 1. OnInitialized: PASS");
    StopRoutine("InitWatchdog");
    // IsInitialized tests these two pointers, so purchases and product look-ups are refused until
    // this point, even though store_ was set earlier.
    m_StoreController = store_;
    m_StoreExtensionProvider = store_;
    // Logs the products that still carry a transaction, which are purchases left from before. This
    // only reports them; their records are made in ProcessPurchase.
    for (const ProductRef& p : store_ ? store_->products() : std::vector<ProductRef>{}) {
        if (!p || !p->availableToPurchase || p->transactionID.empty()) continue;
        const auto& m = p->metadata;
        Log::Info("Pending product: " + p->definition.id + " - " + p->storeSpecificId + " - " +
                  Platform::ToString(p->definition.type) + " - " + (p->enabled ? "True" : "False") + " - == - " +
                  m.localizedTitle + " - " + m.localizedDescription + " - " + m.isoCurrencyCode + " - " +
                  PriceText(m.localizedPrice) + " - " + m.localizedPriceString + " - == - " +
                  Withheld(p->transactionID) + " - " + Withheld(p->receipt));
    }
    if (OnCompleteInit callback = onCompleteInit) callback();
}

void OrvaneManagerPayment::OnInitializeFailed(InitializationFailureReason reason) {
    AddPublicLog(std::string("---------- 1-1. OnInitializeFailed InitializationFailureReason:") + Platform::ToString(reason));
    StopRoutine("InitWatchdog");
    isInit = false;
    if (OnErrorInit callback = onErrorInit) callback(reason);
}

// ---- products ----

OrvaneManagerPayment::ProductRef OrvaneManagerPayment::GetProductData(const std::string& productID) const {
    if (!IsInitialized()) {
        Log::Error("!! Product data null (Not initialized): " + productID);
        return nullptr;
    }
    for (const ProductRef& p : m_StoreController->products())
        if (p && p->availableToPurchase && p->definition.id == productID) return p;
    Log::Error("!! Product data null: " + productID);
    return nullptr;
}

std::string OrvaneManagerPayment::GetProductLocalizedPriceString(const std::string& productID) const {
    const ProductRef product = GetProductData(productID);
    if (!product) return {};
    std::string text = product->metadata.localizedPriceString;
    // Removes each "JP" from the store's price text, so "JP¥120" becomes "¥120". The search starts
    // from the front again after each removal.
    for (auto at = text.find("JP"); at != std::string::npos; at = text.find("JP")) text.erase(at, 2);
    return text;
}

// Applies the spending limit for the player's age, which concerns only yen prices on a Japanese
// account while isLimitPurchase is set. In other cases, and for a null product, the answer is yes.
bool OrvaneManagerPayment::IsAvailableToPurchase(const ProductRef& product) {
    // The country code is the one of the player's account ("JP"), as everywhere else in the client.
    if (!product || product->metadata.isoCurrencyCode != JPY || GameData::myCountryCode != "JP") return true;
    if (!GameData::isLimitPurchase) return true;
    const ResourceManager* resources = ResourceManager::instance;
    const int limit = resources ? resources->GetCashLimitValue(GameData::userAge) : -1;
    const int price = Util::ParseInt(PriceText(product->metadata.localizedPrice));
    Log::Info(Format("age:{0}, max:{1} > {2} + {3}", {std::to_string(GameData::userAge), std::to_string(limit),
                                                      std::to_string(GameData::paidCash), std::to_string(price)}));
    // A limit below 1 means no limit; this includes the -1 used when there is no resource manager.
    if (limit < 1) return true;
    // The sum may reach the limit but not pass it: with a limit of 5000 and 4500 already paid, a
    // price of 500 is allowed and 600 is refused. The wider type keeps the addition from
    // overflowing.
    if (static_cast<long long>(GameData::paidCash) + price <= limit) return true;
    // With no age known yet, the product is remembered so that PurchaseSavedProduct can try it
    // again later.
    if (GameData::userAge <= 0) savedProductID = product->definition.id;
    return false;
}

// ---- a purchase ----

void OrvaneManagerPayment::Purchase(const std::string& productID, OnCompletePayment onComplete, OnErrorPayment onError) {
    AddPublicLog("---------- 2. Purchase " + productID);
    // Stored before any check, because the early failures below already report through
    // onErrorPayment.
    onCompletePayment = std::move(onComplete);
    onErrorPayment = std::move(onError);
    if (!IsInitialized()) {
        AddPublicLog("---------- 2-2. Purchase FAIL. Not initialized.");
        PurchaseFailProcess(nullptr, PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    // Searched here and not through GetProductData, so that a failure goes to the purchase log and
    // the player instead of only the error log.
    ProductRef product;
    for (const ProductRef& p : m_StoreController->products())
        if (p && p->definition.id == productID) {
            product = p;
            break;
        }
    if (!product || !product->availableToPurchase) {
        AddPublicLog(
            "---------- 2-1. Purchase FAIL. Not purchasing product, either is not found or is not available for purchase. :" +
            productID);
        PurchaseFailProcess(nullptr, PurchaseFailureReason::ProductUnavailable);
        return;
    }
    // A purchase over the limit ends quietly: the overlay closes, but no dialog, upload or
    // callback follows.
    if (!IsAvailableToPurchase(product)) {
        HideLoading();
        return;
    }
    AddPublicLog(Format("---------- 2-0. Purchase asynchronously: id:{0}, storeSpecificId:{1}",
                        {product->definition.id, product->storeSpecificId}));
    const WebServer* web = Web();
    WebJson::Json payload = WebJson::Json::object();
    payload["USERID"] = web ? web->userID() : std::string();
    // Set before the store is called, since OnPurchaseFailed clears it and could otherwise be
    // overwritten if it ran inside the call. The server's answer to a payment clears it too.
    isPurchaseing = true;
    m_StoreController->InitiatePurchase(product, WebJson::Dump(payload));
}

// Purchase takes its callbacks by value, so the stored ones are copied before they are assigned
// again, and the new attempt answers to the same caller.
void OrvaneManagerPayment::PurchaseSavedProduct() { Purchase(savedProductID, onCompletePayment, onErrorPayment); }

void OrvaneManagerPayment::OnPurchaseFailed(const ProductRef& product, PurchaseFailureReason reason) {
    isPurchaseing = false;
    AddPublicLog(Format("---------- 3. OnPurchaseFailed: FAIL. Product: '{0}', PurchaseFailureReason: {1}",
                        {product ? product->storeSpecificId : std::string(), Platform::ToString(reason)}));
    // A transaction the store already had is closed, unless it still waits for the server's verdict.
    if (reason == PurchaseFailureReason::DuplicateTransaction && product && store_ &&
        FindOpen(product, PaymentRecordOf(product).transactionID) == paymentDataList.end())
        store_->ConfirmPendingPurchase(product);
    // Reached for duplicates too, so the caller gets its error callback whether or not the
    // transaction was just closed.
    PurchaseFailProcess(product, reason);
}

// Common end of a failed purchase, with a null product when none could be started. A cancel by the
// player skips the dialog and the upload, but the caller still gets the reason, after the overlay
// is closed.
void OrvaneManagerPayment::PurchaseFailProcess(const ProductRef& product, PurchaseFailureReason reason) {
    HideLoading();
    if (reason != PurchaseFailureReason::UserCancelled) {
        Dialog(TextDataManager::GetSystemText(reason == PurchaseFailureReason::PurchasingUnavailable
                                                  ? "SYSTEM_PAYMENT_GOOGLE_UNAVAILABLE"
                                                  : "SYSTEM_PAYMENT_FAILED",
                                              true));
        UploadFailure(product, reason);
    }
    if (OnErrorPayment callback = onErrorPayment) callback(reason);
}

void OrvaneManagerPayment::UploadFailure(const ProductRef& product, PurchaseFailureReason reason) {
    const WebServer* web = Web();
    std::vector<std::pair<std::string, std::string>> record = {
        {"type", "PurchaseError"}, {"userid", web ? web->userID() : std::string()}, {"reason", Platform::ToString(reason)}};
    if (product) {
        record.insert(record.end(), {{"productId", product->definition.id},
                                     {"storeSpecificId", product->storeSpecificId},
                                     {"productType", Platform::ToString(product->definition.type)},
                                     {"transactionID", product->transactionID.empty() ? "" : kWithheld},
                                     {"receipt", product->receipt.empty() ? "" : kWithheld}});
    }
    // Adds the purchase log after the fixed fields. A key already present is skipped, so the
    // record has no key twice and the fixed fields win.
    for (const auto& [key, text] : dicLog) {
        const bool held = std::any_of(record.begin(), record.end(), [&](const auto& e) { return e.first == key; });
        if (!held) record.emplace_back(key, text);
    }
    const std::string body = LogUpload::ServiceLogBody(record);
    // Goes through the account manager when there is one; otherwise this object uploads the same
    // body itself.
    if (OrvaneManager* accounts = OrvaneManager::instance) {
        accounts->SendPublicLog("PurchaseError", body);
    } else {
        StartRoutine(LogUpload::Put(LogUpload::ServiceLogAddress("PurchaseError"), body));
    }
}

// The product must not be null; both callers check this first. A new record has no attempts and a
// notBefore of 0, so it is due at once.
OrvaneManagerPayment::PaymentRecord OrvaneManagerPayment::PaymentRecordOf(const ProductRef& product) {
    // The receipt is JSON whose Payload is itself JSON text, so it is parsed in two steps. If
    // either fails, the signed data and signature stay empty, while currency and price still come
    // from the product.
    const std::optional<OrvanePaymentData> receipt = WebJson::Parse<OrvanePaymentData>(product->receipt);
    const WebJson::Json payload = WebJson::ParseJson(receipt ? receipt->Payload : std::string());
    PaymentRecord record;
    record.datas = {{"signature", Member(payload, "signature")},
                    {"signedData", Member(payload, "json")},
                    {"currency", product->metadata.isoCurrencyCode},
                    {"price", PriceText(product->metadata.localizedPrice)}};
    record.product = product;
    // The product's own transaction id comes first and the receipt's is the fallback.
    // ProcessPurchase and OnPurchaseFailed both take the id from here, so they look up an open
    // purchase by the same key.
    record.transactionID = !product->transactionID.empty() ? product->transactionID
                                                           : (receipt ? receipt->TransactionID : std::string());
    return record;
}

// Answers Pending in each case, which keeps the transaction open at the store until
// ConfirmPendingPurchase is called after the server's answer.
PurchaseProcessingResult OrvaneManagerPayment::ProcessPurchase(const ProductRef& product) {
    AddPublicLog("---------- 3. ProcessPurchase");
    if (!product) return PurchaseProcessingResult::Pending;
    Log::Info("ProcessPurchase receipt " + Withheld(product->receipt));

    PaymentRecord record = PaymentRecordOf(product);

    // A purchase reported twice is opened once but queued twice. If the first answer confirms it,
    // the second finds no open entry and changes nothing.
    if (FindOpen(product, record.transactionID) == paymentDataList.end()) {
        AddPublicLog("---------- 3-1. ProcessPurchase. Add paymentDataList: " + product->storeSpecificId);
        paymentDataList.push_back({product, record.transactionID});
    }
    gameServerResult.clear();
    lstPaymentDic.push_back(std::move(record));
    return PurchaseProcessingResult::Pending;
}

// Both the product and the transaction must match, because a consumable can be bought again under
// a new transaction. The iterator is valid only until paymentDataList next grows or shrinks.
std::vector<OrvaneManagerPayment::OpenPurchase>::iterator OrvaneManagerPayment::FindOpen(const ProductRef& product,
                                                                                         const std::string& transactionID) {
    return std::find_if(paymentDataList.begin(), paymentDataList.end(), [&](const OpenPurchase& open) {
        return open.product == product && open.transactionID == transactionID;
    });
}

// ---- the sender ----

void OrvaneManagerPayment::Update() {
    if (instance != this) return;
    const WebServerConnector* connector = WebServerConnector::instance;
    if (sending_) {
        // A send that left the web client without either callback (never queued, dropped) goes
        // back into the queue, so that it blocks nothing.
        if (!connector || !connector->IsQueued(kCommand)) {
            Log::Warning("OrvaneManagerPayment : a payment record got no answer; it is sent again later");
            PaymentRecord record = std::move(*sending_);
            // Moving the record out leaves the optional still holding a value, so it must be
            // reset, or the sender would count as busy for good.
            sending_.reset();
            SendAgainLater(std::move(record));
        }
        return;
    }
    // Payments wait until the web client has no other requests. The record stays in the queue and
    // is looked at again in the next frame.
    if (!Web() || !connector || connector->GetRequestListCount() > 0) return;
    SendNext();
}

// Takes the first record whose waiting time is over, so one that waits for a resend does not hold
// up those behind it. Update has already made sure that there is a web server.
void OrvaneManagerPayment::SendNext() {
    const float now = clock().realtimeSinceStartup();
    auto due = std::find_if(lstPaymentDic.begin(), lstPaymentDic.end(),
                            [now](const PaymentRecord& r) { return r.notBefore <= now; });
    if (due == lstPaymentDic.end()) return;
    // The record moves to sending_ before the send starts, because both callbacks return at once
    // when sending_ is empty.
    sending_ = std::move(*due);
    lstPaymentDic.erase(due);
    ++sending_->attempts;
    // A verdict is read for this send only: an answer without one leaves nothing from an earlier one.
    gameServerResult.clear();
    // The callbacks hold a reference that can turn null, so an answer arriving after this object
    // is gone does nothing.
    const Platform::Ref<OrvaneManagerPayment> self(this);
    Web()->SendPayment(
        sending_->datas,
        [self] {
            if (OrvaneManagerPayment* p = self.get()) p->OnSendPayment();
        },
        [self](const std::optional<P_Popup>& popup) {
            if (OrvaneManagerPayment* p = self.get()) p->OnErrorSendPayment(popup);
        });
}

void OrvaneManagerPayment::SendAgainLater(PaymentRecord record) {
    // The wait doubles with each attempt: the first gives 5 s, the fifth 80 s, and the sixth would
    // give 160 s but is cut to 120. Capping the doublings at 16 keeps the shift within an int
    // however often the send fails.
    const int doublings = std::clamp(record.attempts - 1, 0, 16);
    const float delay = std::min(kFirstResendSeconds * static_cast<float>(1 << doublings), kMaxResendSeconds);
    record.notBefore = clock().realtimeSinceStartup() + delay;
    lstPaymentDic.push_back(std::move(record));
}

void OrvaneManagerPayment::OnSendPayment() {
    AddPublicLog(Format("---------- 4-OnSendPayment paymentDataList.Count={0}", {std::to_string(paymentDataList.size())}));
    isPurchaseing = false;
    // Nothing is in flight if Update has already put the record back into the queue; such a late
    // answer is ignored.
    if (!sending_) return;
    PaymentRecord sent = std::move(*sending_);
    // Frees the sender before the verdict is judged, so the next record can go out whatever the
    // verdict is.
    sending_.reset();
    const std::string verdict = gameServerResult;
    if (verdict != "SUCCESS" && verdict != "PAID") return;  // stays open until the store reports it again
    auto open = FindOpen(sent.product, sent.transactionID);
    if (open == paymentDataList.end()) return;  // confirmed by an earlier answer
    // A copy, because the entry is erased below while the product is still needed for the log.
    const ProductRef product = open->product;
    // Revenue is reported for a credited purchase only, with the price as a number.
    if (AppsFlyerManager* attribution = AppsFlyerManager::instance)
        attribution->SendPurchaseEventTrack(product->storeSpecificId, product->metadata.isoCurrencyCode,
                                            PriceText(product->metadata.localizedPrice));
    AddPublicLog(verdict == "SUCCESS" ? "---------- 4-1. ConfirmPendingPurchase: " + product->storeSpecificId
                                      : "---------- 4-2. ConfirmPendingPurchase: PAID" + product->storeSpecificId);
    if (store_) store_->ConfirmPendingPurchase(product);
    paymentDataList.erase(open);
    Log::Info("RemovePaymentDataList " + product->storeSpecificId);
    // Called last, when the purchase is closed at the store and gone from the list, so the
    // callback may start another purchase. It belongs to the latest Purchase call and is empty if
    // none has set it.
    if (OnCompletePayment callback = onCompletePayment) callback();
}

void OrvaneManagerPayment::OnErrorSendPayment(const std::optional<P_Popup>& popup) {
    AddPublicLog("---------- 4 OnErrorSendPayment");
    isPurchaseing = false;
    if (!sending_) return;
    PaymentRecord sent = std::move(*sending_);
    sending_.reset();
    // Both flags are read before the record may be moved back into the queue, since the dialog
    // check at the end still needs them. SendNext has already counted this send, so 1 means the
    // first try.
    const bool firstTry = sent.attempts == 1;
    const bool clientFailure = IsClientFailure(popup);
    if (clientFailure) {
        // The server never judged it: the purchase stays open and its record goes again.
        AddPublicLog("---------- 4-4. OnErrorSendPayment: sent again later: " +
                     (sent.product ? sent.product->storeSpecificId : std::string()));
        SendAgainLater(std::move(sent));
    } else if (auto open = FindOpen(sent.product, sent.transactionID); open != paymentDataList.end()) {
        // The server refused this purchase: it is closed without credit.
        const ProductRef product = open->product;
        AddPublicLog("---------- 4-3. OnErrorSendPayment: " + product->storeSpecificId);
        // Confirming keeps the store from reporting the refused purchase again. If an earlier
        // answer already closed it, there is no open entry and this step is skipped.
        if (store_) store_->ConfirmPendingPurchase(product);
        paymentDataList.erase(open);
    }
    // The player hears of a refusal, and of a failed send once, not at every later try.
    if (popup && (firstTry || !clientFailure)) Dialog(popup->text);
}

}  // namespace Brindle
