#pragma once

#include "net/web/records/WebRecords.h"

#include <string>
#include <string_view>

namespace Brindle {

// One shop price. Price texts: "FREE", "SOLD_OUT", "<type>:<amount>" or "CASH:<currency>#<amount>";
// a text that fits none of them leaves the type and value at their initial values.
class PriceData {
public:
    PriceData() = default;
    // A product from the server's price record; nothing but the id without a record.
    PriceData(std::string_view id, const P_Price* price);
    PriceData(std::string_view id, const P_Price& price) : PriceData(id, &price) {}
    // A product built from config values; the price text is "<type>:<value>" and never counts as free.
    PriceData(std::string_view id, std::string_view product, std::string_view priceType, int priceValue);
    explicit PriceData(std::string_view priceText);

    void InitDatas();

    const std::string& id() const { return _id; }
    const std::string& priceData() const { return _priceData; }
    const std::string& priceType() const { return _priceType; }
    int priceValue() const { return _priceValue; }
    bool isFree() const { return _isFree; }
    bool isSoldOut() const { return _isSoldOut; }
    bool isPurchase() const { return _isPurchase; }
    const std::string& product() const { return _product; }
    const std::string& text() const { return _text; }
    const std::string& cash() const { return _cash; }
    const std::string& cashType() const { return _cashType; }
    bool isAd() const { return _isAd; }

private:
    void ParseServerPrice(std::string_view price);

    std::string _id;
    std::string _priceData;
    std::string _priceType;
    int _priceValue = 0;
    bool _isFree = false;
    bool _isSoldOut = false;
    bool _isPurchase = true;
    std::string _product;
    std::string _text;
    std::string _cash;
    std::string _cashType;
    bool _isAd = false;
};

} // namespace Brindle
