#include "google_drive_ortami.h"

#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/view/yardim/yedekleme/google_jeton_sunucusu.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {

// The first two differ in whether an interactive sign-in may start. CikisSonraInit signs out and
// then tries init(false) on a new instance.
enum class Islem { Init, EtkilesimliInit, Kontrol, Yedekle, Indir, CikisSonraInit };

// Every token carries "gizli", so one look at the log finds any of them.
const QString gecerli = QStringLiteral("Bearer gizli-gecerli");
const QString eski = QStringLiteral("Bearer gizli-eski");
// The header the drive expects once a row has let the access token expire, so finding it in the
// store proves a renewal took place.
const QString taze = QStringLiteral("Bearer gizli-taze");
const QString yenileme = QStringLiteral("gizli-yenileme");
const QString ad = QStringLiteral("MorvenaYedek.myd");
// These constants have the form "METHOD path" that istekler() builds, so the expected and the
// recorded calls can be compared as plain strings.
const QString liste = QStringLiteral("GET /drive/v3/files");
const QString jeton = QStringLiteral("POST /token");
const QString olustur = QStringLiteral("POST /upload/drive/v3/files");

QString guncelle(const char* id) { return QStringLiteral("PATCH /upload/drive/v3/files/") + QLatin1String(id); }

// Rows name just the fields that differ from the defaults, but most omitted ones are still
// checked: an empty sonYetki, for example, demands that no authorisation is stored afterwards.
// Fields that go unchecked when empty say so.
struct Durum {
    const char* ad{};
    QString yetki{};                        // the stored authorisation, "" for none
    QString yenileme{};                     // the stored refresh token
    std::optional<GoogleHesap> hesap{};     // what the interactive sign-in gives
    std::vector<SahteDrive::Dosya> dosyalar{};
    std::optional<QString> bilinenId{};     // the description's id before the operation
    bool sureDoldu = false;               // the access token expires after connecting
    QString donenYenileme{};                // a refresh token the host rotates in
    Islem islem = Islem::Init;
    bool sonuc = false;
    QStringList istekler{};                 // the operation's calls, in order
    std::optional<QString> id{};            // the description's id afterwards
    QString boyut{};                        // "" unchecked
    QString tarih{};                        // an RFC 3339 time, "simdi" for the upload time, "" for none
    QString logYeri{};                      // a place the operation must log, "" for no record at all
    QString sonYetki{};                     // the stored authorisation afterwards
    QString sonYenileme{};                  // the stored refresh token afterwards
    int girisSayisi = 0;                  // interactive sign-ins started
};

// Names the operations that need a connected instance. The loop connects these beforehand, so the
// list request made by connecting does not appear in the row's istekler.
bool baglanir(Islem i) { return i == Islem::Kontrol || i == Islem::Yedekle || i == Islem::Indir || i == Islem::CikisSonraInit; }

}  // namespace

class GoogleDriveBaseTest : public GoogleDriveTest {
protected:
    // The base prepares the drive first; the following lines then add the token host and name the
    // one refresh token it accepts.
    void SetUp() override
    {
        GoogleDriveTest::SetUp();
        jetonSunucusunuKur();
        drive.gecerliYenileme = yenileme;
    }
    // Turns the recorded requests into comparable strings in order of arrival. Revocations are
    // left out because they may arrive at any moment after a sign-out and would make the list
    // depend on timing.
    QStringList istekler() const
    {
        QStringList l;
        for (const auto& i : drive.istekler)
            if (i.yol != QLatin1String("/revoke"))   // not waited for
                l << QString::fromLatin1(i.metot) + ' ' + i.yol;
        return l;
    }
};

TEST_F(GoogleDriveBaseTest, DurumlarTablosu)
{
    const GoogleHesap hesap{QStringLiteral("yeni@example.com"), {{QStringLiteral("Authorization"), gecerli}}, QStringLiteral("gizli-yeni")};
    // Same account without a refresh token, for the case where a token left by another account
    // must not survive the new sign-in.
    const GoogleHesap yenilemesiz{QStringLiteral("yeni@example.com"), {{QStringLiteral("Authorization"), gecerli}}, {}};
    const SahteDrive::Dosya d1{"d1", ad, QByteArray(10, 'a'), "2025-01-01T10:00:00.000Z"};
    const SahteDrive::Dosya d2{"d2", ad, QByteArray(2048, 'b'), "2025-03-01T10:00:00.000Z"};
    const SahteDrive::Dosya zamansiz{"zamansiz", ad, QByteArray(5, 'c'), ""};
    const QString kontrol = QStringLiteral("GoogleDriveBase->_getGoogleAuthClient->Oturum Kontrol");
    // 3000 is the size of the archive the loop uploads. The files already on the drive have other
    // sizes, so the text shows that the local size was taken.
    const QString yuklenen = FileHelper::getFileSize(3000, 0);

    // Reading example: for the upload that expires while connected, the PATCH to d1 is refused,
    // POST /token brings a new header, and the same PATCH is sent again, with "Bearer gizli-taze"
    // stored at the end. Without a refresh token the list stops after the first PATCH and the
    // failure is logged.
    const std::vector<Durum> durumlar = {
        // Sign-in.
        {.ad = "nothing stored, no interaction: no sign-in starts", .islem = Islem::Init},
        {.ad = "stored and accepted", .yetki = gecerli, .islem = Islem::Init, .sonuc = true, .istekler = {liste},
         .sonYetki = gecerli},
        {.ad = "rejected without a refresh token: logged, then the sign-in", .yetki = eski,
         .islem = Islem::EtkilesimliInit, .istekler = {liste}, .logYeri = kontrol, .sonYetki = eski, .girisSayisi = 1},
        {.ad = "cancelled sign-in stores nothing", .islem = Islem::EtkilesimliInit, .girisSayisi = 1},
        {.ad = "sign-in stores all three keys", .hesap = hesap, .islem = Islem::EtkilesimliInit, .sonuc = true,
         .istekler = {liste}, .sonYetki = gecerli, .sonYenileme = "gizli-yeni", .girisSayisi = 1},
        {.ad = "a sign-in without a refresh token drops the one left from before", .yetki = eski,
         .yenileme = "gizli-baska-hesap", .hesap = yenilemesiz, .islem = Islem::EtkilesimliInit, .sonuc = true,
         .istekler = {liste, jeton, liste}, .logYeri = kontrol, .sonYetki = gecerli, .girisSayisi = 1},
        // Renewal.
        {.ad = "expired with a valid refresh token: renewed, stored, connected", .yetki = eski, .yenileme = yenileme,
         .islem = Islem::Init, .sonuc = true, .istekler = {liste, jeton, liste}, .sonYetki = gecerli, .sonYenileme = yenileme},
        {.ad = "renewed before any interactive sign-in", .yetki = eski, .yenileme = yenileme, .hesap = hesap,
         .islem = Islem::EtkilesimliInit, .sonuc = true, .istekler = {liste, jeton, liste}, .sonYetki = gecerli,
         .sonYenileme = yenileme},
        {.ad = "a rotated refresh token replaces the stored one", .yetki = eski, .yenileme = yenileme,
         .donenYenileme = "gizli-donen", .islem = Islem::Init, .sonuc = true, .istekler = {liste, jeton, liste},
         .sonYetki = gecerli, .sonYenileme = "gizli-donen"},
        {.ad = "refused refresh: signed out", .yetki = eski, .yenileme = "gizli-iptal", .islem = Islem::Init,
         .istekler = {liste, jeton}, .logYeri = kontrol, .sonYetki = eski, .sonYenileme = "gizli-iptal"},
        {.ad = "expired while connected: the lookup renews and runs again", .yetki = gecerli, .yenileme = yenileme,
         .dosyalar = {d1}, .sureDoldu = true, .islem = Islem::Kontrol, .sonuc = true, .istekler = {liste, jeton, liste},
         .id = "d1", .tarih = d1.degisme, .sonYetki = taze, .sonYenileme = yenileme},
        {.ad = "expired while connected: the upload renews and runs again", .yetki = gecerli, .yenileme = yenileme,
         .dosyalar = {d1}, .bilinenId = "d1", .sureDoldu = true, .islem = Islem::Yedekle, .sonuc = true,
         .istekler = {guncelle("d1"), jeton, guncelle("d1")}, .id = "d1", .boyut = yuklenen, .tarih = "simdi",
         .sonYetki = taze, .sonYenileme = yenileme},
        {.ad = "expired while connected, no refresh token: the upload fails", .yetki = gecerli, .dosyalar = {d1},
         .bilinenId = "d1", .sureDoldu = true, .islem = Islem::Yedekle, .istekler = {guncelle("d1")}, .id = "d1",
         .logYeri = "GoogleDriveBase->yedekle", .sonYetki = gecerli},
        // Lookup.
        {.ad = "two files: the newest, one without a time sorts first", .yetki = gecerli, .dosyalar = {d2, zamansiz, d1},
         .islem = Islem::Kontrol, .sonuc = true, .istekler = {liste}, .id = "d2", .boyut = "2 KB", .tarih = d2.degisme,
         .sonYetki = gecerli},
        {.ad = "no file: the description is cleared", .yetki = gecerli, .bilinenId = "silinmis", .islem = Islem::Kontrol,
         .sonuc = true, .istekler = {liste}, .sonYetki = gecerli},
        // Upload.
        {.ad = "without an id: creates", .yetki = gecerli, .islem = Islem::Yedekle, .sonuc = true, .istekler = {olustur},
         .id = "dosya1", .boyut = yuklenen, .tarih = "simdi", .sonYetki = gecerli},
        {.ad = "with an id: updates, local size and upload time", .yetki = gecerli, .dosyalar = {d1}, .bilinenId = "d1",
         .islem = Islem::Yedekle, .sonuc = true, .istekler = {guncelle("d1")}, .id = "d1", .boyut = yuklenen,
         .tarih = "simdi", .sonYetki = gecerli},
        {.ad = "update answered 404: created anew", .yetki = gecerli, .bilinenId = "silinmis", .islem = Islem::Yedekle,
         .sonuc = true, .istekler = {guncelle("silinmis"), olustur}, .id = "dosya1", .boyut = yuklenen, .tarih = "simdi",
         .sonYetki = gecerli},
        // Download.
        {.ad = "download without an id: logged, nothing", .yetki = gecerli, .islem = Islem::Indir,
         .logYeri = "GoogleDriveBase->yedekIndir", .sonYetki = gecerli},
        {.ad = "download into the emptied temporary folder", .yetki = gecerli, .dosyalar = {d2}, .bilinenId = "d2",
         .islem = Islem::Indir, .sonuc = true, .istekler = {"GET /drive/v3/files/d2"}, .id = "d2", .sonYetki = gecerli},
        // Sign-out.
        {.ad = "signed out, then no sign-in without interaction", .yetki = gecerli, .yenileme = yenileme,
         .islem = Islem::CikisSonraInit},
    };

    const QString eskiDosya = FileHelper::getGeciciKlasor() + QStringLiteral("eski.txt");
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        depo.clear();
        if (!d.yetki.isEmpty())
            girisKaydet(d.yetki, d.yenileme);
        // Rows that store eski start out refused, rows that store gecerli start out accepted.
        drive.beklenenYetki = gecerli.toUtf8();
        drive.dosyalar = d.dosyalar;
        // Restarts the numbering of new files, so that a created one is "dosya1" in any row.
        drive.sonrakiId = 1;
        drive.donenYenileme = d.donenYenileme;
        drive.iptalEdilenler.clear();
        oturum->acma = 0;
        oturum->cevap = d.hesap;
        // The log keeps growing over the rows; remembering its length lets the check below look at
        // this row's part alone.
        const qsizetype logBasi = loglar().size();

        GoogleDriveMorvena g;
        if (baglanir(d.islem)) {
            ASSERT_TRUE(QCoro::waitFor(g.init(false)));
        }
        // Plants an id as if an earlier lookup had found it. With "silinmis" no such file is on
        // the drive, which leads to the 404 case. The date is set as well, so that clearing the
        // description can be noticed.
        if (d.bilinenId) {
            GoogleDriveYedekBilgi b;
            b.id = d.bilinenId;
            b.setTarih(0);
            g.yedekBilgi.set(b);
        }
        // Changed only after connecting: done earlier, the renewal would already happen in init
        // and not in the operation under test.
        if (d.sureDoldu)
            drive.beklenenYetki = taze.toUtf8();
        // Drops the requests made by connecting, so that the row lists the operation's own calls.
        drive.istekler.clear();
        yaz(eskiDosya, "x");

        // bas and son enclose the operation, because the exact second of the upload cannot be
        // known.
        const int64_t bas = ZamanHelper::getTimeStamp();
        bool sonuc = false;
        std::optional<QString> indirilen;
        switch (d.islem) {
        case Islem::Init: sonuc = QCoro::waitFor(g.init(false)); break;
        case Islem::EtkilesimliInit: sonuc = QCoro::waitFor(g.init(true)); break;
        case Islem::Kontrol: sonuc = QCoro::waitFor(g.yedekKontrol()); break;
        case Islem::Yedekle: sonuc = QCoro::waitFor(g.yedekle(arsivYaz(QByteArray(3000, 'y')))); break;
        case Islem::Indir:
            indirilen = QCoro::waitFor(g.yedekIndir());
            sonuc = indirilen.has_value();
            break;
        case Islem::CikisSonraInit: {
            QCoro::waitFor(g.cikisYap());
            EXPECT_EQ(g.email(), "");
            EXPECT_FALSE(g.yedekBilgi().tarih.has_value());
            // A new instance, so that the result depends on the emptied store and not on what g
            // remembers.
            GoogleDriveMorvena sonraki;
            sonuc = QCoro::waitFor(sonraki.init(false));
            EXPECT_TRUE(depo.isEmpty());
            // The grant is revoked at the token host.
            QElapsedTimer t;
            t.start();
            // cikisYap returns before the revocation has arrived, so events are processed until it
            // does, for at most three seconds.
            while (drive.iptalEdilenler.isEmpty() && t.elapsed() < 3000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            EXPECT_EQ(drive.iptalEdilenler, QStringList{yenileme});
            break;
        }
        }
        const int64_t son = ZamanHelper::getTimeStamp();

        EXPECT_EQ(sonuc, d.sonuc);
        EXPECT_EQ(istekler(), d.istekler);
        // An instance that was connected stays connected even when its operation fails, as in the
        // upload without a refresh token. For the two init rows it depends on the result, and
        // after signing out it is false.
        EXPECT_EQ(g.isBagli(), d.islem == Islem::CikisSonraInit ? false : baglanir(d.islem) || d.sonuc);
        if (d.islem != Islem::CikisSonraInit) {
            EXPECT_EQ(g.yedekBilgi().id, d.id);
            if (!d.boyut.isEmpty()) {
                EXPECT_EQ(g.yedekBilgi().boyut, d.boyut);
            }
            if (d.tarih == QLatin1String("simdi")) {
                ASSERT_TRUE(g.yedekBilgi().tarih.has_value());
                QStringList olasi;
                // The date is stored as formatted text. If the clock passes from one second to the
                // next during the upload, two texts are possible, so the text of each second from
                // bas to son is accepted.
                for (int64_t s = bas; s <= son; ++s)
                    olasi << ZamanHelper::getTarihUzunFromTimeSpan(s, true);
                EXPECT_TRUE(olasi.contains(*g.yedekBilgi().tarih)) << g.yedekBilgi().tarih->toStdString();
            } else if (!d.tarih.isEmpty()) {
                EXPECT_EQ(g.yedekBilgi().tarih, ZamanHelper::getTarihUzunFromTimeSpan(
                                                    QDateTime::fromString(d.tarih, Qt::ISODateWithMs).toSecsSinceEpoch(), true));
            } else if (!d.id) {
                // With neither an id nor a date in the row, the description must have lost its
                // date, including the one planted above.
                EXPECT_FALSE(g.yedekBilgi().tarih.has_value());
            }
        }
        // A row that expects no download has no path to compare; its failure is already covered by
        // sonuc.
        if (d.islem == Islem::Indir && indirilen) {
            EXPECT_EQ(*indirilen, FileHelper::getGeciciKlasor() + ad);
            EXPECT_EQ(oku(*indirilen), d.dosyalar.front().icerik);
        }
        // Only a download empties the temporary folder, and only once it has the bytes.
        EXPECT_EQ(QFileInfo::exists(eskiDosya), !(d.islem == Islem::Indir && d.sonuc));

        // A lookup left running by an earlier test may still log its own closed fake's refusal
        // here; this table's fake is always listening, so such a line is not the case's.
        QStringList satirlar = loglar().mid(logBasi).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        satirlar.removeIf([](const QString& s) { return s.contains(QStringLiteral("Connection refused")); });
        const QString log = satirlar.join(QLatin1Char('\n'));
        if (d.logYeri.isEmpty())
            EXPECT_TRUE(log.isEmpty()) << log.toStdString();
        else
            EXPECT_TRUE(log.contains(d.logYeri)) << log.toStdString();
        // Holds for rows that log an error too, where a request's headers could most easily slip
        // into the text.
        EXPECT_FALSE(log.contains(QStringLiteral("gizli"))) << log.toStdString();
        // A key that is absent reads as an empty string here, so the rows that leave these fields
        // out check that nothing was stored.
        EXPECT_EQ(depo.value(QStringLiteral("Morvena_Authorization")), d.sonYetki);
        EXPECT_EQ(depo.value(QStringLiteral("Morvena_Yenileme")), d.sonYenileme);
        EXPECT_EQ(oturum->acma, d.girisSayisi);
    }
}

// The table shows that a refresh is sent; this test shows what it carries and what happens when
// the client id is gone.
TEST_F(GoogleDriveBaseTest, YenilemeIstemciKimligiyleGiderJetonSunucusuAyari)
{
    girisKaydet(eski, yenileme);
    drive.beklenenYetki = gecerli.toUtf8();
    GoogleDriveMorvena g;
    ASSERT_TRUE(QCoro::waitFor(g.init(false)));
    EXPECT_EQ(drive.jetonIstegi.queryItemValue("grant_type"), "refresh_token");
    EXPECT_EQ(drive.jetonIstegi.queryItemValue("client_id"), "istemci-1");
    EXPECT_EQ(drive.jetonIstegi.queryItemValue("refresh_token", QUrl::FullyDecoded), yenileme);

    // Without the program's client id nothing is asked of the token host, and the log says why.
    TercihDeposu::sil("google_oauth_istemci");
    // The first init replaced the old header with the renewed one. Putting the old one back makes
    // the drive refuse again, so a refresh is wanted once more.
    depo[QStringLiteral("Morvena_Authorization")] = eski;
    drive.istekler.clear();
    const qsizetype logBasi = loglar().size();
    GoogleDriveMorvena kimliksiz;
    EXPECT_FALSE(QCoro::waitFor(kimliksiz.init(false)));
    // The list request alone: the refresh is given up before anything goes to the token host,
    // although a refresh token is stored.
    EXPECT_EQ(istekler(), QStringList{liste});
    EXPECT_TRUE(loglar().mid(logBasi).contains("google_oauth_istemci"));

    // Only https or the loopback host serves as the token host.
    for (const char* adres : {"http://oauth.example.com", "ftp://127.0.0.1", "bozuk adres"}) {
        // The ftp address has the loopback host and still falls back, so the scheme counts as well
        // as the host. The fallback is Google's own token host and not the value set before.
        TercihDeposu::setString("google_oauth_jeton_sunucusu", adres);
        EXPECT_EQ(GoogleJetonSunucusu::adres(), QUrl("https://oauth2.googleapis.com")) << adres;
    }
    TercihDeposu::setString("google_oauth_jeton_sunucusu", "https://oauth.example.com");
    EXPECT_EQ(GoogleJetonSunucusu::adres(), QUrl("https://oauth.example.com"));
}
