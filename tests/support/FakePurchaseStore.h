#pragma once
// A fake of the platform store for tests that replace the purchase service, not the shop's way to
// it: the client's purchase layer (OrvaneManagerPayment, as the title initialises it) asks this one
// once it is installed. It sells every product the layer names and any the test prices; a purchase
// is recorded and, unless the test holds it, bought at once: the store reports it open with a
// receipt, and the layer has the web server credit it as it ships.
//
//   Testing::FakePurchaseStore store;
//   store.Install();                            // before the title's initialisation
//   store.SetPrice("g_gold_01", "$0.99");
//   store.holdPurchases = true;  ...  store.CompletePurchase();   // the test says when it is bought
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/PurchaseStore.h"

namespace Brindle::Testing {

class FakePurchaseStore : public Platform::PurchaseStore {
public:
    bool answerInit = true;       // false: the initialisation waits for FinishInit
    bool holdPurchases = false;   // true: a purchase waits for CompletePurchase
    std::vector<std::string> bought;     // the product ids asked for, in order
    std::vector<std::string> confirmed;  // the transactions the layer confirmed, in order

    // The product under the id, made if it is new; its price as the store shows it.
    Platform::ProductRef Product(const std::string& id) {
        for (const auto& p : products_)
            if (p->definition.id == id) return p;
        auto p = std::make_shared<Platform::StoreProduct>();
        p->definition = {id, Platform::ProductType::Consumable};
        p->storeSpecificId = id;
        p->metadata.isoCurrencyCode = "USD";
        products_.push_back(p);
        return p;
    }
    void SetPrice(const std::string& id, const std::string& priceText) { Product(id)->metadata.localizedPriceString = priceText; }

    bool Initialize(std::vector<Platform::ProductDefinition> products, Listener* listener, std::string*) override {
        listener_ = listener;
        for (const auto& definition : products) Product(definition.id);
        if (answerInit) FinishInit();
        return true;
    }
    void FinishInit() {
        answerInit = true;
        if (listener_) listener_->OnInitialized();
    }

    void InitiatePurchase(const Platform::ProductRef& product, const std::string&) override {
        bought.push_back(product ? product->definition.id : std::string());
        pending_ = product;
        if (!holdPurchases) CompletePurchase();
    }
    // The pending purchase bought: open with its transaction and receipt, reported to the layer.
    void CompletePurchase() {
        Platform::ProductRef product = std::move(pending_);
        if (!product || !listener_) return;
        const std::string tx = "TX-" + std::to_string(++transactions_);
        product->transactionID = tx;
        const nlohmann::json payload = {{"json", "{\"orderId\":\"" + tx + "\"}"}, {"signature", "SIG-" + tx}};
        product->receipt = nlohmann::json{{"Store", "GooglePlay"}, {"TransactionID", tx}, {"Payload", payload.dump()}}.dump();
        listener_->ProcessPurchase(product);
    }
    void ConfirmPendingPurchase(const Platform::ProductRef& product) override {
        if (!product) return;
        confirmed.push_back(product->transactionID);
        product->transactionID.clear();
        product->receipt.clear();
    }

private:
    Platform::ProductRef pending_;
    int transactions_ = 0;
};

}  // namespace Brindle::Testing
