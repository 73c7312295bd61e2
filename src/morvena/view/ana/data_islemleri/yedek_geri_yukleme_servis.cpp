/*
 * Restores the database and paper images from a backup archive, or the database alone from an
 * upgrade copy. For an archive, a worker runs hazirla, which checks and unpacks it into a staging
 * folder beside the image folder; uygula then swaps the live data. The old data and a journal stay
 * in staging during the swap, so that yarimKalaniToparla can undo one the process did not finish.
 * Inside, failures travel as GeriYuklemeHatasi, and the two restore entry points turn them into a
 * GeriYuklemeSonuc.
 */
#include "morvena/view/ana/data_islemleri/yedek_geri_yukleme_servis.h"

#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/kagit/kagit_servis.h"

#include "morvenamodel/esitleme/esitleme_calisma.h"
#include "morvenamodel/esitleme/esitleme_servis.h"
#include "morvenamodel/tablo/gonderilmemis_kayit.h"
#include "morvenamodel/tablo/veritabani_sema.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/core/isolate.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/kutu/kutu_kayitlari.h"
#include "arayuz/io/zip/zip_arsiv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <set>

namespace {

const QString konum = QStringLiteral("YedekGeriYuklemeServis");

std::function<void(GeriYuklemeAdim)>& kancaRef()
{
    static std::function<void(GeriYuklemeAdim)> kanca;
    return kanca;
}

// Marks a stage of uygula for the hook, if one is set. The calls stand inside uygula's try blocks,
// so an exception from the hook takes the same path as a real failure at that stage.
void adim(GeriYuklemeAdim a)
{
    if (kancaRef())
        kancaRef()(a);
}

// The single way this code raises its own error. boyut and olcu carry the measured size and the
// limit it was held against, and stay 0 where the error is not about size.
[[noreturn]] void hata(GeriYuklemeHataType tur, const QString& ayrinti, int64_t boyut = 0, int64_t olcu = 0)
{
    throw GeriYuklemeHatasi(tur, ayrinti, boyut, olcu);
}

// Limit on the unpacked size, where 0 means that ZipAcmaSiniri keeps its own default. It is atomic
// because hazirla reads it in the worker while the setter may be called elsewhere.
std::atomic<int64_t>& enBuyukRef()
{
    static std::atomic<int64_t> bayt{0};
    return bayt;
}

// Room kept free beside what a restore writes, for the database swap and the journal.
constexpr int64_t bosAlanPayi = int64_t(64) << 20;

bool zipBasligiMi(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // A zip file starts with a local file header, or with the end record when it holds no entries.
    // A file shorter than four bytes gives a shorter array and matches neither.
    const QByteArray bas = f.read(4);
    return bas == QByteArray("PK\x03\x04", 4) || bas == QByteArray("PK\x05\x06", 4);
}

// An archive holds "morvena2.db" and exam folders named by the exam id with images named by the
// paper id; anything else means it is not one of ours (or was tampered with).
void duzenDenetle(const QString& kok)
{
    static const QRegularExpression sinavAdi(QStringLiteral("^[0-9]{1,19}$"));
    static const QRegularExpression resimAdi(QStringLiteral("^[0-9]{1,19}\\.jpeg$"));
    // Hidden and system entries are listed too, so that a stray dot file is refused instead of
    // passing unseen.
    const auto filtre = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    bool veritabaniVar = false;
    for (const QFileInfo& g : QDir(kok).entryInfoList(filtre)) {
        // Links are refused before the isFile and isDir tests, because those follow a link and
        // would judge its target.
        if (g.isSymLink())
            hata(GeriYuklemeHataType::guvensizArsiv, g.fileName());
        if (g.isFile() && g.fileName() == QLatin1String(Veritabani::dosyaAdi)) {
            veritabaniVar = true;
            continue;
        }
        if (!g.isDir() || !sinavAdi.match(g.fileName()).hasMatch())
            hata(GeriYuklemeHataType::beklenmeyenGirdi, g.fileName());
        // Only one level of folders is allowed: "12/34.jpeg" passes, while "12/a.jpeg",
        // "12/34.png" and a folder inside "12" are refused.
        for (const QFileInfo& r : QDir(g.filePath()).entryInfoList(filtre)) {
            if (r.isSymLink())
                hata(GeriYuklemeHataType::guvensizArsiv, g.fileName() + '/' + r.fileName());
            if (!r.isFile() || !resimAdi.match(r.fileName()).hasMatch())
                hata(GeriYuklemeHataType::beklenmeyenGirdi, g.fileName() + '/' + r.fileName());
        }
    }
    if (!veritabaniVar)
        hata(GeriYuklemeHataType::veritabaniYok, QLatin1String(Veritabani::dosyaAdi));
}

// A newer version may keep more in its archives than this one knows; that it is newer is what the
// user must hear. Any other trouble with the database is for veritabaniDogrula.
void yeniSurumDenetle(const QString& kok)
{
    const QFileInfo bilgi(kok + '/' + QLatin1String(Veritabani::dosyaAdi));
    if (!bilgi.isFile() || bilgi.isSymLink())
        return;
    int surum = 0;
    try {
        SqliteBaglanti db;
        db.acHam(bilgi.filePath(), true);
        surum = db.kullaniciSurumu();
    } catch (const std::exception&) {
        return;
    }
    if (surum > Veritabani::surum)
        hata(GeriYuklemeHataType::veritabaniYeni, QString::number(surum));
}

// Gives the trimmed content, or an empty array when the file cannot be opened. A staging folder
// without a journal therefore reads as one whose swap never began.
QByteArray oku(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

// Removes the upgrade copies whose names are not in the given list. An empty list means there were
// none before the swap, so all present copies go; call it only with a list that was really taken.
// A failed removal is logged and does not stop the undo.
void yeniKopyalariSil(const QStringList& oncekiAdlar)
{
    for (const QString& yol : YedekGeriYuklemeServis::yukseltmeYedekleri())
        if (!oncekiAdlar.contains(QFileInfo(yol).fileName()) && !QFile::remove(yol))
            LogHelper::inst().ekle(QStringLiteral("cannot remove ") + yol, konum + QStringLiteral("->yeniKopyalariSil"));
}

// Does nothing for an empty path, which is how uygula calls off its own cleanup when the staging
// folder has to stay.
void klasorSil(const QString& yol)
{
    if (!yol.isEmpty() && QFileInfo(yol).isDir() && !QDir(yol).removeRecursively())
        LogHelper::inst().ekle(QStringLiteral("cannot remove ") + yol, konum + QStringLiteral("->klasorSil"));
}

GeriYuklemeSonuc sonuc(const GeriYuklemeHatasi& e) { return {e.tur(), e.ayrinti(), e.boyut(), e.olcu()}; }

// The staging folder's journal: "degisiyor <old database existed> <old images existed>" while live
// data is being swapped, "tamam" once the new data is wholly in place. A process that dies in
// between leaves it for yarimKalaniToparla.
const QString gunlukAdi = QStringLiteral("durum");
const QString hazirlikOneki = QStringLiteral(".morvena_geri_yukleme-");

// The upgrade copies there were before the swap, one file name a line: an undone restore removes
// the ones its upgrade made, which hold the archive's data and none of the user's.
const QString kopyaListesiAdi = QStringLiteral("kopyalar");

void gunlukYaz(const QString& hazirlik, const QByteArray& durum, const QString& ad = gunlukAdi)
{
    // QSaveFile writes beside the target and renames on commit, so a crash leaves the former
    // journal or the new one, not a torn line. A failed write throws, which keeps uygula from
    // going on without a journal.
    QSaveFile f(hazirlik + '/' + ad);
    if (!f.open(QIODevice::WriteOnly) || f.write(durum) != durum.size() || !f.commit())
        hata(GeriYuklemeHataType::yazilamadi, f.fileName());
}

// Replaces the closed database file by a copy of `kaynak` (or removes it), leaving no half-written file.
void dosyayiGeriKoy(const QString& kaynak, const QString& hedef)
{
    QFile::remove(hedef + QStringLiteral(".onceki"));
    QFile::remove(hedef + QStringLiteral(".yaziliyor"));
    if (kaynak.isEmpty()) {
        QFile::remove(hedef);
        return;
    }
    // The copy is made in full under another name before the target is removed, so a failed copy
    // leaves the present file where it was. The removal is needed because QFile::rename does not
    // overwrite.
    const QString gecici = hedef + QStringLiteral(".geri");
    QFile::remove(gecici);
    if (!QFile::copy(kaynak, gecici))
        throw std::runtime_error("cannot copy " + kaynak.toStdString());
    QFile::remove(hedef);
    if (!QFile::rename(gecici, hedef))
        throw std::runtime_error("cannot put back " + hedef.toStdString());
}

}  // namespace

void YedekGeriYuklemeServis::setEnBuyukAcilmaBoyutu(int64_t bayt) { enBuyukRef() = bayt; }

void YedekGeriYuklemeServis::setAdimKancasi(std::function<void(GeriYuklemeAdim)> kanca) { kancaRef() = std::move(kanca); }

bool YedekGeriYuklemeServis::isYukseltmeYedegiAdi(const QString& dosyaAdi)
{
    // The prefix is escaped so that its characters match literally. One or two digits must follow:
    // with a prefix "p", "p7.db" and "p12.db" match, "p123.db" and "p7.db.old" do not.
    static const QRegularExpression ad(QStringLiteral("^") + QRegularExpression::escape(QLatin1String(Veritabani::yedekOnEki)) +
                                       QStringLiteral("([0-9]{1,2})\\.db$"));
    return ad.match(dosyaAdi).hasMatch();
}

QStringList YedekGeriYuklemeServis::yukseltmeYedekleri()
{
    const QDir klasor(Veritabani::getSqlliteVeritabaniKlasorYol());
    std::vector<std::pair<int, QString>> kopyalar;
    for (const QFileInfo& g : klasor.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (g.isSymLink() || !isYukseltmeYedegiAdi(g.fileName()))
            continue;
        // Sorting by the number puts version 9 before 10, which sorting by name would reverse. The
        // base name drops ".db" and mid drops the prefix, so with a prefix "p" the file "p12.db"
        // gives 12.
        const int surum = g.completeBaseName().mid(int(qstrlen(Veritabani::yedekOnEki))).toInt();
        kopyalar.emplace_back(surum, g.absoluteFilePath());
    }
    std::sort(kopyalar.begin(), kopyalar.end());
    QStringList yollar;
    for (const auto& [surum, yol] : kopyalar)
        yollar << yol;
    return yollar;
}

// Throws unless the file can serve as the live database; returning means it passed. The steps go
// from cheap to costly: opening, version, integrity, the list of schema objects, then columns and
// values. The throws that follow a query stand outside its try block, so the catch there cannot
// turn veritabaniYeni into veritabaniBozuk.
void YedekGeriYuklemeServis::veritabaniDogrula(const QString& yol)
{
    SqliteBaglanti db;
    try {
        db.acHam(yol, true);
        db.disDosyaKisitlamalari();
        db.calistir("PRAGMA cell_size_check = ON");
    } catch (const std::exception& e) {
        hata(GeriYuklemeHataType::veritabaniBozuk, QString::fromUtf8(e.what()));
    }
    int surum = 0;
    try {
        surum = db.kullaniciSurumu();
    } catch (const std::exception& e) {
        hata(GeriYuklemeHataType::veritabaniBozuk, QString::fromUtf8(e.what()));
    }
    // Accepted versions run from 1 to Veritabani::surum. Above that the user is told the file is
    // newer; 0 and below count as a broken file.
    if (surum > Veritabani::surum)
        hata(GeriYuklemeHataType::veritabaniYeni, QString::number(surum));
    if (surum < 1)
        hata(GeriYuklemeHataType::veritabaniBozuk, QStringLiteral("version ") + QString::number(surum));
    std::vector<SqlMap> kontrol;
    std::vector<SqlMap> sema;
    try {
        kontrol = db.sorgula("PRAGMA integrity_check");
        sema = db.sorgula("SELECT type, name, tbl_name FROM sqlite_master");
    } catch (const std::exception& e) {
        hata(GeriYuklemeHataType::veritabaniBozuk, QString::fromUtf8(e.what()));
    }
    // SQLite answers a healthy file with the single row "ok" and a damaged one with a row for each
    // problem, so both the count and the text are checked.
    if (kontrol.size() != 1 || kontrol.front().metinOlarak("integrity_check") != QLatin1String("ok"))
        hata(GeriYuklemeHataType::veritabaniBozuk, QStringLiteral("integrity check failed"));
    const std::string_view harfler = VeritabaniSema::tabloSirasi;
    // Table names are single letters, and tabloSirasi is the string of the known ones. The length
    // is tested first, so an empty or longer name never reaches at(0).
    auto bilinenTablo = [&](const QString& ad) {
        return ad.size() == 1 && harfler.find(char(ad.at(0).toLatin1())) != std::string_view::npos;
    };
    std::set<QString> tablolar;
    // The schema is checked against a list of what may be there. Views and triggers match no
    // branch and end in the error, as do unknown tables and indexes on them. Indexes that SQLite
    // makes by itself for a known table pass through their tbl_name.
    for (const SqlMap& s : sema) {
        const QString tur = s.metinOlarak("type");
        const QString ad = s.metinOlarak("name");
        if (tur == QLatin1String("table") && bilinenTablo(ad))
            tablolar.insert(ad);
        else if (tur == QLatin1String("table") && ad.startsWith(QLatin1String("sqlite_")))
            continue;   // SQLite's own (statistics)
        else if ((tur == QLatin1String("table") || tur == QLatin1String("index")) &&
                 s.metinOlarak("tbl_name") == QLatin1String(GonderilmemisKayit::tablo))
            continue;   // a copy of this computer's own file (before an upgrade) keeps its record
        else if (tur == QLatin1String("index") && bilinenTablo(s.metinOlarak("tbl_name")))
            continue;
        else
            hata(GeriYuklemeHataType::veritabaniBozuk, tur + ' ' + ad);
    }
    // Only a file of the current version must have each table. An older one may lack tables that
    // came later, so for it one known table is enough here and semaDenetle judges the rest.
    if (surum == Veritabani::surum && tablolar.size() != harfler.size())
        hata(GeriYuklemeHataType::veritabaniBozuk, QStringLiteral("tables missing"));
    if (tablolar.empty())
        hata(GeriYuklemeHataType::veritabaniBozuk, QStringLiteral("no tables"));
    // Taken, it must serve: every save needs its columns and keys, every new record an id, every
    // read a value of the kind it reads.
    try {
        Veritabani::semaDenetle(db, &Veritabani::degerleriDenetle);
    } catch (const std::exception& e) {
        hata(GeriYuklemeHataType::veritabaniBozuk, QString::fromUtf8(e.what()));
    }
}

// Checks each file under the folder as a paper image by size, content and dimensions. With a list
// given, files that are no image are removed and named there; with null the first one throws and
// nothing is deleted. A file that is too large, cannot be opened or has bad dimensions throws in
// both cases.
void YedekGeriYuklemeServis::resimleriDenetle(const QString& klasor, QStringList* reddedilenler)
{
    const QString kok = QFileInfo(klasor).absoluteFilePath();
    QStringList resimDegil;
    QDirIterator it(kok, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo r(it.next());
        // Only the database at the top is passed over; a file of the same name deeper down is
        // checked like an image.
        if (r.fileName() == QLatin1String(Veritabani::dosyaAdi) && r.absolutePath() == kok)
            continue;
        const QString ad = QDir(kok).relativeFilePath(r.filePath());
        if (r.size() > enBuyukResimBayt)
            hata(GeriYuklemeHataType::guvensizArsiv, ad);
        // The kind by the content, whatever the name says; the header read stops before the image data.
        QFile dosya(r.filePath());
        if (!dosya.open(QIODevice::ReadOnly))
            hata(GeriYuklemeHataType::guvensizArsiv, ad);
        const QByteArray tur = QImageReader::imageFormat(&dosya);
        // A PNG or GIF stored under a .jpeg name is accepted, since only the content counts here.
        if (tur != "jpeg" && tur != "png" && tur != "gif") {
            if (!reddedilenler)
                hata(GeriYuklemeHataType::guvensizArsiv, ad);
            resimDegil << r.filePath();
            reddedilenler->append(ad);
            continue;
        }
        // The reader has to start at the first byte and is held to the format just found, so both
        // checks speak of the same decoder.
        dosya.seek(0);
        QImageReader okuyucu(&dosya, tur);
        okuyucu.setAutoDetectImageFormat(false);
        const QSize boyut = okuyucu.size();
        // A header that cannot be read gives a size of -1 by -1, so the lower bound catches it as
        // well as an empty image.
        if (boyut.width() < 1 || boyut.height() < 1 || boyut.width() > enBuyukResimKenari ||
            boyut.height() > enBuyukResimKenari)
            hata(GeriYuklemeHataType::guvensizArsiv, ad);
    }
    // Removal waits until the walk is over, so the iterator does not run over a folder that is
    // changing, and the file handles from the loop are closed.
    for (const QString& yol : resimDegil)
        if (!QFile::remove(yol))
            hata(GeriYuklemeHataType::yazilamadi, yol);
}

// Returns a staging folder with the checked database at its top and the new images in "arsiv". The
// caller owns that folder and must pass it to uygula or delete it. On any error it throws and the
// folder is removed again. Live data is only read, for the size of the current database, which
// lets this run in the worker.
QString YedekGeriYuklemeServis::hazirla(const QString& arsivYolu, const QString& calismaKlasoru, QStringList* reddedilenler)
{
    const QFileInfo bilgi(arsivYolu);
    if (!bilgi.isFile() || !zipBasligiMi(arsivYolu))
        hata(GeriYuklemeHataType::arsivDegil, bilgi.fileName());

    // Sizes first, from the archive's directory: nothing is written for an archive that cannot fit.
    ZipArsiv::Ozet ozet;
    try {
        ozet = ZipArsiv::ozet(arsivYolu);
    } catch (const ZipArsiv::Hata& e) {
        hata(GeriYuklemeHataType::guvensizArsiv, QString::fromUtf8(e.what()));
    }
    const int64_t arsivBoyutu = bilgi.size();
    // Both conditions must hold, so a small archive that packs very well is not refused. The
    // division rounds down in the archive's favour: were the ratio 100, 1050 unpacked bytes from a
    // 10 byte file would give 10, which is not above 10.
    if (ozet.acikBayt > bombaTabani && ozet.acikBayt / bombaOrani > arsivBoyutu)
        hata(GeriYuklemeHataType::bomba, bilgi.fileName(), ozet.acikBayt, arsivBoyutu);
    ZipAcmaSiniri sinir;
    if (enBuyukRef() > 0)
        sinir.toplamBayt = enBuyukRef();
    // The sizes compared here are those the archive states. The same limit goes to ZipArsiv::ac,
    // so it is there during the unpacking too.
    if (ozet.acikBayt > sinir.toplamBayt)
        hata(GeriYuklemeHataType::cokBuyuk, bilgi.fileName(), ozet.acikBayt, sinir.toplamBayt);
    // The unpacked archive and the copy of the current database share the staging folder.
    const int64_t gereken = ozet.acikBayt + QFileInfo(Veritabani::getSqlliteVeritabaniYol()).size() + bosAlanPayi;
    // An archive of 100 MiB unpacked and a database of 20 MiB need 184 MiB with the 64 MiB
    // reserve. A negative answer means the free space is unknown, and the check is then skipped.
    const int64_t bos = FileHelper::bosAlan(calismaKlasoru);
    if (bos >= 0 && bos < gereken)
        hata(GeriYuklemeHataType::yerYok, calismaKlasoru, gereken, bos);
    // Everything but the database lands among the paper images: an entry larger than any of them
    // is not written at all, nor are images that pack far better than JPEG data does.
    int64_t resimAcik = 0;
    int64_t resimPaketli = 0;
    for (const ZipArsiv::OzetGirdi& g : ozet.dosyalar) {
        if (g.ad == QLatin1String(Veritabani::dosyaAdi))
            continue;
        if (g.acikBayt > enBuyukResimBayt)
            hata(GeriYuklemeHataType::guvensizArsiv, g.ad, g.acikBayt, enBuyukResimBayt);
        resimAcik += g.acikBayt;
        resimPaketli += g.paketliBayt;
    }
    // Entries may share their packed bytes; together they hold no more than the file.
    resimPaketli = std::min(resimPaketli, arsivBoyutu);
    // If three entries share the same 10 MB in an 11 MB file, their packed sizes add up to 30 MB
    // and would hide the true ratio; the cap brings them to 11 MB. Image sets no larger in total
    // than one allowed image are not held to the ratio.
    if (resimAcik > enBuyukResimBayt && resimAcik > resimPaketli * resimOrani)
        hata(GeriYuklemeHataType::bomba, bilgi.fileName(), ozet.acikBayt, arsivBoyutu);

    if (!QDir().mkpath(calismaKlasoru))
        hata(GeriYuklemeHataType::klasorYok, calismaKlasoru);
    // Until setAutoRemove(false) below, each throw deletes this folder with all that was unpacked.
    // If the process dies instead, yarimKalaniToparla finds the folder by its prefix.
    QTemporaryDir hazirlik(calismaKlasoru + '/' + hazirlikOneki + QStringLiteral("XXXXXX"));
    if (!hazirlik.isValid())
        hata(GeriYuklemeHataType::yazilamadi, calismaKlasoru);
    const QString arsivKlasoru = hazirlik.path() + QStringLiteral("/arsiv");
    try {
        ZipArsiv::ac(arsivKlasoru, arsivYolu, sinir);
    } catch (const ZipArsiv::DiskDolu& e) {
        // A full disk gets its own kind, with the bytes needed and those free now, so the user is
        // not told that the archive is bad.
        hata(GeriYuklemeHataType::yerYok, QString::fromUtf8(e.what()), gereken, FileHelper::bosAlan(calismaKlasoru));
    } catch (const ZipArsiv::Hata& e) {
        hata(GeriYuklemeHataType::guvensizArsiv, QString::fromUtf8(e.what()));
    }
    // This must come before duzenDenetle, which would refuse entries known only to a newer version
    // and so hide the real reason.
    yeniSurumDenetle(arsivKlasoru);
    duzenDenetle(arsivKlasoru);
    QStringList resimDegil;
    resimleriDenetle(arsivKlasoru, &resimDegil);
    resimDegil.sort();
    // Filled before the database check, so the caller's list may be set even when this function
    // throws later.
    if (reddedilenler)
        *reddedilenler = resimDegil;
    const QString veritabani = arsivKlasoru + '/' + QLatin1String(Veritabani::dosyaAdi);
    veritabaniDogrula(veritabani);
    // What stays in the archive folder is exactly the new image folder.
    if (!QFile::rename(veritabani, hazirlik.filePath(QLatin1String(Veritabani::dosyaAdi))))
        hata(GeriYuklemeHataType::yazilamadi, veritabani);
    // From here the folder outlives this function and belongs to the caller.
    hazirlik.setAutoRemove(false);
    return hazirlik.path();
}

// Swaps the staged database and images in, or throws with the old ones put back. The order is:
// copy the old database, write the list of upgrade copies, write the journal, swap the database,
// swap the images, mark "tamam". It takes over the staging folder and deletes it on each way out,
// except when the old database could not be put back.
void YedekGeriYuklemeServis::uygula(const QString& hazirlikKlasoru, const QString& kagitKlasoru)
{
    struct Temizlik {
        QString yol;
        ~Temizlik() { klasorSil(yol); }
    } temizlik{hazirlikKlasoru};

    Veritabani& vt = Veritabani::inst();
    const QString yeniDb = hazirlikKlasoru + '/' + QLatin1String(Veritabani::dosyaAdi);
    const QString yeniResim = hazirlikKlasoru + QStringLiteral("/arsiv");
    const QString eskiDb = hazirlikKlasoru + QStringLiteral("/eski.db");
    const QString eskiResim = hazirlikKlasoru + QStringLiteral("/eski_resim");
    const QString dbYol = Veritabani::getSqlliteVeritabaniYol();
    const bool acikti = vt.isAcik();
    const bool eskiDbVar = QFileInfo::exists(dbYol);
    QStringList oncekiKopyalar;

    // Until the database is swapped nothing live has changed: a failure only reports.
    try {
        // An open database is copied through its connection, a closed one as a plain file. If
        // there is no database file and none is open, no copy is made and the journal says 0.
        adim(GeriYuklemeAdim::hazirlandi);
        if (acikti)
            vt.baglanti().yedekle(eskiDb);
        else if (eskiDbVar && !QFile::copy(dbYol, eskiDb))
            hata(GeriYuklemeHataType::yazilamadi, dbYol);
        for (const QString& yol : yukseltmeYedekleri())
            oncekiKopyalar << QFileInfo(yol).fileName();
        // The list is written before the journal, so a journal that says "degisiyor" has its list
        // beside it. The journal in turn must be on disk before dosyadanDegistir touches live
        // data, or a crash there would leave nothing to undo from. "degisiyor 1 0" means that a
        // database existed and an image folder did not.
        gunlukYaz(hazirlikKlasoru, oncekiKopyalar.join('\n').toUtf8(), kopyaListesiAdi);
        gunlukYaz(hazirlikKlasoru, QByteArray("degisiyor ") + (eskiDbVar ? "1 " : "0 ") +
                                       (QFileInfo(kagitKlasoru).isDir() ? "1" : "0"));
        adim(GeriYuklemeAdim::eskiVeritabaniAlindi);
        vt.dosyadanDegistir(yeniDb);
    } catch (const GeriYuklemeHatasi&) {
        throw;
    } catch (const VeritabaniHatasi& e) {
        // A database that proves too new only during the swap is reported like one caught by the
        // earlier checks.
        hata(e.kod() == SqliteBaglanti::yeniSurumHatasi ? GeriYuklemeHataType::veritabaniYeni
                                                        : GeriYuklemeHataType::yazilamadi,
             QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        hata(GeriYuklemeHataType::yazilamadi, QString::fromUtf8(e.what()));
    }

    // Puts the old database back, or the state of having none: then the file is removed and, if a
    // connection was open, init runs again. It does not throw, so the error that led here is the
    // one reported.
    auto veritabaniniGeriKoy = [&] {
        try {
            if (eskiDbVar) {
                vt.dosyadanDegistir(eskiDb);
            } else {
                vt.kapat();
                QFile::remove(dbYol);
                if (acikti)
                    vt.init();
            }
        } catch (const std::exception& e) {
            // The staging folder stays with the old database for the next start to put back.
            temizlik.yol.clear();
            LogHelper::inst().ekle(QString::fromUtf8(e.what()), konum + QStringLiteral("->veritabaniniGeriKoy"));
        }
    };

    bool resimlerDegisti = false;
    const bool resimVardi = QFileInfo(kagitKlasoru).isDir();
    try {
        adim(GeriYuklemeAdim::veritabaniDegisti);
        // The old images are moved, not copied, into the staging folder. That folder lies in the
        // image folder's own parent, so a rename is enough in both directions.
        if (resimVardi && !QDir().rename(kagitKlasoru, eskiResim))
            hata(GeriYuklemeHataType::yazilamadi, kagitKlasoru);
        if (!QDir().rename(yeniResim, kagitKlasoru)) {
            // resimlerDegisti is still false here and the catch block will not touch the folders,
            // so the old one has to go back before the throw.
            if (resimVardi)
                QDir().rename(eskiResim, kagitKlasoru);
            hata(GeriYuklemeHataType::yazilamadi, kagitKlasoru);
        }
        resimlerDegisti = true;
        adim(GeriYuklemeAdim::resimlerDegisti);
        // Written last in the block: once it succeeds nothing can start the undo, and if it fails
        // the whole swap is taken back.
        gunlukYaz(hazirlikKlasoru, "tamam");
    } catch (const std::exception& e) {
        // The undo runs in reverse. The new folder leaves the live place first, because the old
        // one can only be renamed to a free path.
        if (resimlerDegisti) {
            QDir().rename(kagitKlasoru, yeniResim);
            if (resimVardi)
                QDir().rename(eskiResim, kagitKlasoru);
        }
        veritabaniniGeriKoy();
        // The list was complete before the database swap, so the copies that were there before it
        // are kept.
        yeniKopyalariSil(oncekiKopyalar);
        // An error that already has a kind is thrown on with its sizes; anything else becomes
        // yazilamadi.
        if (const auto* g = dynamic_cast<const GeriYuklemeHatasi*>(&e))
            throw *g;
        hata(GeriYuklemeHataType::yazilamadi, QString::fromUtf8(e.what()));
    }
}

// Goes through the staging folders that earlier runs left behind. A "degisiyor" journal has its
// swap undone first. With "tamam", or with no journal because the process died before the swap,
// the folder is simply deleted. Each folder is handled by itself, so trouble with one does not
// stop the others.
void YedekGeriYuklemeServis::yarimKalaniToparla()
{
    // The path only: making the folder here would hide that a restore had moved it away.
    const std::optional<QString> kagit =
        QDir::cleanPath(FileHelper::belgelerKlasoru() + '/' + QLatin1String(KagitServis::resimKlasorAdi));
    const QDir calisma(QFileInfo(*kagit).absolutePath());
    // The prefix starts with a dot, so the folders are hidden on Unix and would not be listed
    // without the Hidden flag.
    for (const QFileInfo& h : calisma.entryInfoList({hazirlikOneki + '*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString hazirlik = h.absoluteFilePath();
        const QList<QByteArray> durum = oku(hazirlik + '/' + gunlukAdi).split(' ');
        try {
            if (durum.value(0) == "degisiyor") {
                // value() gives an empty array for a missing field, so a short journal reads as
                // "did not exist" instead of running past the end.
                const bool eskiDbVar = durum.value(1) == "1";
                const bool resimVardi = durum.value(2) == "1";
                const QString eskiResim = hazirlik + QStringLiteral("/eski_resim");
                const QString yeniResim = hazirlik + QStringLiteral("/arsiv");
                // What goes back must pass what a restore takes: a staging folder that was tampered
                // with, or planted, puts nothing in place.
                if (eskiDbVar)
                    veritabaniDogrula(hazirlik + QStringLiteral("/eski.db"));
                // No list is passed, so the check deletes nothing from the user's old images and
                // throws at the first file it refuses.
                if (QFileInfo(eskiResim).isDir())
                    resimleriDenetle(eskiResim);
                // The images: the new folder back to staging, the old one back in its place.
                if (QFileInfo(*kagit).isDir() && !QFileInfo::exists(yeniResim) && (QFileInfo(eskiResim).isDir() || !resimVardi))
                    QDir().rename(*kagit, yeniResim);
                if (QFileInfo(eskiResim).isDir() && !QFileInfo::exists(*kagit))
                    QDir().rename(eskiResim, *kagit);
                Veritabani& vt = Veritabani::inst();
                const QString eskiDb = eskiDbVar ? hazirlik + QStringLiteral("/eski.db") : QString();
                // With an open connection and an old file, the database object makes the swap
                // itself. Otherwise it is closed before the file is replaced or removed, and
                // opened again only if it was open.
                if (vt.isAcik() && eskiDbVar) {
                    vt.dosyadanDegistir(eskiDb);
                } else {
                    const bool acikti = vt.isAcik();
                    vt.kapat();
                    dosyayiGeriKoy(eskiDb, Veritabani::getSqlliteVeritabaniYol());
                    if (acikti)
                        vt.init();
                }
                // The file's presence is tested because an empty list and a missing one differ:
                // the first removes all upgrade copies, the second must remove none.
                if (QFileInfo::exists(hazirlik + '/' + kopyaListesiAdi))
                    yeniKopyalariSil(QString::fromUtf8(oku(hazirlik + '/' + kopyaListesiAdi)).split('\n', Qt::SkipEmptyParts));
                LogHelper::inst().ekle(QStringLiteral("an interrupted restore was undone"), konum + QStringLiteral("->yarimKalaniToparla"));
            }
        } catch (const GeriYuklemeHatasi& e) {
            // Kept as it is, and nothing live changed.
            LogHelper::inst().ekle(QStringLiteral("the old data fails the checks of a restore (%1): %2").arg(int(e.tur())).arg(e.ayrinti()),
                                   konum + QStringLiteral("->yarimKalaniToparla"));
            continue;
        } catch (const std::exception& e) {
            // The staging folder is kept: it holds the only copy of the old data.
            LogHelper::inst().ekle(QString::fromUtf8(e.what()), konum + QStringLiteral("->yarimKalaniToparla"));
            continue;
        }
        // Reached only when the undo succeeded or none was needed; both catch blocks skip it.
        klasorSil(hazirlik);
    }
}

// Makes the next sync treat the restored data as new. It must run after the swap, since it marks
// rows in the database that is live at that moment. If the marking fails, this is logged and the
// times are still reset.
void YedekGeriYuklemeServis::esitlemeDurumunuSifirla()
{
    GenelHiveServis::_silinen().clear();
    // Whatever the archive's record of unsent rows said, it spoke of another time (or another
    // computer): every restored row goes with the next run, which asks for everything from time 0.
    try {
        Veritabani::inst().hepsiniGonderilmemisYap();
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), konum + QStringLiteral("->esitlemeDurumunuSifirla"));
    }
    EsitlemeServis::inst().setSonEsitlemeUtc(0);
    EsitlemeServis::inst().setSonKayitUtc();
}

// The path is taken by value because the coroutine goes on after its caller's argument may be
// gone. Nothing live changes until the worker has accepted the archive, and a sync in progress
// refuses the restore both before and after the wait.
QCoro::Task<GeriYuklemeSonuc> YedekGeriYuklemeServis::arsivdenGeriYukle(QString arsivYolu)
{
    if (EsitlemeCalisma::isDevamEdiyor())
        co_return GeriYuklemeSonuc{GeriYuklemeHataType::esitlemeSuruyor, {}};
    const std::optional<QString> kagit = KagitServis::getKagitKlasorYol();
    if (!kagit)
        co_return GeriYuklemeSonuc{GeriYuklemeHataType::klasorYok, {}};
    // Staging in the image folder's parent is what lets uygula swap the images by rename.
    const QString calisma = QFileInfo(*kagit).absolutePath();

    // The worker answers "1", the staging folder and each entry left out, separated by NUL bytes; or
    // the error's kind as one letter, its two byte counts and its detail, separated by blanks.
    Isolate isci(QStringLiteral("Yedek Geri Yukleme Isolate"));
    isci.start();
    auto is = isci.calistir([arsivYolu, calisma]() -> std::optional<QByteArray> {
        try {
            QStringList reddedilenler;
            // A NUL byte cannot occur in a file name, so it separates the parts even when a path
            // holds blanks. Error kinds start at the letter 'A' and so are not confused with the
            // leading "1".
            QByteArray cevap = QByteArray("1") + hazirla(arsivYolu, calisma, &reddedilenler).toUtf8();
            for (const QString& ad : reddedilenler)
                cevap += '\0' + ad.toUtf8();
            return cevap;
        } catch (const GeriYuklemeHatasi& e) {
            return QByteArray(1, char('A' + int(e.tur()))) + QByteArray::number(e.boyut()) + ' ' +
                   QByteArray::number(e.olcu()) + ' ' + e.ayrinti().toUtf8();
        }
    });
    const std::optional<QByteArray> cevap = co_await is;
    isci.kill();
    if (!cevap || cevap->isEmpty())
        co_return GeriYuklemeSonuc{GeriYuklemeHataType::yazilamadi, QStringLiteral("the worker gave no answer")};
    if (cevap->at(0) != '1') {
        const QList<QByteArray> parca = cevap->mid(1).split(' ');
        // The 3 stands for the kind letter and the two blanks. In "B12 5 a b" the counts take 2
        // and 1 characters, so the detail starts at 6 and keeps its own blank: "a b".
        const qsizetype ayrintiBasi = parca.value(0).size() + parca.value(1).size() + 3;
        co_return GeriYuklemeSonuc{GeriYuklemeHataType(cevap->at(0) - 'A'), QString::fromUtf8(cevap->mid(ayrintiBasi)),
                                   parca.value(0).toLongLong(), parca.value(1).toLongLong()};
    }
    const QList<QByteArray> parcalar = cevap->mid(1).split('\0');
    const QString hazirlik = QString::fromUtf8(parcalar.front());
    QStringList reddedilenler;
    for (qsizetype i = 1; i < parcalar.size(); ++i)
        reddedilenler << QString::fromUtf8(parcalar[i]);

    // A run may have started while the worker ran; the swap happens in one go on this thread.
    if (EsitlemeCalisma::isDevamEdiyor()) {
        // hazirla has given the folder away and uygula will not run, so it has to be deleted here.
        klasorSil(hazirlik);
        co_return GeriYuklemeSonuc{GeriYuklemeHataType::esitlemeSuruyor, {}};
    }
    try {
        uygula(hazirlik, *kagit);
    } catch (const GeriYuklemeHatasi& e) {
        LogHelper::inst().ekle(e.ayrinti(), konum + QStringLiteral("->arsivdenGeriYukle"));
        co_return sonuc(e);
    }
    // The sync state is reset before the standard data is loaded, and only after a swap that
    // succeeded; a failed one returns above with the old state untouched.
    esitlemeDurumunuSifirla();
    // By now the restore stands, so a failure to load is logged and the answer is still success.
    try {
        auto yukle = StandartDataServis::init();
        co_await yukle;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), konum + QStringLiteral("->arsivdenGeriYukle"));
    }
    if (!reddedilenler.isEmpty())
        LogHelper::inst().ekle(QStringLiteral("entries that are no image left out: ") + reddedilenler.join(QStringLiteral(", ")),
                               konum + QStringLiteral("->arsivdenGeriYukle"));
    GeriYuklemeSonuc tamam;
    tamam.reddedilenResimler = reddedilenler;
    co_return tamam;
}

// Restores the database alone from one of the copies that yukseltmeYedekleri lists. There is no
// staging folder or journal on this path, the images stay as they are, and esitlemeDurumunuSifirla
// is not called. It runs to its end without suspending, so one sync check at the start is enough.
GeriYuklemeSonuc YedekGeriYuklemeServis::yukseltmeYedeginiGeriYukle(const QString& kopyaYolu)
{
    if (EsitlemeCalisma::isDevamEdiyor())
        return {GeriYuklemeHataType::esitlemeSuruyor, {}};
    const QFileInfo bilgi(kopyaYolu);
    const QString klasor = QFileInfo(Veritabani::getSqlliteVeritabaniKlasorYol()).absoluteFilePath();
    // The name, the folder and the link test together hold the path to a real file directly in the
    // database folder, whatever the caller passes.
    if (!isYukseltmeYedegiAdi(bilgi.fileName()) || bilgi.absolutePath() != klasor || bilgi.isSymLink())
        return {GeriYuklemeHataType::veritabaniYok, bilgi.fileName()};
    try {
        // The check comes first, so a copy that fails it leaves the live database untouched.
        veritabaniDogrula(kopyaYolu);
        Veritabani::inst().dosyadanDegistir(kopyaYolu);
    } catch (const GeriYuklemeHatasi& e) {
        return sonuc(e);
    } catch (const VeritabaniHatasi& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), konum + QStringLiteral("->yukseltmeYedeginiGeriYukle"));
        return {e.kod() == SqliteBaglanti::yeniSurumHatasi ? GeriYuklemeHataType::veritabaniYeni
                                                           : GeriYuklemeHataType::yazilamadi,
                QString::fromUtf8(e.what())};
    } catch (const std::exception& e) {
        return {GeriYuklemeHataType::yazilamadi, QString::fromUtf8(e.what())};
    }
    // A default result stands for success, as in arsivdenGeriYukle.
    return {};
}
