#include "arayuz/io/servis/http_istemci.h"
#include "arayuz/io/servis/servis_ayar.h"

#include "yerel_servis.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace {

QUrl adres(const YerelServis& s, const char* yol) { return QUrl(QStringLiteral("https://%1%2").arg(s.host(), QLatin1String(yol))); }

const QByteArray zarf = R"({"s":1,"i":1,"d":"{\"a\":0,\"c\":\"uid\"}","o":null})";

} // namespace

TEST(HttpYanit, ReadsTheDeclaredCharsetElseLatin1)
{
    const QByteArray utf8 = QStringLiteral("ğüş").toUtf8();
    struct Durum {
        QString tip;
        QString beklenen;
    };
    const Durum durumlar[] = {
        {QStringLiteral("application/json; charset=utf-8"), QStringLiteral("ğüş")},
        {QStringLiteral("application/json;charset=\"UTF-8\""), QStringLiteral("ğüş")},
        {QStringLiteral("application/json"), QString::fromLatin1(utf8)},
        {QStringLiteral("application/json; charset=no-such-set"), QString::fromLatin1(utf8)},
    };
    for (const auto& d : durumlar) {
        HttpYanit y;
        y.govde = utf8;
        y.icerikTipi = d.tip;
        EXPECT_EQ(y.metin(), d.beklenen) << qPrintable(d.tip);
    }
}

TEST(HttpIstemci, PostsJsonOverVerifiedTls)
{
    YerelServis s;
    auto is = HttpIstemci::inst().postJson(adres(s, "/servis/islem"), zarf, 5000);
    const HttpYanit y = QCoro::waitFor(is);
    EXPECT_EQ(y.durum, 200) << qPrintable(y.hata);
    EXPECT_TRUE(y.govde.startsWith(R"({"m":1,"d":")"));
    ASSERT_EQ(s->talepler().size(), 1u);
    EXPECT_EQ(s->talepler()[0].ham, zarf);
}

TEST(HttpIstemci, RefusesAServerItDoesNotTrust)
{
    YerelServis s;
    ServisAyar::setEkSertifikaYolu({});
    auto is = HttpIstemci::inst().postJson(adres(s, "/servis/islem"), zarf, 5000);
    const HttpYanit y = QCoro::waitFor(is);
    EXPECT_EQ(y.durum, 0);
    EXPECT_FALSE(y.hata.isEmpty());
    EXPECT_TRUE(s->talepler().empty());
}

TEST(HttpIstemci, ATimeOutIsNoReply)
{
    YerelServis s;
    SahteKural k;
    k.cevaplama = true;
    s->kuralEkle(k);
    QElapsedTimer t;
    t.start();
    auto is = HttpIstemci::inst().postJson(adres(s, "/servis/islem"), zarf, 300);
    const HttpYanit y = QCoro::waitFor(is);
    EXPECT_TRUE(y.zamanAsimi);
    EXPECT_EQ(y.durum, 0);
    EXPECT_LT(t.elapsed(), 5000);
}

TEST(HttpIstemci, DestroyingTheOwnerCancelsTheRequest)
{
    YerelServis s;
    SahteKural k;
    k.cevaplama = true;
    s->kuralEkle(k);
    auto* sahip = new QObject;
    QTimer::singleShot(100, sahip, [sahip] { sahip->deleteLater(); });
    auto is = HttpIstemci::inst().postJson(adres(s, "/servis/islem"), zarf, 60000, sahip);
    const HttpYanit y = QCoro::waitFor(is);
    EXPECT_TRUE(y.iptal);
    EXPECT_FALSE(y.zamanAsimi);
}

TEST(HttpIstemci, KeepsStatusAndBodyOfHttpErrors)
{
    YerelServis s;
    SahteKural k;
    k.httpDurum = 503;
    k.govde = "bakimda";
    k.icerikTipi = "text/plain";
    s->kuralEkle(k);
    auto is = HttpIstemci::inst().postJson(adres(s, "/servis/islem"), zarf, 5000);
    const HttpYanit y = QCoro::waitFor(is);
    EXPECT_EQ(y.durum, 503);
    EXPECT_EQ(y.govde, "bakimda");
}

TEST(HttpIstemci, ABodyCutOffMidWayIsNoReply)
{
    YerelServis s;
    SahteKural k;
    k.govde = QByteArray(4096, 'x');
    k.kesik = true;
    s->kuralEkle(k);
    auto is = HttpIstemci::inst().postJson(adres(s, "/servis/islem"), zarf, 5000);
    const HttpYanit y = QCoro::waitFor(is);
    EXPECT_EQ(y.durum, 0);
    EXPECT_TRUE(y.govde.isEmpty());
    EXPECT_FALSE(y.hata.isEmpty());
}

TEST(HttpIstemci, UploadsMultipartAndDownloadsBytes)
{
    YerelServis s;
    const QByteArray ikili("\x00\x01\r\n--x\xff", 8);
    QList<FormParca> parcalar{{QStringLiteral("talep"), R"({"s":2,"i":2,"d":"{\"a\":5,\"b\":\"r.bin\"}","o":null})", {}},
                              {QStringLiteral("file"), ikili, QStringLiteral("r.bin")}};
    auto yukle = HttpIstemci::inst().postCokParcali(adres(s, "/servis/DosyaYukle"), parcalar, 5000);
    const HttpYanit y = QCoro::waitFor(yukle);
    ASSERT_EQ(y.durum, 200) << qPrintable(y.hata);
    ASSERT_EQ(s->talepler().size(), 1u);
    const auto& alinan = s->talepler()[0];
    ASSERT_EQ(alinan.parcalar.size(), 2);
    EXPECT_EQ(alinan.parcalar[1].dosyaAdi, "r.bin");
    EXPECT_EQ(alinan.parcalar[1].veri, ikili);

    QList<FormParca> indir{{QStringLiteral("talep"), R"({"s":2,"i":8,"d":"{\"a\":1}","o":null})", {}}};
    auto is = HttpIstemci::inst().postCokParcali(adres(s, "/servis/DosyaIndir"), indir, 5000);
    const HttpYanit b = QCoro::waitFor(is);
    EXPECT_EQ(b.durum, 200);
    EXPECT_EQ(b.govde, ikili);
}
