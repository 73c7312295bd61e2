/*
 * Pins the JSON envelopes exchanged with the service, without any network: requests are compared
 * as exact text, replies as parsed fields. The recurring concern is that 64-bit ids stay exact and
 * that malformed input is refused.
 */
#include "arayuz/io/servis/talep.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(Talep, WritesAllFourKeysInOrderWithNulls)
{
    Talep t;
    t.s = 1;
    t.i = 2;
    EXPECT_EQ(t.getJson(), R"({"s":1,"i":2,"d":null,"o":null})");
    t.d = R"({"a":9223372036854775807})";
    // An empty token is written as "", while an unset one above is written as null; the two must
    // stay distinct.
    t.o = "";
    EXPECT_EQ(t.getJson(), R"({"s":1,"i":2,"d":"{\"a\":9223372036854775807}","o":""})");
}

TEST(Talep, RoundTripKeepsA64BitIdExact)
{
    Talep t;
    t.s = 4;
    t.i = 7;
    t.d = R"({"a":1234567890123456789})";
    t.o = "belirteç";
    const auto geri = Talep::fromJson(t.getJson());
    ASSERT_TRUE(geri);
    EXPECT_EQ(geri->d, t.d);
    EXPECT_EQ(geri->o, t.o);
    EXPECT_EQ(geri->s, 4);
    // A request with a wrong type gives an empty result, whereas malformed replies throw.
    EXPECT_FALSE(Talep::fromJson(R"({"s":"1","i":2})"));
    EXPECT_FALSE(Talep::fromJson("[1]"));
}

TEST(Cevap, ReadsTheReplyEnvelope)
{
    struct Durum {
        const char* govde;
        int64_t m;
        std::optional<std::string> d;
    };
    // A missing "m" reads as 0, null and missing data both give nullopt, and unknown keys are
    // ignored.
    const Durum durumlar[] = {
        {R"({"m":1,"d":"{\"a\":9007199254740993}"})", 1, R"({"a":9007199254740993})"},
        {R"({"d":"sadece metin"})", 0, "sadece metin"},
        {R"({"m":2,"d":null})", 2, std::nullopt},
        {R"({"m":14})", 14, std::nullopt},
        {R"({"m":1,"d":"ğüşİ","x":[1]})", 1, "ğüşİ"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.govde);
        const Cevap c = Cevap::getFromJson(d.govde);
        EXPECT_EQ(c.m, d.m);
        EXPECT_EQ(c.d, d.d);
    }
}

TEST(Cevap, RejectsMalformedReplies)
{
    for (const char* govde : {R"({"m":1,"d":{"a":1}})", R"({"m":"1"})", R"({"m":1.5})", "[]", "null", "nope", "",
                              R"({"m":1,"d":)"}) {
        SCOPED_TRACE(govde);
        EXPECT_THROW(Cevap::getFromJson(govde), std::exception);
    }
}

TEST(CevapGenel, RequiresAnIntegerCodeAndKeepsAnyData)
{
    const CevapGenel c = CevapGenel::fromJson(R"({"m":1,"d":{"1":123456789012345678,"x":[true]}})");
    EXPECT_EQ(c.m, 1);
    // The data is kept as JSON text, so the large id is not rounded.
    EXPECT_EQ(c.dJson, R"({"1":123456789012345678,"x":[true]})");
    EXPECT_EQ(c.toJson(), R"({"m":1,"d":{"1":123456789012345678,"x":[true]}})");
    EXPECT_THROW(CevapGenel::fromJson(R"({"d":{}})"), std::exception);
    EXPECT_THROW(CevapGenel::fromJson(R"({"m":"2"})"), std::exception);

    TalepGenel t;
    t.o = "tok";
    // Key "2" stands before "1" on purpose: sorting the keys would change the output.
    t.dJson = R"({"2":0,"1":5})";
    EXPECT_EQ(t.getJson(), R"({"o":"tok","d":{"2":0,"1":5}})");
}
