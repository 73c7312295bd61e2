/*
 * Makes backup archives of the database and paper images, hands them to the user, and takes a
 * restore from its confirmation to its closing dialog. A backup sweeps old leftovers, weighs the
 * free space, snapshots the database, zips in a worker, then shares the archive and deletes it. A
 * restore leaves the checking and swapping to YedekGeriYuklemeServis, then starts the wipe of the
 * service's copy and reports the end. The state shared between calls is a count of running
 * backups: the sweep does nothing while it is above zero, so a backup must sweep before it counts
 * itself. Failures caught here end in the log, some also in a notice, and reach the caller as an
 * empty or false result.
 */
#include "morvena/view/ana/data_islemleri/yedekleme_helper.h"

#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/io/helper/extension.h"

#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_servis.h"

#include "morvenamodel/esitleme/esitleme_servis.h"
#include "morvenamodel/esitleme/hesap_kapisi.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/isolate.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/zip/zip_arsiv.h"
#include "arayuz/widget/dialog/dialoglar.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <memory>

QString YedeklemeHelper::getYedekDosyaAd()
{
    // The clock is read once, so date and time cannot fall on two sides of a minute. 5 March 2024,
    // 09:07 gives "MorvenaYedek_05_03_2024_09_07.myd"; two backups within one minute get the same
    // name.
    const QDateTime simdi = ZamanHelper::simdi().toLocalTime();
    auto iki = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    const QDate g = simdi.date();
    const QTime s = simdi.time();
    return QLatin1String(onEk) + '_' + iki(g.day()) + '_' + iki(g.month()) + '_' + QString::number(g.year()) + '_' +
           iki(s.hour()) + '_' + iki(s.minute()) + '.' + QLatin1String(uzanti);
}

namespace {

// Room kept free beside what a backup writes.
constexpr int64_t yedekPayi = int64_t(16) << 20;

// The folder of a backup's database snapshot, in the temporary folder beside the archive.
const QString anlikOneki = QStringLiteral("yedek-");

// Backups of this process under way: the sweep leaves their files alone.
int& suruyorSayisi()
{
    // A plain int without a lock: the zip worker never touches it, and it relies on backups and
    // sweeps running on one thread.
    static int n = 0;
    return n;
}

// Counts one backup for as long as it lives. In yedekOlustur it sits in the coroutine frame, so
// the count stays up across the wait for the worker and drops on every way out. A copy would lower
// the count twice for one raise, hence no copying.
struct SuruyorSayaci {
    SuruyorSayaci() { ++suruyorSayisi(); }
    ~SuruyorSayaci() { --suruyorSayisi(); }
    SuruyorSayaci(const SuruyorSayaci&) = delete;
    SuruyorSayaci& operator=(const SuruyorSayaci&) = delete;
};

QString boyutMetni(int64_t bayt) { return StringExtension::toStringDil(FileHelper::getFileSize(bayt)); }

// Adds up the bytes of the files at every depth, hidden ones included. Linked files are not
// counted and linked subfolders are not entered; an empty folder gives 0.
int64_t klasorBoyutu(const QString& klasor)
{
    int64_t toplam = 0;
    QDirIterator it(klasor, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (!it.fileInfo().isSymLink())
            toplam += it.fileInfo().size();
    }
    return toplam;
}

// Throws DiskDoluHatasi unless the disk of the path has room for the bytes and the margin.
void yerAyir(const QString& yol, int64_t bayt)
{
    // A negative answer means the free space is unknown, and the backup is then allowed to try.
    // Otherwise the margin comes on top: 100 MB to write needs 116 MB free, and exactly 116 MB
    // passes.
    const int64_t bos = FileHelper::bosAlan(yol);
    if (bos >= 0 && bos < bayt + yedekPayi)
        throw DiskDoluHatasi(QStringLiteral("no room for the backup at ") + yol, bayt + yedekPayi, bos);
}

}  // namespace

// An empty path or a file already gone is no error. A failed removal is only logged, since a
// destructor must not throw.
GeciciArsivSilici::~GeciciArsivSilici()
{
    if (!yol.isEmpty() && QFileInfo::exists(yol) && !QFile::remove(yol))
        LogHelper::inst().ekle(QStringLiteral("cannot remove ") + yol, QStringLiteral("GeciciArsivSilici"));
}

void YedeklemeHelper::yarimKalanlariTemizle()
{
    // The files of a running backup match the same name patterns as leftovers and cannot be told
    // apart, so one backup under way stops the whole sweep.
    if (suruyorSayisi() > 0)
        return;
    try {
        const QDir gecici(FileHelper::getGeciciKlasor());
        // Archives (whole ones too: each is removed once shared, so one left is from a killed run).
        for (const QFileInfo& f :
             gecici.entryInfoList({QLatin1String(onEk) + QStringLiteral("_*")}, QDir::Files | QDir::Hidden | QDir::System)) {
            // A file that cannot be removed is logged and the loop goes on, so one stuck leftover
            // does not keep the others.
            if (!QFile::remove(f.absoluteFilePath()))
                LogHelper::inst().ekle(QStringLiteral("cannot remove ") + f.absoluteFilePath(),
                                       QStringLiteral("YedeklemeHelper->yarimKalanlariTemizle"));
        }
        // Snapshot folders are found by the prefix yedekOlustur gives them and go with their
        // contents. A link of that name is passed over, so nothing is deleted through it.
        for (const QFileInfo& d : gecici.entryInfoList({anlikOneki + '*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (!d.isSymLink() && !QDir(d.absoluteFilePath()).removeRecursively())
                LogHelper::inst().ekle(QStringLiteral("cannot remove ") + d.absoluteFilePath(),
                                       QStringLiteral("YedeklemeHelper->yarimKalanlariTemizle"));
        }
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("YedeklemeHelper->yarimKalanlariTemizle"));
    }
}

QString YedeklemeHelper::diskDoluMetni(int64_t gereken, int64_t bos)
{
    // Free space can be negative when it is unknown; the user then reads 0 instead of a negative
    // size.
    return Dil::inst().yedekDiskDolu(boyutMetni(gereken), boyutMetni(std::max<int64_t>(bos, 0)));
}

QCoro::Task<std::optional<QString>> YedeklemeHelper::yedekOlustur(bool isResimlerDahil)
{
    const QString konum = QStringLiteral("YedeklemeHelper->yedekOlustur");
    // What an earlier backup cut off left behind goes first: its room may be what this one needs.
    yarimKalanlariTemizle();
    // Must come after the sweep: with the count already raised, the sweep would return at once and
    // leftovers would keep their room.
    SuruyorSayaci suruyor;
    QString arsivYolu;
    QStringList klasorler;
    // The database goes in as a snapshot taken with the backup API, never as the live file; it
    // lies beside the archive, where a sweep after a killed backup finds it.
    std::shared_ptr<QTemporaryDir> anlik;
    QString anlikDb;
    int64_t gereken = 0;
    // Used by all three ways a full disk shows itself: the check beforehand, SQLite while writing
    // the snapshot, and the zip worker.
    auto diskDolu = [&konum](const QString& ayrinti, int64_t gerekli, int64_t bos) {
        LogHelper::inst().ekle(ayrinti, konum);
        Bildirim::uyari(diskDoluMetni(gerekli, bos));
    };
    try {
        // QTemporaryDir replaces the X's with random characters, so each backup has its own
        // folder, and deletes the folder when the last owner lets go.
        anlik = std::make_shared<QTemporaryDir>(FileHelper::getGeciciKlasor() + anlikOneki + QStringLiteral("XXXXXX"));
        if (!anlik->isValid())
            throw DosyaHatasi("cannot make a folder for the database snapshot: " + anlik->errorString().toStdString(),
                              DepolamaNedeni::sistem(errno, FileHelper::getGeciciKlasor(), -1));
        // The snapshot takes the database's own file name, because a restore looks for that name
        // at the archive's root.
        anlikDb = anlik->filePath(QLatin1String(Veritabani::dosyaAdi));
        int64_t resimBoyutu = 0;
        if (isResimlerDahil) {
            const std::optional<QString> kagit = KagitServis::getKagitKlasorYol();
            if (!kagit)
                throw std::runtime_error("no paper-image folder");
            // Exam folders only (links followed); a plain file there is no exam's and is left out.
            for (const QFileInfo& g : QDir(*kagit).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
                // The folder goes to the worker as a path, while its size is added here for the
                // space check before anything large is written.
                klasorler << g.absoluteFilePath();
                resimBoyutu += klasorBoyutu(g.absoluteFilePath());
            }
        }
        arsivYolu = FileHelper::getGeciciKlasor() + getYedekDosyaAd();
        // The snapshot is the database whole; the archive beside it holds it at most whole and the
        // images as they are.
        const int64_t veritabaniBoyutu = QFileInfo(Veritabani::getSqlliteVeritabaniYol()).size();
        // Kept outside the try block because the later disk-full messages need it too. A 50 MB
        // database with 300 MB of images gives 2 * 50 + 300 + 16 = 416 MB.
        gereken = 2 * veritabaniBoyutu + resimBoyutu + yedekPayi;
        // The margin is left out of this argument because yerAyir adds it itself; passing gereken
        // would count it twice.
        yerAyir(arsivYolu, 2 * veritabaniBoyutu + resimBoyutu);
        // Comes after the space check, so a disk known to be too small is refused before the copy
        // is written.
        Veritabani::inst().anlikKopyaYaz(anlikDb);
    } catch (const DiskDoluHatasi& e) {
        diskDolu(QString::fromUtf8(e.what()), e.gereken, e.bos);
        co_return std::nullopt;
    } catch (const VeritabaniHatasi& e) {
        // SQLite's extended codes keep the primary code in the low byte, so the mask also
        // recognises the extended forms of SQLITE_FULL. The notice gives the estimate for the
        // whole backup and the free space as it is now.
        if ((e.kod() & 0xff) == SQLITE_FULL)
            diskDolu(QString::fromUtf8(e.what()), gereken, FileHelper::bosAlan(anlikDb));
        else
            LogHelper::inst().ekle(QString::fromUtf8(e.what()), konum);
        co_return std::nullopt;
    } catch (const std::exception& e) {
        // Other failures are only logged here; the empty result tells the caller that there is no
        // archive.
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), konum);
        co_return std::nullopt;
    }
    // The worker answers nothing for a made archive, else "D" (a full disk) or "H" and the error.
    Isolate isci(QStringLiteral("Yedek Isolate"));
    isci.start();
    // The captures are copies, so the worker shares no variables with this coroutine. Errors come
    // back as bytes with the kind in the first letter: a full disk reads "D" followed by the
    // error's text.
    auto is = isci.calistir([arsivYolu, anlikDb, klasorler]() -> std::optional<QByteArray> {
        try {
            ZipArsiv::diskteOlustur(arsivYolu, {anlikDb}, klasorler);
            // An empty array is success and differs from an empty optional, which means that no
            // answer came at all.
            return QByteArray();
        } catch (const ZipArsiv::DiskDolu& e) {
            return QByteArray("D") + e.what();
        } catch (const std::exception& e) {
            return QByteArray("H") + e.what();
        }
    });
    // The frame stays alive while suspended, which keeps the snapshot folder on disk for the
    // worker and the backup counted.
    const std::optional<QByteArray> cevap = co_await is;
    isci.kill();
    // Only after the worker has ended may the snapshot go, since the worker reads from it.
    // Dropping it here frees its room before the archive is shared.
    anlik.reset();
    if (!cevap || !cevap->isEmpty()) {
        // mid(1) cuts off the kind letter, leaving the bare error text for the log.
        const QString ayrinti = cevap ? QString::fromUtf8(cevap->mid(1)) : QStringLiteral("the zip worker gave no answer");
        if (cevap && cevap->startsWith('D'))
            diskDolu(ayrinti, gereken, FileHelper::bosAlan(arsivYolu));
        else
            LogHelper::inst().ekle(ayrinti, konum);
        co_return std::nullopt;
    }
    // From here the caller owns the file and has to remove it; yedekOlusturDialog does so with
    // GeciciArsivSilici.
    co_return arsivYolu;
}

QString YedeklemeHelper::hataMetni(const GeriYuklemeSonuc& sonuc)
{
    const Dil& dil = Dil::inst();
    // Each kind has its own case and there is no default, so a compiler that checks enum switches
    // can point out a kind added later. The line after the switch serves only values outside the
    // enum.
    switch (sonuc.hata) {
    case GeriYuklemeHataType::yok: return {};
    case GeriYuklemeHataType::esitlemeSuruyor: return dil.esitlemeSurerkenYapilamaz();
    case GeriYuklemeHataType::arsivDegil: return dil.yedekArsivDegil();
    case GeriYuklemeHataType::guvensizArsiv: return dil.yedekArsivGuvensiz();
    // The order is the reverse of the next case: here olcu, the archive's own size, goes first and
    // boyut, the unpacked size, second.
    case GeriYuklemeHataType::bomba: return dil.yedekArsivBomba(boyutMetni(sonuc.olcu), boyutMetni(sonuc.boyut));
    case GeriYuklemeHataType::cokBuyuk: return dil.yedekCokBuyuk(boyutMetni(sonuc.boyut), boyutMetni(sonuc.olcu));
    case GeriYuklemeHataType::yerYok:
        // For this kind olcu is the free space, so it is held at 0 or above as in diskDoluMetni.
        return dil.yedekBosAlanYetersiz(boyutMetni(sonuc.boyut), boyutMetni(std::max<int64_t>(sonuc.olcu, 0)));
    case GeriYuklemeHataType::beklenmeyenGirdi: return dil.yedekBeklenmeyenGirdi();
    case GeriYuklemeHataType::veritabaniYok: return dil.yedekVeritabaniYok();
    case GeriYuklemeHataType::veritabaniBozuk: return dil.yedekVeritabaniBozuk();
    case GeriYuklemeHataType::veritabaniYeni: return dil.yedekVeritabaniYeni();
    case GeriYuklemeHataType::klasorYok:
    case GeriYuklemeHataType::yazilamadi: return dil.yedekYazilamadi();
    }
    return DilGenel::inst().islemGerceklestirilemedi();
}

void YedeklemeHelper::sunucuVerileriniSilBaslat()
{
    // The lambda captures nothing on purpose to stay valid: captures live in the closure, which is
    // gone when this method returns, while the coroutine may still be waiting.
    auto calis = []() -> QCoro::Task<void> {
        try {
            auto sil = EsitlemeServis::inst().tumVerileriSil();
            if (co_await sil)
                co_return;
            // Nobody signed in means there is no copy to wipe; offline was told by the wipe.
            HesapKapisi& kapi = HesapKapisi::aktif();
            auto baglanti = kapi.internetVar(false);
            if (!co_await baglanti)
                co_return;
            // An empty session key means nobody is signed in, so the failed wipe is not reported.
            auto anahtar = kapi.oturumAnahtari();
            if ((co_await anahtar).isEmpty())
                co_return;
            Bildirim::uyari(Dil::inst().sunucudakiVerilerSilinemedi());
        } catch (const std::exception& e) {
            LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("YedeklemeHelper->sunucuVerileriniSilBaslat"));
            Bildirim::uyari(Dil::inst().sunucudakiVerilerSilinemedi());
        }
    };
    // The returned task is dropped. QCoro starts a coroutine at the call and lets it run on
    // without its task, so nobody receives an exception and the body has to catch its own.
    calis();
}

QCoro::Task<bool> YedeklemeHelper::yedekGeriYukle(QString arsivYolu)
{
    const QString konum = QStringLiteral("YedeklemeHelper->yedekGeriYukle");
    try {
        auto geriYukle = YedekGeriYuklemeServis::arsivdenGeriYukle(arsivYolu);
        const GeriYuklemeSonuc sonuc = co_await geriYukle;
        if (!sonuc.isBasarili()) {
            // The log gets the kind as its number in the enum, so a refusal as bomba reads
            // "refused (5)", followed by the detail.
            LogHelper::inst().ekle(QStringLiteral("refused (%1): %2").arg(int(sonuc.hata)).arg(sonuc.ayrinti), konum);
            Bildirim::uyari(hataMetni(sonuc));
            co_return false;
        }
        // The restore has reopened the database and reloaded the standard data: no restart is needed.
        sunucuVerileriniSilBaslat();
        // Waited for, so true is returned only after the dialog has ended. geriYuklemeBitti
        // catches its own errors, so a dialog that fails does not turn a finished restore into
        // false.
        auto bitti = geriYuklemeBitti(sonuc.reddedilenResimler);
        co_await bitti;
        co_return true;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), konum);
        co_return false;
    }
}

QCoro::Task<void> YedeklemeHelper::geriYuklemeBitti(QStringList reddedilenResimler)
{
    // A passing notice is easily missed after eleven confirmations: the end stays until read.
    const DilGenel& g = DilGenel::inst();
    Dialoglar::Secenek s;
    s.baslik = g.yedegiGeriYukle();
    // The second sentence appears only when entries were left out, with their paths joined, such
    // as "12/5.jpeg, 12/9.jpeg".
    s.mesaj = reddedilenResimler.isEmpty()
                  ? g.islemTamamlandi()
                  : StringExtension::cumleEkle(g.islemTamamlandi(),
                                               Dil::inst().yedekResimDegilAlinmadi(reddedilenResimler.join(QStringLiteral(", "))));
    s.olumluYazi = g.tamam();
    s.barrierDismissible = false;
    try {
        auto goster = Dialoglar::goster(std::move(s));
        co_await goster;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("YedeklemeHelper->geriYuklemeBitti"));
    }
}

QCoro::Task<bool> YedeklemeHelper::yedekGeriYukleOnay()
{
    const DilGenel& dil = DilGenel::inst();
    Dialoglar::Secenek s;
    s.baslik = dil.yedegiGeriYukle();
    s.mesaj = StringExtension::cumleEkle(dil.yedekGeriYukleAciklama(), dil.devamEtmekIstediginizdenEminMisiniz());
    s.olumsuzYazi = dil.iptal();
    s.olumluYazi = dil.devamEt();
    // These come on top of the first confirmation, which makes eleven in all.
    s.ekOnaySayisi = 10;
    try {
        auto d = Dialoglar::goster(std::move(s));
        co_return co_await d;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("YedeklemeHelper->yedekGeriYukleOnay"));
        // A dialog that fails counts as a refusal, so no restore starts without a confirmation.
        co_return false;
    }
}

QCoro::Task<bool> YedeklemeHelper::yedekGeriYukleDialog()
{
    auto onay = yedekGeriYukleOnay();
    if (!co_await onay)
        co_return false;
    // The picker does not filter by type; whether the file is a usable archive is decided by the
    // checks of the restore.
    auto secim = FileHelper::dosyaSecDialog(DosyaType::any);
    const QStringList yollar = co_await secim;
    // An empty list means nothing was picked and ends quietly. Of several files only the first is
    // used.
    if (yollar.isEmpty())
        co_return false;
    auto geriYukle = yedekGeriYukle(yollar.first());
    co_return co_await geriYukle;
}

QCoro::Task<bool> YedeklemeHelper::yedekOlusturDialog(bool isResimlerDahil)
{
    auto olustur = yedekOlustur(isResimlerDahil);
    const std::optional<QString> arsiv = co_await olustur;
    if (!arsiv)
        co_return false;
    // Declared before sharing starts, so the archive outlives the awaited share and is deleted on
    // return, whether that succeeded, was given up or threw.
    GeciciArsivSilici silici{*arsiv};
    const QString konum = QStringLiteral("YedeklemeHelper->yedekOlusturDialog");
    try {
        auto paylas = FileHelper::paylas({*arsiv});
        co_return co_await paylas;
    } catch (const DiskDoluHatasi& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), konum);
        // The sizes come from the exception, since the disk that is full here may be the one the
        // user saves to and not that of the temporary folder.
        Bildirim::uyari(diskDoluMetni(e.gereken, e.bos));
        co_return false;
    } catch (const std::exception& e) {
        // A folder without write access and the like.
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), konum);
        co_return false;
    }
}
