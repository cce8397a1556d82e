// The purchase layer against a fake store and the web stand-in over real HTTP: a purchase through
// the store, the server's verdict and what it confirms, every failure on the way, several purchases
// in a row, a restart with open purchases, the store's start-up, the spending cap and the desktop's
// store, which has none.
#include "ServiceFixture.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "app/services/OrvaneManagerPayment.h"
#include "data/ResourceManager.h"
#include "net/web/WebServerConnector.h"
#include "platform/services/Attribution.h"
#include "platform/services/PurchaseStore.h"

namespace Brindle::StartUpTesting {
namespace {

using Platform::ProductRef;
using Platform::PurchaseFailureReason;
using Reason = PurchaseFailureReason;
using Testing::WebFault;

// A store that keeps every purchase open until it is confirmed and reports the open ones again
// after each initialisation, as the platform's does. The test says when it answers.
class FakeStore : public Platform::PurchaseStore {
public:
    bool answerInit = true;
    int initializations = 0;
    std::string lastPayload;
    std::vector<std::string> confirmed;  // transaction ids, in order

    ProductRef Add(const std::string& id, double price, const std::string& currency, const std::string& priceText) {
        auto p = std::make_shared<Platform::StoreProduct>();
        p->definition = {id, Platform::ProductType::Consumable};
        p->storeSpecificId = id + ".store";
        p->metadata = {priceText, price, "Gold " + id, "", currency};
        products_.push_back(p);
        return p;
    }
    bool Initialize(std::vector<Platform::ProductDefinition>, Listener* listener, std::string*) override {
        listener_ = listener;
        ++initializations;
        if (answerInit) FinishInit();
        return true;
    }
    void FinishInit() {
        listener_->OnInitialized();
        for (const ProductRef& p : open_) listener_->ProcessPurchase(p);
    }
    void InitiatePurchase(const ProductRef&, const std::string& payload) override { lastPayload = payload; }
    void ConfirmPendingPurchase(const ProductRef& product) override {
        confirmed.push_back(product->transactionID);
        std::erase(open_, product);
    }

    // The store bought it: the purchase is open with its transaction and receipt.
    static std::string Receipt(const std::string& tx) {
        const nlohmann::json payload = {{"json", "{\"orderId\":\"" + tx + "\"}"}, {"signature", "SIG-" + tx}};
        return nlohmann::json{{"Store", "GooglePlay"}, {"TransactionID", tx}, {"Payload", payload.dump()}}.dump();
    }
    void Buy(const ProductRef& product, const std::string& tx) {
        product->transactionID = tx;
        product->receipt = Receipt(tx);
        open_.push_back(product);
        listener_->ProcessPurchase(product);
    }
    void Fail(const ProductRef& product, Reason reason) { listener_->OnPurchaseFailed(product, reason); }
    bool IsOpen(const ProductRef& product) const { return std::find(open_.begin(), open_.end(), product) != open_.end(); }

private:
    std::vector<ProductRef> open_;
};

class PaymentFixture : public ServiceFixture {
public:
    FakeStore store;
    Platform::Attribution attribution;
    ProductRef gold;
    int completions = 0;
    std::vector<Reason> failures;
    // The server's verdict per transaction (the order id inside the signed data); "SUCCESS" otherwise,
    // "" for an answer without one.
    std::map<std::string, std::string> verdicts;

    void SetUp() override {
        ServiceFixture::SetUp();
        store.Install();
        attribution.Install();
        gold = store.Add("g_gold_01", 1200, "KRW", "\xE2\x82\xA9" "1,200");
        ResourceManager::instance->paymentDatas = {"g_gold_01"};
        peer.SetHandler("ToS_PAYMENT", [this](const Testing::WebPeerRequest& request, Testing::WebPeerAccount&) {
            const auto record = WebJson::Parse<ToS_PAYMENT>(request.body);
            std::string verdict = "SUCCESS";
            if (record) {
                const std::string signedData = record->datas.count("signedData") ? record->datas.at("signedData") : "";
                for (const auto& [tx, v] : verdicts)
                    if (signedData.find(tx) != std::string::npos) verdict = v;
            }
            ToC_PAYMENT reply;
            reply.gold = 5000;
            if (!verdict.empty()) reply.datas = std::map<std::string, std::string>{{"RESULT", verdict}};
            return Testing::WebPeer::ReplyText(ToC_PAYMENT::className, WebJson::Write(reply));
        });
        ASSERT_TRUE(LogIn());
        Payment()->InitPayment(nullptr, nullptr);
        ASSERT_TRUE(Payment()->IsInitialized());
    }
    void TearDown() override {
        attribution.Uninstall();
        store.Uninstall();
        ServiceFixture::TearDown();
    }

    static OrvaneManagerPayment* Payment() { return OrvaneManagerPayment::instance; }
    void Purchase(const std::string& id = "g_gold_01") {
        Payment()->Purchase(id, [this] { ++completions; }, [this](Reason r) { failures.push_back(r); });
    }
    // Until every record is answered and none waits, the resends' delays run out included.
    bool RunUntilSettled() {
        return RunUntil([] {
            const OrvaneManagerPayment* p = Payment();
            return !p->sending() && p->lstPaymentDic.empty() && WebServerConnector::instance->GetRequestListCount() == 0;
        });
    }
    // The signed data of every payment record the server got, in order.
    std::vector<std::string> SentOrders() const {
        std::vector<std::string> out;
        for (const auto& r : peer.Requests("ToS_PAYMENT")) {
            const auto record = WebJson::Parse<ToS_PAYMENT>(r.body);
            out.push_back(record ? record->datas.at("signedData") : "?");
        }
        return out;
    }
    std::vector<Platform::Attribution::Event> Revenue() const {
        std::vector<Platform::Attribution::Event> out;
        for (const auto& e : attribution.events())
            if (e.name == "af_purchase") out.push_back(e);
        return out;
    }
    std::vector<Testing::WebPeerUpload> FailureUploads() const {
        std::vector<Testing::WebPeerUpload> out;
        for (const auto& u : peer.Uploads())
            if (u.path == "REAL_PurchaseError") out.push_back(u);
        return out;
    }
    static std::string Order(const std::string& tx) { return "{\"orderId\":\"" + tx + "\"}"; }
};

// ---- one purchase, each way it can go ----

enum class Store { Buys, Cancels, Declines, StaysPending };

struct PurchaseCase {
    const char* name;
    Store store;
    std::string verdict = "SUCCESS";          // the server's answer to the record
    std::optional<WebFault> fault = {};       // or, for the first send, this failure
    bool confirmed = false;                   // the store was told
    int completions = 0;
    std::vector<Reason> failures = {};
    int sends = 0;                            // payment records the server got
    std::string dialogId = "";                // a system text the player is shown ("" none)
    std::string dialogText = "";              // or this text
    bool uploaded = false;                    // a purchase-failure record went to the service log
};

void PrintTo(const PurchaseCase& c, std::ostream* out) { *out << c.name; }

class OnePurchase : public PaymentFixture, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(OnePurchase, EndsAsTheStoreAndTheServerSay) {
    const PurchaseCase& c = GetParam();
    if (c.fault == WebFault::Stall) WebServerConnector::instance->requestTimeoutSeconds = 0.5;
    if (c.fault) {
        peer.ScheduleFault(*c.fault, "ToS_PAYMENT", 1, P_Popup{"ERROR", "TEXT_20001", "", "Receipt refused", "OK,", "", "", {}});
    }
    verdicts["GPA.1"] = c.verdict;
    Purchase();
    EXPECT_EQ(nlohmann::json::parse(store.lastPayload), (nlohmann::json{{"USERID", WebServer::instance->userID()}}));
    EXPECT_TRUE(Payment()->isPurchaseing);
    switch (c.store) {
    case Store::Buys: store.Buy(gold, "GPA.1"); break;
    case Store::Cancels: store.Fail(gold, Reason::UserCancelled); break;
    case Store::Declines:
        gold->transactionID = "GPA.1";
        gold->receipt = FakeStore::Receipt("GPA.1");
        store.Fail(gold, Reason::PaymentDeclined);
        break;
    case Store::StaysPending: break;
    }
    if (c.fault) {
        ASSERT_TRUE(RunUntil([&] { return !peer.Requests("ToS_PAYMENT").empty() && !Payment()->sending(); }));
        if (c.fault == WebFault::Stall) peer.ReleaseStalls();
        engine.RunFor(OrvaneManagerPayment::kFirstResendSeconds + 0.5f);
    }
    ASSERT_TRUE(RunUntilSettled());
    engine.RunFor(0.5f);

    EXPECT_EQ(store.confirmed, c.confirmed ? std::vector<std::string>{"GPA.1"} : std::vector<std::string>{});
    EXPECT_EQ(store.IsOpen(gold), c.store == Store::Buys && !c.confirmed);
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(failures, c.failures);
    EXPECT_EQ(static_cast<int>(peer.Requests("ToS_PAYMENT").size()), c.sends);
    EXPECT_EQ(Payment()->isPurchaseing, c.store == Store::StaysPending);
    if (c.sends > 0) {
        EXPECT_EQ(SentOrders().back(), Order("GPA.1"));
        const auto record = WebJson::Parse<ToS_PAYMENT>(peer.Requests("ToS_PAYMENT").back().body);
        EXPECT_EQ(record->datas, (std::map<std::string, std::string>{
                                     {"currency", "KRW"}, {"price", "1200"}, {"signature", "SIG-GPA.1"},
                                     {"signedData", Order("GPA.1")}}));
    }
    // Revenue only for a credited purchase, with the price as a number.
    const std::vector<Platform::Attribution::Event> revenue = Revenue();
    if (c.completions > 0) {
        ASSERT_EQ(revenue.size(), 1u);
        EXPECT_EQ(revenue[0].values, (Platform::Attribution::Values{
                                         {"af_content_id", "g_gold_01.store"}, {"af_currency", "KRW"}, {"af_revenue", "1200"}}));
    } else {
        EXPECT_TRUE(revenue.empty());
    }
    std::string dialog = c.dialogText;
    if (!c.dialogId.empty()) dialog = TextDataManager::GetSystemText(c.dialogId, false);
    EXPECT_EQ(DialogOpen(), !dialog.empty());
    if (!dialog.empty()) {
        EXPECT_EQ(DialogText(), dialog);
    }

    // The failure record names the product and the reason, and never a receipt or its parts.
    if (c.uploaded) {
        ASSERT_TRUE(RunUntil([&] { return !FailureUploads().empty(); }));
    }
    const auto uploads = FailureUploads();
    ASSERT_EQ(uploads.size(), c.uploaded ? 1u : 0u);
    if (c.uploaded) {
        const nlohmann::json body = nlohmann::json::parse(uploads[0].body);
        EXPECT_EQ(body["type"], "PurchaseError");
        EXPECT_EQ(body["reason"], "PaymentDeclined");
        EXPECT_EQ(body["productId"], "g_gold_01");
        EXPECT_EQ(body["storeSpecificId"], "g_gold_01.store");
        EXPECT_EQ(body["LOG 2 "], "---------- 2. Purchase g_gold_01");
    }
    for (const auto& u : peer.Uploads()) {
        EXPECT_EQ(u.body.find("SIG-GPA.1"), std::string::npos) << u.body;
        EXPECT_EQ(u.body.find("GPA.1"), std::string::npos) << u.body;
    }
    for (const auto& line : Platform::Log::Lines()) EXPECT_EQ(line.text.find("SIG-GPA.1"), std::string::npos) << line.text;
}

const PurchaseCase kPurchaseCases[] = {
    {"credited", Store::Buys, "SUCCESS", {}, true, 1, {}, 1},
    {"credited before", Store::Buys, "PAID", {}, true, 1, {}, 1},
    {"a verdict other than success stays open", Store::Buys, "FAIL", {}, false, 0, {}, 1},
    {"an answer without a verdict stays open", Store::Buys, "", {}, false, 0, {}, 1},
    {"the server refuses the receipt: closed, not credited", Store::Buys, "SUCCESS", WebFault::ServerErrorPopup, true,
     0, {}, 1, "", "Receipt refused"},
    {"a transport failure is sent again and credited", Store::Buys, "SUCCESS", WebFault::Status500, true, 1, {}, 2,
     "TEXT_WEBSERVER_FAILED_DEFAULT"},
    {"a time-out is sent again and credited", Store::Buys, "SUCCESS", WebFault::Stall, true, 1, {}, 2,
     "TEXT_WEBSERVER_FAILED_TIMEOUT"},
    {"a reply that is no reply is sent again", Store::Buys, "SUCCESS", WebFault::Status204, true, 1, {}, 2,
     "TEXT_WEBSERVER_FAILED_DEFAULT"},
    {"the player cancels", Store::Cancels, "SUCCESS", {}, false, 0, {Reason::UserCancelled}, 0},
    {"the store declines", Store::Declines, "SUCCESS", {}, false, 0, {Reason::PaymentDeclined}, 0, "SYSTEM_PAYMENT_FAILED",
     "", true},
    {"the store keeps it pending", Store::StaysPending, "SUCCESS", {}, false, 0, {}, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, OnePurchase, ::testing::ValuesIn(kPurchaseCases),
                         [](const ::testing::TestParamInfo<PurchaseCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// ---- several purchases ----

// Two purchases done by the store before the web client is free go one after the other, each after
// the previous answer, and each verdict confirms its own purchase only: the first one's "FAIL" keeps
// it open while the second's "SUCCESS" confirms the second. The same purchase reported twice is
// sent twice and listed once; its second answer confirms nothing more.
TEST_F(PaymentFixture, EachVerdictConfirmsItsOwnPurchaseOnly) {
    const ProductRef ticket = store.Add("g_ticket_01", 3300, "KRW", "\xE2\x82\xA9" "3,300");
    ResourceManager::instance->paymentDatas.push_back("g_ticket_01");
    verdicts = {{"GPA.A", "FAIL"}, {"GPA.B", "SUCCESS"}};
    Purchase("g_gold_01");
    store.Buy(gold, "GPA.A");
    Purchase("g_ticket_01");
    store.Buy(ticket, "GPA.B");
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(SentOrders(), (std::vector<std::string>{Order("GPA.A"), Order("GPA.B")}));
    EXPECT_EQ(peer.maxInFlight(), 1);
    EXPECT_EQ(store.confirmed, std::vector<std::string>{"GPA.B"});
    EXPECT_TRUE(store.IsOpen(gold));
    ASSERT_EQ(Payment()->paymentDataList.size(), 1u);
    EXPECT_EQ(Payment()->paymentDataList[0].transactionID, "GPA.A");
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(Revenue().size(), 1u);
    EXPECT_EQ(Revenue()[0].values.at("af_content_id"), "g_ticket_01.store");

    const ProductRef pack = store.Add("g_pack_01", 5500, "KRW", "\xE2\x82\xA9" "5,500");
    store.Buy(pack, "GPA.C");
    Payment()->ProcessPurchase(pack);  // reported again, as a store may
    EXPECT_EQ(Payment()->lstPaymentDic.size(), 2u);
    EXPECT_EQ(Payment()->paymentDataList.size(), 2u);  // the first one's and this one
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(SentOrders().size(), 4u);
    EXPECT_EQ(store.confirmed, (std::vector<std::string>{"GPA.B", "GPA.C"}));
    EXPECT_EQ(completions, 2);
}

// A failed send leaves nothing behind that holds up the next purchase.
TEST_F(PaymentFixture, AFailedPaymentNeverHoldsUpTheNextOne) {
    peer.ScheduleFault(WebFault::ServerErrorPopup, "ToS_PAYMENT", 1,
                       P_Popup{"ERROR", "TEXT_20001", "", "Receipt refused", "OK,", "", "", {}});
    Purchase();
    store.Buy(gold, "GPA.1");
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(store.confirmed, std::vector<std::string>{"GPA.1"});
    EXPECT_EQ(completions, 0);
    TapDialogOk();

    Purchase();
    store.Buy(gold, "GPA.2");
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(store.confirmed, (std::vector<std::string>{"GPA.1", "GPA.2"}));
    EXPECT_EQ(completions, 1);
}

// A duplicate transaction the store reports is closed first, unless that very purchase still waits
// for the server: then only the server's verdict confirms it, once.
TEST_F(PaymentFixture, ADuplicateTransactionIsClosedUnlessItWaitsForItsVerdict) {
    Purchase();
    gold->transactionID = "GPA.0";
    gold->receipt = FakeStore::Receipt("GPA.0");
    store.Fail(gold, Reason::DuplicateTransaction);
    EXPECT_EQ(store.confirmed, std::vector<std::string>{"GPA.0"});
    EXPECT_EQ(failures, std::vector<Reason>{Reason::DuplicateTransaction});
    EXPECT_EQ(DialogText(), TextDataManager::GetSystemText("SYSTEM_PAYMENT_FAILED", false));
    ASSERT_TRUE(RunUntil([&] { return FailureUploads().size() == 1; }));
    EXPECT_EQ(nlohmann::json::parse(FailureUploads()[0].body)["reason"], "DuplicateTransaction");
    TapDialogOk();

    Purchase();
    store.Buy(gold, "GPA.1");
    store.Fail(gold, Reason::DuplicateTransaction);  // before its record reached the server
    EXPECT_EQ(store.confirmed, std::vector<std::string>{"GPA.0"});
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(store.confirmed, (std::vector<std::string>{"GPA.0", "GPA.1"}));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Payment()->paymentDataList.empty());
}

// The application ends with a purchase open (its verdict was not a success); on the next start the
// store reports it again once initialised, and the server's success then confirms it. The start-up
// log line of the open purchase names it without its transaction or receipt.
TEST_F(PaymentFixture, APurchaseLeftOpenIsSentAgainAfterARestart) {
    verdicts["GPA.1"] = "FAIL";
    Purchase();
    store.Buy(gold, "GPA.1");
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_TRUE(store.confirmed.empty());

    // The next run: a new purchase layer on the same store.
    Platform::Destroy(&Payment()->gameObject());
    engine.Frame();
    ASSERT_EQ(Payment(), nullptr);
    EssentialObject::instance->gameObject().AddChild("OrvaneManagerPayment")->AddComponent<OrvaneManagerPayment>();
    verdicts["GPA.1"] = "SUCCESS";
    Platform::Log::Clear();
    Payment()->InitPayment(nullptr, nullptr);
    EXPECT_EQ(store.initializations, 2);
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(SentOrders(), (std::vector<std::string>{Order("GPA.1"), Order("GPA.1")}));
    EXPECT_EQ(store.confirmed, std::vector<std::string>{"GPA.1"});
    EXPECT_TRUE(Platform::Log::Contains("Pending product: g_gold_01 - g_gold_01.store - Consumable"));
    for (const auto& line : Platform::Log::Lines()) {
        EXPECT_EQ(line.text.find("GPA.1"), std::string::npos) << line.text;
    }
}

// ---- the store's start-up ----

TEST_F(PaymentFixture, TheStoreStartsOnceAndItsWatchdogDoesNotStopALateAnswer) {
    int completes = 0;
    std::vector<Platform::InitializationFailureReason> errors;
    Payment()->InitPayment([&] { ++completes; }, [&](auto r) { errors.push_back(r); });
    EXPECT_EQ(store.initializations, 1) << "started already: nothing, not even a callback";
    EXPECT_EQ(completes, 0);

    // A store that answers late: the watchdog reports after 10 s, the late success still completes.
    Platform::Destroy(&Payment()->gameObject());
    engine.Frame();
    EssentialObject::instance->gameObject().AddChild("OrvaneManagerPayment")->AddComponent<OrvaneManagerPayment>();
    store.answerInit = false;
    Payment()->InitPayment([&] { ++completes; }, [&](auto r) { errors.push_back(r); });
    engine.RunFor(9.5f);
    EXPECT_TRUE(errors.empty());
    engine.RunFor(1);
    EXPECT_EQ(errors, std::vector<Platform::InitializationFailureReason>{Platform::InitializationFailureReason::AppNotKnown});
    EXPECT_TRUE(Payment()->isInit);
    store.FinishInit();
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(Payment()->IsInitialized());
    EXPECT_EQ(Payment()->dicLog.front(), (std::pair<std::string, std::string>{"LOG 0 ", "---------- 0. InitPayment"}));
}

// Without its product, or without a store at all (the desktop's), a purchase fails at once: the
// dialog of its reason, a failure record without product fields, the caller's error callback.
TEST_F(PaymentFixture, APurchaseWithoutItsProductOrWithoutAStoreFailsAtOnce) {
    Purchase("g_missing");
    EXPECT_EQ(failures, std::vector<Reason>{Reason::ProductUnavailable});
    EXPECT_EQ(DialogText(), TextDataManager::GetSystemText("SYSTEM_PAYMENT_FAILED", false));
    TapDialogOk();

    store.Uninstall();  // the desktop's store
    Platform::Destroy(&Payment()->gameObject());
    engine.Frame();
    EssentialObject::instance->gameObject().AddChild("OrvaneManagerPayment")->AddComponent<OrvaneManagerPayment>();
    std::vector<Platform::InitializationFailureReason> errors;
    Payment()->InitPayment(nullptr, [&](auto r) { errors.push_back(r); });
    EXPECT_EQ(errors, std::vector<Platform::InitializationFailureReason>{
                          Platform::InitializationFailureReason::PurchasingUnavailable});
    EXPECT_FALSE(Payment()->isInit) << "a later start tries again";
    EXPECT_FALSE(Payment()->IsInitialized());
    Purchase();
    EXPECT_EQ(failures, (std::vector<Reason>{Reason::ProductUnavailable, Reason::PurchasingUnavailable}));
    EXPECT_EQ(DialogText(), TextDataManager::GetSystemText("SYSTEM_PAYMENT_GOOGLE_UNAVAILABLE", false));
    ASSERT_TRUE(RunUntil([&] { return FailureUploads().size() == 2; }));
    for (const auto& upload : FailureUploads()) {
        const nlohmann::json body = nlohmann::json::parse(upload.body);
        EXPECT_FALSE(body.contains("productId")) << upload.body;
        EXPECT_EQ(body["userid"], WebServer::instance->userID());
    }
    EXPECT_EQ(nlohmann::json::parse(FailureUploads()[1].body)["reason"], "PurchasingUnavailable");
}

// ---- the spending cap ----

TEST_F(PaymentFixture, TheSpendingCapStopsOnlyJapaneseYenAboveTheAgesLimit) {
    ResourceManager::instance->cashLimitDic = {{15, 5000}, {19, 20000}, {200, 0}};
    const ProductRef yen = store.Add("g_gold_jp", 1200, "JPY", "JP\xC2\xA5" "1,200");
    struct Case {
        const char* name;
        std::string currency, country;
        bool limited;
        int age, paid;
        bool allowed;
        std::string saved;  // the product kept for later
    };
    const Case cases[] = {
        {"above the limit without an age", "JPY", "JP", true, 0, 4000, false, "g_gold_jp"},
        {"above the limit with an age", "JPY", "JP", true, 16, 19000, false, ""},
        {"exactly the limit", "JPY", "JP", true, 12, 3800, true, ""},
        {"no limit for the age (0)", "JPY", "JP", true, 30, 999999, true, ""},
        {"no row for the age (-1)", "JPY", "JP", true, 300, 999999, true, ""},
        {"the limit switched off", "JPY", "JP", false, 0, 999999, true, ""},
        {"another country", "JPY", "KR", true, 0, 999999, true, ""},
        {"the language code is no country", "JPY", "ja", true, 0, 999999, true, ""},
        {"another currency", "USD", "JP", true, 0, 999999, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        yen->metadata.isoCurrencyCode = c.currency;
        GameData::myCountryCode = c.country;
        GameData::isLimitPurchase = c.limited;
        GameData::userAge = c.age;
        GameData::paidCash = c.paid;
        Payment()->savedProductID.clear();
        EXPECT_EQ(Payment()->IsAvailableToPurchase(yen), c.allowed);
        EXPECT_EQ(Payment()->savedProductID, c.saved);
    }
    // A refused purchase only hides the overlay: the store is not asked and no one is called back.
    yen->metadata.isoCurrencyCode = "JPY";
    GameData::myCountryCode = "JP";
    GameData::isLimitPurchase = true;
    GameData::userAge = 0;
    GameData::paidCash = 4000;
    SystemPopupManager::instance->ShowLoading(true);
    store.lastPayload.clear();
    Purchase("g_gold_jp");
    EXPECT_FALSE(SystemPopupManager::instance->IsLoading());
    EXPECT_TRUE(store.lastPayload.empty());
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(failures.empty());
    EXPECT_FALSE(DialogOpen());
    // The store's price text, without the letters before the yen sign.
    EXPECT_EQ(Payment()->GetProductLocalizedPriceString("g_gold_jp"), "\xC2\xA5" "1,200");
    EXPECT_EQ(Payment()->GetProductLocalizedPriceString("g_missing"), "");
}

}  // namespace
}  // namespace Brindle::StartUpTesting
