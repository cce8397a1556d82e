/*
 * Splits shop price texts into type, amount and flags. Server records pass through
 * ParseServerPrice, which knows the special words and cash prices; the other constructors fill the
 * fields directly.
 */
#include "data/PriceData.h"

#include "data/Util.h"

#include <vector>

namespace Brindle {

PriceData::PriceData(std::string_view id, const P_Price* price) : _id(id) {
    // Without a record only the id is set.
    if (!price) return;
    _product = price->product;
    _text = price->text;
    ParseServerPrice(price->price);
}

PriceData::PriceData(std::string_view id, std::string_view product, std::string_view priceType, int priceValue)
    : _id(id), _priceType(priceType), _priceValue(priceValue), _product(product) {
    // Rebuilds the text form, so type "GEM" with value 30 reads "GEM:30".
    _priceData = _priceType + ":" + std::to_string(priceValue);
}

PriceData::PriceData(std::string_view priceText) : _priceData(priceText) {
    const auto parts = Util::SplitView(priceText, ':');
    if (parts.size() >= 2) {
        _priceType = parts[0];
        _priceValue = Util::ParseInt(parts[1]);
    }
}

void PriceData::InitDatas() { *this = PriceData(); }

// "GEM:30" gives type "GEM" and value 30; "CASH:USD#1.99" gives cash type "USD" and cash "1.99",
// leaving the value at 0.
void PriceData::ParseServerPrice(std::string_view price) {
    if (price.empty()) return;
    _priceData = price;
    if (price == "FREE") {
        _isFree = true;
        return;
    }
    if (price == "SOLD_OUT") {
        _isSoldOut = true;
        return;
    }
    const auto parts = Util::SplitView(price, ':');
    if (parts.size() < 2) return;
    _priceType = parts[0];
    if (_priceType == "CASH") {
        const auto pieces = Util::SplitView(parts[1], '#');
        if (pieces.size() >= 2) {
            _cashType = pieces[0];
            _cash = pieces[1];
        }
    } else {
        _priceValue = Util::ParseInt(parts[1]);
    }
}

} // namespace Brindle
