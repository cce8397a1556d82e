/*
 * Runs PriceData through its constructors and compares the parsed fields with expected values. A
 * table feeds server price strings to the constructor that takes a P_Price, and a second test
 * covers the joined, plain text and null forms, then the start values of SnapshotData.
 */
#include "data/PriceData.h"

#include "data/SnapshotData.h"

#include <gtest/gtest.h>

namespace Brindle {
namespace {

TEST(PriceDataTest, ServerPriceGrammar) {
    struct Case {
        const char* price;
        const char* type;
        int value;
        bool isFree, isSoldOut;
        const char* cashType;
        const char* cash;
    };
    // A colon is needed for a type: "GOLD" alone leaves it empty. "ENERGY:5:9" gives 5 and drops
    // the rest, "lots" counts as 0, and a cash price without '#' leaves both cash fields empty.
    const Case cases[] = {
        {"GOLD:300", "GOLD", 300, false, false, "", ""},
        {"GOLD:lots", "GOLD", 0, false, false, "", ""},
        {"CASH:USD#0.99", "CASH", 0, false, false, "USD", "0.99"},
        {"CASH:KRW", "CASH", 0, false, false, "", ""},
        {"FREE", "", 0, true, false, "", ""},
        {"SOLD_OUT", "", 0, false, true, "", ""},
        {"GOLD", "", 0, false, false, "", ""},
        {"", "", 0, false, false, "", ""},
        {"ENERGY:5:9", "ENERGY", 5, false, false, "", ""},
    };
    for (const Case& c : cases) {
        const PriceData p("SHOP_1", P_Price{c.price, "GOLD:100", "SHOP_TEXT"});
        EXPECT_EQ(p.id(), "SHOP_1");
        EXPECT_EQ(p.priceData(), c.price);
        EXPECT_EQ(p.priceType(), c.type) << c.price;
        EXPECT_EQ(p.priceValue(), c.value) << c.price;
        EXPECT_EQ(p.isFree(), c.isFree) << c.price;
        EXPECT_EQ(p.isSoldOut(), c.isSoldOut) << c.price;
        EXPECT_EQ(p.cashType(), c.cashType) << c.price;
        EXPECT_EQ(p.cash(), c.cash) << c.price;
        EXPECT_EQ(p.product(), "GOLD:100");
        EXPECT_EQ(p.text(), "SHOP_TEXT");
        EXPECT_TRUE(p.isPurchase());
        EXPECT_FALSE(p.isAd());
    }
}

TEST(PriceDataTest, BuiltAndTextPrices) {
    // Type and amount are joined to "FREE:0", which parses as an ordinary type, so isFree stays
    // false.
    const PriceData free("SHOP_ENERGY1", "ENERGY:5", "FREE", 0);
    EXPECT_EQ(free.priceData(), "FREE:0");
    EXPECT_FALSE(free.isFree());
    EXPECT_EQ(free.priceType(), "FREE");
    EXPECT_EQ(free.product(), "ENERGY:5");

    PriceData text("GOLD:250");
    EXPECT_EQ(text.priceType(), "GOLD");
    EXPECT_EQ(text.priceValue(), 250);
    // The plain text form does not set the free flag, although the same word from the server does.
    const PriceData bare("FREE");
    EXPECT_EQ(bare.priceData(), "FREE");
    EXPECT_EQ(bare.priceType(), "");
    EXPECT_FALSE(bare.isFree());

    text.InitDatas();
    EXPECT_EQ(text.priceData(), "");
    EXPECT_EQ(text.priceValue(), 0);
    EXPECT_TRUE(text.isPurchase());

    const PriceData none("SHOP_X", nullptr);
    EXPECT_EQ(none.id(), "SHOP_X");
    EXPECT_EQ(none.product(), "");

    const SnapshotData snapshot;
    EXPECT_EQ(snapshot.snapshotClientTime, -1);
    EXPECT_EQ(snapshot.actionNumClient, -1);
}

} // namespace
} // namespace Brindle
