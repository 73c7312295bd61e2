/*
 * Checks which steps sistem::konsoluHazirla takes through the sistem::Konsol interface, and in
 * what order, with a fake in place of a real console. The fake answers each call from preset flags
 * and logs it; a table then compares the return value, the whole log and the number of callbacks.
 * The remaining tests ask the real platform instead: its console must be turned down, and it must
 * report a TLS backend.
 */
#include "runner/platform/sistem.h"

#include <gtest/gtest.h>

namespace {
// A step is logged before its answer is returned, so a refused step still shows in adimlar.
struct SahteKonsol : sistem::Konsol {
    bool baglanir = false, hataAyiklayici = false, olusur = true, ciktiAcilir = true, hataAcilir = true;
    std::vector<std::string> adimlar;

    bool ebeveyneBaglan() override { adimlar.push_back("baglan"); return baglanir; }
    bool hataAyiklayiciVar() override { adimlar.push_back("debugger"); return hataAyiklayici; }
    bool konsolOlustur() override { adimlar.push_back("olustur"); return olusur; }
    bool ciktiyiYenidenAc() override { adimlar.push_back("stdout"); return ciktiAcilir; }
    bool hatayiYenidenAc() override { adimlar.push_back("stderr"); return hataAcilir; }
    void ciktiTanimlayicisiniKopyala(int hedef) override { adimlar.push_back("dup" + std::to_string(hedef)); }
    void akislariEsitle() override { adimlar.push_back("esitle"); }
};

// bildir captures nothing, so its count lives here and has to be zeroed before each use.
int bildirim = 0;
void bildir() { ++bildirim; }
}

TEST(Konsol, Adimlar)
{
    struct Durum {
        const char* ad;
        bool baglanir, hataAyiklayici, olusur, ciktiAcilir, hataAcilir;
        bool olustu;
        std::vector<std::string> adimlar;
    };
    // The logs are compared whole and in order. Attaching to the parent ends the sequence after
    // one call, a missing debugger after two, a failed creation after three. When both reopenings
    // fail, each is followed at once by a copy to its own descriptor (stdout, dup1, stderr, dup2),
    // and the result is still true.
    const Durum durumlar[] = {
        {"from a console, even under a debugger", true, true, true, true, true, false, {"baglan"}},
        {"no console, no debugger", false, false, true, true, true, false, {"baglan", "debugger"}},
        {"debugger, console made", false, true, true, true, true, true,
         {"baglan", "debugger", "olustur", "stdout", "stderr", "esitle"}},
        {"reopening fails", false, true, true, false, false, true,
         {"baglan", "debugger", "olustur", "stdout", "dup1", "stderr", "dup2", "esitle"}},
        {"no console can be made", false, true, false, true, true, false, {"baglan", "debugger", "olustur"}},
    };
    for (const auto& d : durumlar) {
        SahteKonsol k;
        k.baglanir = d.baglanir;
        k.hataAyiklayici = d.hataAyiklayici;
        k.olusur = d.olusur;
        k.ciktiAcilir = d.ciktiAcilir;
        k.hataAcilir = d.hataAcilir;
        bildirim = 0;
        EXPECT_EQ(sistem::konsoluHazirla(k, &bildir), d.olustu) << d.ad;
        EXPECT_EQ(k.adimlar, d.adimlar) << d.ad;
        EXPECT_EQ(bildirim, d.olustu ? 1 : 0) << d.ad;
    }
}

TEST(Konsol, LinuxEbeveyninAkislariniKorur)
{
    bildirim = 0;
    EXPECT_FALSE(sistem::konsoluHazirla(sistem::sistemKonsolu(), &bildir));
    EXPECT_EQ(bildirim, 0);
}

// The service is HTTPS only: the machine the program runs on has a TLS backend for Qt.
TEST(Sistem, TlsArkaUcuKurulu)
{
    EXPECT_FALSE(sistem::tlsArkaUcu().empty());
}
