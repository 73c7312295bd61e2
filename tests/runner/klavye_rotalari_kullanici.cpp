// The account screens (from the side menu's account block, and the gate's screens once signed out)
// and the e-Okul screens that open without the e-Okul site (from the student list's menu).
#include "klavye_rotalari.h"

#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QToolButton>

using namespace klavye_rotalari;

namespace {

const char* const kapiRotasi = "KullaniciWebOturumAcmaEkran";

// The side menu opened with its account block unfolded: the block.
QWidget* hesapBlogu(Surucu& s)
{
    QWidget* ana = ekran(QStringLiteral("AnaEkran"));
    EXPECT_TRUE(ana) << qPrintable(s.ekranlar());
    if (!ana)
        return nullptr;
    s.bas(adli(ana, QStringLiteral("menuDugmesi")));
    QWidget* blok = nullptr;
    EXPECT_TRUE(bekle([&] {
        QWidget* menu = adli(s.p.w(), QStringLiteral("solMenu"));
        blok = menu ? bul<QWidget>(menu, [](QWidget* w) { return w->inherits("KullaniciSolMenuWidget"); }) : nullptr;
        return blok != nullptr;
    }, 10000)) << qPrintable(dokum(s.p.w()));
    if (!blok)
        return nullptr;
    auto* baslik = blok->findChild<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_TRUE(baslik);
    if (baslik && !baslik->isChecked())
        s.bas(baslik, Qt::Key_Space);
    EXPECT_TRUE(bekle([&] { return adli(blok, QStringLiteral("cikis")) != nullptr; }, 10000)) << qPrintable(dokum(blok));
    return blok;
}

// An entry of the account block pressed by keys.
void hesaptan(Surucu& s, const QString& giris)
{
    QWidget* blok = hesapBlogu(s);
    ASSERT_TRUE(blok);
    s.bas(adli(blok, giris));
}

// The open chooser's option whose name holds `yazi`, reached by arrows and taken by Space.
void secenekSec(Surucu& s, const QString& yazi)
{
    ASSERT_TRUE(bekle([] { return acikDialog() != nullptr; }, 15000)) << qPrintable(s.ekranlar());
    QDialog* d = acikDialog();
    bekle([&] { QWidget* f = QApplication::focusWidget(); return f && d->isAncestorOf(f); }, 5000);
    for (int i = 0; i < 8 && !adi(QApplication::focusWidget()).contains(yazi, Qt::CaseInsensitive); ++i)
        s.tus(nullptr, Qt::Key_Down);
    ASSERT_TRUE(adi(QApplication::focusWidget()).contains(yazi, Qt::CaseInsensitive))
        << qPrintable(yazi) << " not reached: " << qPrintable(tanim(QApplication::focusWidget())) << "\n" << qPrintable(dokum(d));
    QPointer<QDialog> acik(d);
    s.tus(nullptr, Qt::Key_Space);
    ASSERT_TRUE(bekle([&] { return !acik || !acik->isVisible(); }, 10000)) << "the chooser stayed open after " << qPrintable(yazi);
}

// A screen on top checked as a route is (its first focus, the Tab round, the focus marks), then
// left by Escape.
void sinaVeCik(Surucu& s, const QString& rota, const char* nasil)
{
    QWidget* e = s.bekleEkran(rota, 30000);
    ASSERT_TRUE(e) << qPrintable(rota) << " did not open: " << qPrintable(s.ekranlar());
    s.turuAtla();
    sekmeleriSina(s, e, rota, false);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.geri(rota);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    std::printf("route: %s walked (%s)\n", qPrintable(rota), nasil);
    std::fflush(stdout);
}

// The student list's e-Okul import up to its page reader (its kind question checked, its automatic
// run taken), and the reader's question how to sign in (the stand-in site knows no session),
// checked and answered with `yol`.
void eokulGirisi(Surucu& s, const QString& yol)
{
    QWidget* ogrenciler = ekran(QStringLiteral("OgrenciListeEkran"));
    ASSERT_TRUE(ogrenciler) << qPrintable(s.ekranlar());
    s.menuIle(adli(ogrenciler, QStringLiteral("menu")), {QStringLiteral("E-Okul"), QStringLiteral("Öğrenci Bilgilerini Al")});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(bekle([] { return acikDialog() != nullptr; }, 15000)) << "no kind question: " << qPrintable(yazilar(s.p.w()));
    sekmeleriSina(s, acikDialog(), QStringLiteral("the e-Okul import's kind question"), true);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    secenekSec(s, QStringLiteral("Otomatik"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("BilgiAliciEkran"), 30000)) << qPrintable(s.ekranlar());
    ASSERT_TRUE(bekle([] { return acikDialog() != nullptr; }, 40000)) << "no sign-in question: " << qPrintable(yazilar(s.p.w()));
    sekmeleriSina(s, acikDialog(), QStringLiteral("BilgiAliciEkran's first question"), true);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    secenekSec(s, yol);
}

// The reader left: the import ends in its "not received" note, checked and closed by Escape,
// back on the student list.
void okuyucudanCik(Surucu& s)
{
    s.geri(QStringLiteral("BilgiAliciEkran"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(bekle([] { return acikDialog() != nullptr; }, 15000)) << "the import ended without its note";
    sekmeleriSina(s, acikDialog(), QStringLiteral("the e-Okul import's note"), true);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.tus(nullptr, Qt::Key_Escape);
    ASSERT_TRUE(bekle([] { return acikDialog() == nullptr; }, 10000)) << "Escape did not close the import's note";
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("OgrenciListeEkran"))) << qPrintable(s.ekranlar());
}

// The e-Okul screens that open without the e-Okul site, from the student list's menu. Walked in
// one go: the import's note comes a moment after its reader closes, and the walk's way back to the
// main screen between entries would press Escape into it.
void eokulEkranlari(Surucu& s)
{
    QWidget* ana = ekran(QStringLiteral("AnaEkran"));
    ASSERT_TRUE(ana);
    s.bas(adli(ana, QStringLiteral("OgrenciListeEkran")));
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("OgrenciListeEkran"))) << qPrintable(s.ekranlar());
    s.turuAtla();
    const char* nasil = "the student list's E-Okul menu";
    eokulGirisi(s, QStringLiteral("E-okul"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    sinaVeCik(s, QStringLiteral("GirisEkrani"), nasil);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    okuyucudanCik(s);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    eokulGirisi(s, QStringLiteral("Bilgisayardan"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    QWidget* b = s.bekleEkran(QStringLiteral("BilgisayardanEkran"), 30000);
    ASSERT_TRUE(b) << qPrintable(s.ekranlar());
    s.bas(adli(b, QStringLiteral("qrTara")));
    sinaVeCik(s, QStringLiteral("QrKodEkran"), nasil);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // Its typed session id asks in a dialog of its own, left by Escape.
    b = s.bekleEkran(QStringLiteral("BilgisayardanEkran"));
    ASSERT_TRUE(b) << qPrintable(s.ekranlar());
    sekmeleriSina(s, b, QStringLiteral("BilgisayardanEkran"), false);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.bas(adli(b, QStringLiteral("eldenGir")));
    ASSERT_TRUE(bekle([] { return acikDialog() != nullptr; }, 10000)) << "no session id question";
    sekmeleriSina(s, acikDialog(), QStringLiteral("the session id question"), true);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.tus(nullptr, Qt::Key_Escape);
    ASSERT_TRUE(bekle([] { return acikDialog() == nullptr; }, 10000)) << "Escape did not close the session id question";
    s.geri(QStringLiteral("BilgisayardanEkran"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    std::printf("route: BilgisayardanEkran walked (%s)\n", nasil);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    QWidget* okuyucu = s.bekleEkran(QStringLiteral("BilgiAliciEkran"));
    ASSERT_TRUE(okuyucu) << qPrintable(s.ekranlar());
    // Once its check of the site's session is done (its loading cover gone).
    ASSERT_TRUE(bekle([&] { return adli(okuyucu, QStringLiteral("loaderIptal")) == nullptr; }, 40000))
        << "the reader kept loading: " << qPrintable(yazilar(okuyucu));
    sekmeleriSina(s, okuyucu, QStringLiteral("BilgiAliciEkran"), false);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    std::printf("route: BilgiAliciEkran walked (%s)\n", nasil);
    okuyucudanCik(s);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.geri(QStringLiteral("OgrenciListeEkran"));
}

// The gate's screens, walked once signed out (the gate is then the root: Escape stays on it), and
// signed in again by keys to the main screen. Each screen is checked as a route is.
void kapidanGec(Surucu& s)
{
    QWidget* blok = hesapBlogu(s);
    ASSERT_TRUE(blok);
    s.bas(adli(blok, QStringLiteral("cikis")));
    ASSERT_TRUE(bekle([] { return acikDialog() != nullptr; }, 10000)) << "no sign-out question";
    sekmeleriSina(s, acikDialog(), QStringLiteral("the sign-out question"), true);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.dialogda(metin("evet"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    QWidget* kapi = nullptr;
    ASSERT_TRUE(bekle([&] {
        // Changes the service could not take: signing out asks again.
        if (QDialog* d = acikDialog(); d && dugme(d, metin("cikisYap")))
            s.dialogda(metin("cikisYap"));
        return (kapi = ekran(QLatin1String(kapiRotasi))) != nullptr;
    }, 60000)) << qPrintable(s.ekranlar());
    kuyrukBosalana();

    sekmeleriSina(s, kapi, QLatin1String(kapiRotasi), false);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    std::printf("route: %s walked (signed out: the root, which Escape does not leave)\n", kapiRotasi);

    const auto giriseGit = [&]() -> QWidget* {
        s.bas(adli(kapi, QStringLiteral("girisLinki")));
        return s.bekleEkran(QStringLiteral("KullaniciGirisEkran"));
    };
    // A screen over the gate: checked, and Escape takes it away.
    const auto sina = [&](const QString& rota) {
        QWidget* e = s.bekleEkran(rota);
        ASSERT_TRUE(e) << qPrintable(s.ekranlar());
        sekmeleriSina(s, e, rota, false);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        s.geri(rota);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_TRUE(s.bekleEkran(QLatin1String(kapiRotasi))) << qPrintable(s.ekranlar());
        std::printf("route: %s walked (signed out)\n", qPrintable(rota));
        std::fflush(stdout);
    };
    QWidget* giris = giriseGit();
    ASSERT_TRUE(giris) << qPrintable(s.ekranlar());
    sina(QStringLiteral("KullaniciGirisEkran"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    giris = giriseGit();
    ASSERT_TRUE(giris);
    s.bas(dugme(giris, metin("itemOlustur").replace(QLatin1String("_item"), metin("hesap"))));
    sina(QStringLiteral("KullaniciHesapOlusturEkran"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    giris = giriseGit();
    ASSERT_TRUE(giris);
    s.bas(dugme(giris, metin("sifremiUnuttum")));
    sina(QStringLiteral("KullaniciSifremiUnuttumEkran"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // Signed in again with the day's account.
    giris = giriseGit();
    ASSERT_TRUE(giris);
    s.yaz(alan(giris, metin("email")), qEnvironmentVariable("KLAVYE_GUNU_EPOSTA"));
    s.yaz(alan(giris, metin("sifre")), sifre);
    s.bas(dugme(giris, metin("girisYap")));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(bekle([&] {
        if (QWidget* kurulum = ekran(QStringLiteral("KurulumEkran")); kurulum && !acikDialog()) {
            s.bas(bul<QFrame>(kurulum, [](QFrame* f) { return f->accessibleName() == metin("benBirOgretmenim"); }));
            s.dialogda(metin("tamam"));
        } else if (QDialog* d = acikDialog(); d && gorunuyor(metin("nasilKullanilir")) && dugme(d, metin("evet"))) {
            s.dialogda(metin("evet"));
        } else if (ekran(QStringLiteral("KullanimEkran"))) {
            s.geri(QStringLiteral("KullanimEkran"));
        }
        return !::testing::Test::HasFatalFailure() && ekran(QStringLiteral("AnaEkran")) && !acikDialog() && ustteki().isEmpty();
    }, 60000)) << qPrintable(s.ekranlar()) << "\n" << qPrintable(yazilar(s.p.w()));
    bekle([&] { return adli(s.p.w(), QStringLiteral("atla")) != nullptr || acikDialog() != nullptr; }, 3000);
    s.turuAtla();
}

// A stand-in of the e-Okul sites on this machine that knows no session: every request gets an
// empty page, so the program asks how to sign in, and nothing leaves the machine. It answers from
// this process's event loop, which the program's shares.
QString oturumsuzEokul()
{
    auto* sunucu = new QSslServer(qApp);
    QSslConfiguration ayar = QSslConfiguration::defaultConfiguration();
    QFile sertifika(QStringLiteral(MORVENA_SERVIS_SERTIFIKA)), anahtar(QStringLiteral(MORVENA_SERVIS_ANAHTAR));
    if (!sertifika.open(QIODevice::ReadOnly) || !anahtar.open(QIODevice::ReadOnly))
        return {};
    ayar.setLocalCertificate(QSslCertificate(sertifika.readAll(), QSsl::Pem));
    ayar.setPrivateKey(QSslKey(anahtar.readAll(), QSsl::Rsa, QSsl::Pem));
    sunucu->setSslConfiguration(ayar);
    QObject::connect(sunucu, &QTcpServer::pendingConnectionAvailable, sunucu, [sunucu] {
        while (QTcpSocket* b = sunucu->nextPendingConnection()) {
            QObject::connect(b, &QAbstractSocket::disconnected, b, &QObject::deleteLater);
            QObject::connect(b, &QIODevice::readyRead, b, [b] {
                const QByteArray gelen = b->property("gelen").toByteArray() + b->readAll();
                b->setProperty("gelen", gelen);
                if (!gelen.contains("\r\n\r\n") || b->property("yanitlandi").toBool())
                    return;
                b->setProperty("yanitlandi", true);
                const QByteArray sayfa = "<html><body></body></html>";
                b->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                         QByteArray::number(sayfa.size()) + "\r\nConnection: close\r\n\r\n" + sayfa);
                b->disconnectFromHost();
            });
        }
    });
    if (!sunucu->listen(QHostAddress::LocalHost))
        return {};
    return QStringLiteral("127.0.0.1:%1").arg(sunucu->serverPort());
}

// The walk's language: the e-Okul entries are offered only in Turkish.
bool turkce()
{
    return qEnvironmentVariable("MORVENA_TEST_DILI") == QLatin1String("tr");
}
const char* const eokulNedeni = turkce() ? "walked above, in KullaniciAyarEkran's entry (its note comes after its reader closes)"
                                         : "the student list offers e-Okul only in Turkish (walked in the Turkish run)";
const char* const kapiNedeni = "walked above, signed out, in KullaniciAyarEkran's entry";

const GrupKaydi kayit{{"kullanici",
                       {
                           {"KullaniciGuncelleEkran",
                            [](Surucu& s, Veri&) {
                                // The side menu with its account block open holds Tab too.
                                QWidget* blok = hesapBlogu(s);
                                ASSERT_TRUE(blok);
                                sekmeleriSina(s, adli(s.p.w(), QStringLiteral("solMenu")),
                                              QStringLiteral("the side menu with the account block open"), true);
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                s.bas(adli(blok, QStringLiteral("KullaniciGuncelleEkran")));
                            }},
                           {"KullaniciSifreGuncelleEkran",
                            [](Surucu& s, Veri&) { hesaptan(s, QStringLiteral("KullaniciSifreGuncelleEkran")); }},
                           {"KullaniciCihazBaglaEkran",
                            [](Surucu& s, Veri&) { hesaptan(s, QStringLiteral("KullaniciCihazBaglaEkran")); }},
                           {"KullaniciWebArayuzuAcildiEkran", nullptr,
                            "shown only after the device-link screen scans a code, and a computer has no scanner there"},
                           {"eokul::OgrenciSecimEkran", nullptr,
                            "opened once a signed-in e-Okul session lists the students (for their phones, photos or "
                            "gender), which needs the e-Okul site, not here"},
                           {"PuanlariEokulaAktarEkran", nullptr,
                            "no control of the desktop opens it: the exam list's \"Puanları E-Okula Aktar\" only says to "
                            "do it on the phone"},
                           // Within this entry: the e-Okul screens (see eokulEkranlari) and the
                           // gate's screens signed out (the walk goes back to the main screen
                           // between entries, which a signed-out program has not).
                           {"KullaniciAyarEkran",
                            [](Surucu& s, Veri&) {
                                if (turkce()) {
                                    eokulEkranlari(s);
                                    ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                    ASSERT_TRUE(s.bekleEkran(QStringLiteral("AnaEkran"))) << qPrintable(s.ekranlar());
                                }
                                kapidanGec(s);
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                hesaptan(s, QStringLiteral("KullaniciAyarEkran"));
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                // Its account deletion asks, on its safe answer.
                                QWidget* e = s.bekleEkran(QStringLiteral("KullaniciAyarEkran"));
                                ASSERT_TRUE(e) << qPrintable(s.ekranlar());
                                s.bas(adli(e, QStringLiteral("hesabimiSil")));
                                ASSERT_TRUE(bekle([] { return acikDialog() != nullptr; }, 10000)) << "no deletion question";
                                QDialog* d = acikDialog();
                                EXPECT_TRUE(bekle([&] { return QApplication::focusWidget() == dugme(d, metin("iptal")); }, 5000))
                                    << "the deletion question opens on " << qPrintable(tanim(QApplication::focusWidget()));
                                sekmeleriSina(s, d, QStringLiteral("the account deletion question"), true);
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                s.tus(nullptr, Qt::Key_Escape);
                                ASSERT_TRUE(bekle([] { return acikDialog() == nullptr; }, 10000));
                                QWidget* sil = adli(e, QStringLiteral("hesabimiSil"));
                                EXPECT_TRUE(bekle([&] { return QApplication::focusWidget() == sil; }, 2000) ||
                                            bilinen(QStringLiteral("the account deletion question"), "back on its row"))
                                    << "after the deletion question the keys are on " << qPrintable(tanim(QApplication::focusWidget()));
                                // Its synchronisation timing's chooser, left by Escape.
                                QWidget* zamanlama = bul<QWidget>(e, [](QWidget* w) { return w->inherits("EsitlemeZamanlamaAyarWidget"); });
                                ASSERT_TRUE(zamanlama) << qPrintable(dokum(e));
                                s.bas(zamanlama);
                                ASSERT_TRUE(bekle([] { return acikDialog() != nullptr; }, 10000)) << "no timing chooser";
                                sekmeleriSina(s, acikDialog(), QStringLiteral("the synchronisation timing's chooser"), true);
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                s.tus(nullptr, Qt::Key_Escape);
                                ASSERT_TRUE(bekle([] { return acikDialog() == nullptr; }, 10000));
                                EXPECT_TRUE(bekle([&] { return QApplication::focusWidget() == zamanlama; }, 2000) ||
                                            bilinen(QStringLiteral("the synchronisation timing's chooser"), "back on its row"))
                                    << "after the timing chooser the keys are on " << qPrintable(tanim(QApplication::focusWidget()));
                                // The screen checked afresh, as it opens.
                                s.geri(QStringLiteral("KullaniciAyarEkran"));
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                hesaptan(s, QStringLiteral("KullaniciAyarEkran"));
                            }},
                           // The e-Okul screens the walk can open, in one go (see eokulEkranlari).
                           {"BilgiAliciEkran", nullptr, eokulNedeni},
                           {"GirisEkrani", nullptr, eokulNedeni},
                           {"BilgisayardanEkran", nullptr, eokulNedeni},
                           {"QrKodEkran", nullptr, eokulNedeni},
                           {"KullaniciWebOturumAcmaEkran", nullptr, kapiNedeni},
                           {"KullaniciGirisEkran", nullptr, kapiNedeni},
                           {"KullaniciHesapOlusturEkran", nullptr, kapiNedeni},
                           {"KullaniciSifremiUnuttumEkran", nullptr, kapiNedeni},
                       },
                       [](Veri&) {
                           // Read by the program when it first reaches e-Okul.
                           const QByteArray adres = oturumsuzEokul().toLatin1();
                           ASSERT_FALSE(adres.isEmpty()) << "no stand-in of the e-Okul sites";
                           for (const char* ad : {"MORVENA_EOKUL_HOST", "MORVENA_EOKUL_IKINCI_HOST", "MORVENA_MEBBIS_HOST",
                                                  "MORVENA_MEBBIS_DOGRULAMA_HOST"})
                               qputenv(ad, adres);
                       }}};

} // namespace

TEST(KlavyeRotaAdim, DISABLED_kullanici) { grubuGez(QStringLiteral("kullanici")); }
