// Currencies: conversion and decoration, the known codes filling a row, the page's copies and its rate
// floor, and the code page 1252 symbols as a saved list holds them.

#include "tables/further/Currencies.h"
#include "tables/further/tests/FurtherTablesTestKit.h"

#include "database/Setup.h"

#include <gtest/gtest.h>

namespace {

using namespace furthertest;
using dbtest::WriteBytes;

TEST(CurrencyTest, ConvertsAndDecorates)
{
    Currency from, to;
    from.rate = 2.0;
    to.rate = 0.5;
    EXPECT_DOUBLE_EQ(from.convert(to, 100), 25);

    Currency prefixOnly, suffixOnly;
    prefixOnly.prefix = "$";
    suffixOnly.suffix = "DM";
    String a("12.50"), b("12.50");
    prefixOnly.decorate(a);
    suffixOnly.decorate(b);
    EXPECT_STREQ(a.c_str(), "$12.50");
    EXPECT_STREQ(b.c_str(), "12.50 DM");
}

TEST(CurrencyTest, AKnownCodeFillsTheRowAndKeepsTheRate)
{
    ::Setup setup;
    CurrencyEditing page(setup);
    ASSERT_EQ(page.entries.count(), Setup::CurrencyCount);
    Currency& row = *page.entries.at(3);
    row.code = "usd";
    row.rate = 1.25;
    page.codeChanged(3);
    EXPECT_STREQ(row.name.c_str(), "US Dollars");
    EXPECT_STREQ(row.prefix.c_str(), "$");
    EXPECT_DOUBLE_EQ(row.rate, 1.25);

    row.code = "XYZ";
    row.name = "Mine";
    page.codeChanged(3);
    EXPECT_STREQ(row.name.c_str(), "Mine") << "an unknown code changes nothing else";
    EXPECT_STREQ(row.prefix.c_str(), "$");

    // The page edits copies: the set-up changes on OK only, and never with a rate below the floor.
    EXPECT_TRUE(setup.currencies.at(3) == nullptr || setup.currencies.at(3)->code.isEmpty());
    page.entries.at(4)->rate = 0.00009;
    EXPECT_EQ(page.invalidRateRow(), 4);
    EXPECT_FALSE(page.apply(setup));
    EXPECT_TRUE(setup.currencies.at(3) == nullptr || setup.currencies.at(3)->code.isEmpty());
    page.entries.at(4)->rate = MinimumCurrencyRate;
    page.defaultCurrency = 3;
    ASSERT_TRUE(page.apply(setup));
    EXPECT_STREQ(setup.currencies.at(3)->name.c_str(), "Mine");
    EXPECT_NE(setup.currencies.at(3), page.entries.at(3));
    EXPECT_EQ(setup.defaultCurrency, 3);
}

TEST(CurrencyTest, KnownSymbolsAreCodePage1252Bytes)
{
    Currency pound, euro;
    pound.code = "GBP";
    euro.code = "eur";
    ASSERT_TRUE(FillFromBuiltInCode(pound));
    ASSERT_TRUE(FillFromBuiltInCode(euro));
    EXPECT_STREQ(pound.prefix.c_str(), "\xA3");
    EXPECT_STREQ(euro.prefix.c_str(), "\x80");
    // The stored blocks, for a look with iconv -f cp1252.
    Bytes both = archivetest::ObjectBlock(pound);
    both.add(archivetest::ObjectBlock(euro));
    WriteBytes(FurtherGoldenPath("currencies", ".cp1252").c_str(), archivetest::AsString(both));
}

}  // namespace
