/*
 * Runs the student account and notice calls of QuiloraServis against a fake server and checks what
 * is sent, returned and shown. A test signs in with hesapAc(), may add a rule that fixes the
 * server's answer, then waits for the call's task. Requests are read back from servis, messages
 * from kayit and dialogs from dialoglar. Page 50 and an operation number pick out a request: 3
 * looks accounts up, 4 creates them, 6 sends a notice.
 */
#include "arayuz/ayar/dil/dil_genel.h"
#include "morvenamodel/servis/api_servis.h"
#include "morvenamodel/servis/quilora/quilora_servis.h"

#include "servis_test_ortami.h"

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {

class QuiloraServisTest : public ServisTestOrtami {
protected:
    void SetUp() override
    {
        ServisTestOrtami::SetUp();
        ApiServis::inst()._baglantiNoktasiniSifirla();
        // Counts the sign-in offers in place of making one. The function captures the fixture and
        // stays registered between calls, so TearDown() clears it before the fixture is destroyed.
        QuiloraServis::setOturumAcmaTeklifi([this]() -> QCoro::Task<void> {
            ++teklif;
            co_return;
        });
    }
    void TearDown() override
    {
        QuiloraServis::setOturumAcmaTeklifi({});
        ServisTestOrtami::TearDown();
    }
    QuiloraServis& q() { return QuiloraServis::inst(); }
    // Makes the fake server answer operation islem with result code m and data d; nullopt stands
    // for an answer without data.
    void kural(int islem, int64_t m, std::optional<std::string> d)
    {
        SahteKural k;
        k.sayfa = 50;
        k.islem = islem;
        k.m = m;
        k.d = std::move(d);
        servis->kuralEkle(k);
    }
    int teklif = 0;
};

EklenecekDto ogrenci(const char* ad, const char* email, int64_t id)
{
    EklenecekDto e;
    e.a = QString::fromUtf8(ad);
    e.b = QString::fromUtf8(email);
    e.f = id;
    return e;
}

} // namespace

TEST_F(QuiloraServisTest, WithoutASignInNothingIsSent)
{
    auto g = q().ogrenciHesapIdleriniGetir({QStringLiteral("a@b.com")});
    EXPECT_FALSE(QCoro::waitFor(g));
    EXPECT_EQ(teklif, 1);
    EXPECT_TRUE(servis->talepler().empty());
}

TEST_F(QuiloraServisTest, CreatesLooksUpAndResetsStudentAccounts)
{
    hesapAc(QStringLiteral("ogretmen@okul.com"));
    // Set before the call, because the language is sent along as a in the request's data.
    CihazData::inst().dil = QStringLiteral("tr_TR");
    // The third address has no @: it comes back in c while the other two accounts are still
    // created.
    auto o = q().ogrenciHesapOlustur({ogrenci("Ali", "ali@okul.com", 11), ogrenci("Ece", "ece@okul.com", 12), ogrenci("X", "bozuk", 13)});
    const auto olustur = QCoro::waitFor(o);
    ASSERT_TRUE(olustur);
    ASSERT_EQ(olustur->a.size(), 2u);
    EXPECT_EQ(olustur->c, QStringList{QStringLiteral("bozuk")});
    EXPECT_FALSE(olustur->a[0].c.isEmpty());
    const auto t = servis->talepler(50, 4).back();
    EXPECT_EQ(t.yol, "/morvena/islem");
    EXPECT_FALSE(t.o->empty());
    EXPECT_EQ(Json::parse(*t.d)["a"], "tr_TR");

    auto g = q().ogrenciHesapIdleriniGetir({QStringLiteral("ali@okul.com"), QStringLiteral("yok@okul.com")});
    const auto bilgi = QCoro::waitFor(g);
    ASSERT_TRUE(bilgi);
    ASSERT_EQ(bilgi->size(), 2u);
    EXPECT_EQ((*bilgi)[0].a, olustur->a[0].a);
    EXPECT_EQ((*bilgi)[0].c, 11);
    // An unknown address keeps its place in the result with id 0 instead of being left out.
    EXPECT_EQ((*bilgi)[1].a, 0);

    auto s = q().ogrenciSifreleriniGuncelle({olustur->a[1].a, 999});
    const auto sifre = QCoro::waitFor(s);
    ASSERT_TRUE(sifre);
    ASSERT_EQ(sifre->a.size(), 1u);
    EXPECT_EQ(sifre->d, std::vector<int64_t>{999});
}

TEST_F(QuiloraServisTest, ResultCodes)
{
    hesapAc(QStringLiteral("ogretmen@okul.com"));
    const DilGenel& dil = DilGenel::inst();
    struct Durum {
        const char* ad;
        int64_t m;
        std::optional<std::string> d;
        bool sonuc;
        QStringList hata, uyari;
    };
    // Of these codes only 1 and 3 give a value, and only if the data can be read: an a that is no
    // list is tolerated, but a list element of the wrong type, the text "4" for a number, spoils
    // the whole answer.
    const Durum durumlar[] = {
        {"code 3 counts as success", 3, R"({"a":[{"a":4,"b":"x@y.z","c":1}]})", true, {}, {}},
        {"a that is not a list", 1, R"({"a":7})", true, {}, {}},
        {"code 14", 14, std::nullopt, false, {}, {dil.oturumAcmanizGerekiyor()}},
        {"code 2", 2, "bakım", false, {QStringLiteral("bakım"), QStringLiteral("bakım")}, {}},
        {"code 0", 0, std::nullopt, false, {dil.islemGerceklestirilemedi()}, {}},
        {"success without data", 1, std::nullopt, false, {}, {dil.islemGerceklestirilemedi()}},
        {"wrong element type", 1, R"({"a":[{"a":"4"}]})", false, {}, {dil.islemGerceklestirilemedi()}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        kayit.temizle();
        kural(3, d.m, d.d);
        auto g = q().ogrenciHesapIdleriniGetir({QStringLiteral("x@y.z")});
        EXPECT_EQ(QCoro::waitFor(g).has_value(), d.sonuc);
        EXPECT_EQ(kayit.hatalar(), d.hata);
        EXPECT_EQ(kayit.uyarilar(), d.uyari);
    }
    SahteKural yok;
    yok.httpDurum = 503;
    servis->kuralEkle(yok);
    kayit.temizle();
    auto g = q().ogrenciHesapIdleriniGetir({});
    EXPECT_FALSE(QCoro::waitFor(g));
    EXPECT_EQ(kayit.hatalar(), QStringList{dil.islemGerceklestirilemedi()});
    // Runs queued events first, so that a dialog opened from the event loop would be seen too.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialoglar->istekler().empty());
}

TEST_F(QuiloraServisTest, NoticeSummary)
{
    hesapAc(QStringLiteral("ogretmen@okul.com"));
    // The five recipients are split into lists of 2, 1, 0 and 2 ids. The summary shows the sizes:
    // b gives the 1 without a device and c the final 0, which is printed as well.
    kural(6, 1, R"({"a":[1,2],"b":[3],"c":[],"d":[4,5]})");
    auto b = q().bildirimGonder(QStringLiteral("Sınav yarın"), {1, 2, 3, 4, 5});
    const auto c = QCoro::waitFor(b);
    ASSERT_TRUE(c);
    const Json talep = Json::parse(*servis->talepler(50, 6).back().d);
    EXPECT_EQ(talep["a"], "Ayşe Öğretmen");
    EXPECT_EQ(talep["c"].size(), 5u);
    ASSERT_EQ(dialoglar->istekler().size(), 1u);
    const DilGenel& dil = DilGenel::inst();
    EXPECT_EQ(dialoglar->istekler()[0].mesaj,
              dil.bildirimGonderildi() + QStringLiteral(" : 2\n\n") + dil.hesabiOlmayan() + QStringLiteral(" : 2\n\n") +
                  dil.cihaziOlmayan() + QStringLiteral(" : 1\n\n") + dil.bildirimAlamayan() + QStringLiteral(" : 0"));
}
