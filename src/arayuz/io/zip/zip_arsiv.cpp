/*
 * Builds zip archives in memory or on disk, and reads, lists and unpacks them through libzip.
 * Unpacking has the longest path: girdileriDenetle examines the whole directory of the archive,
 * girdiYaz streams the entries into a temporary folder, and ac looks for clashes in the target
 * before it moves the files there. Archives on disk are held by ZipTutucu, which drops the handle
 * without writing when an error is thrown. Failures are thrown as Hata, or as DiskDolu where a
 * full disk is recognised, except in bellekteOlustur, which returns nothing.
 */
#include "arayuz/io/zip/zip_arsiv.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <memory>

namespace {

// Bytes that deflate cannot shrink: stored as they are, which keeps packing photographs fast.
bool sikistirilmisMi(const QString& ad)
{
    static const QStringList uzantilar = {"jpg", "jpeg", "png", "gif", "webp", "zip", "xlsx", "docx", "pptx",
                                          "gz", "mp3", "mp4", "myd"};
    // Only the last suffix counts, in either case: "a.tar.GZ" is looked up as "gz".
    return uzantilar.contains(QFileInfo(ad).suffix().toLower());
}

QString zipHatasi(zip_t* za)
{
    return QString::fromUtf8(zip_strerror(za));
}

QString zipHatasi(zip_error_t* hata)
{
    // The text belongs to the error object, so it is copied here before the caller runs
    // zip_error_fini.
    return QString::fromUtf8(zip_error_strerror(hata));
}

[[noreturn]] void hataVer(const QString& metin)
{
    throw ZipArsiv::Hata(metin.toStdString());
}

// Unix mode bits of a file or folder, as zip tools read them from the external attributes.
uint32_t unixKipi(const QFileInfo& bilgi)
{
    const QFileDevice::Permissions p = bilgi.permissions();
    // The file type comes first and the permission bits are added to it: a file that its owner may
    // read and write and others may read gives 0100644.
    uint32_t kip = bilgi.isDir() ? 0040000u : 0100000u;
    const std::pair<QFileDevice::Permission, uint32_t> bitler[] = {
        {QFileDevice::ReadOwner, 0400}, {QFileDevice::WriteOwner, 0200}, {QFileDevice::ExeOwner, 0100},
        {QFileDevice::ReadGroup, 0040}, {QFileDevice::WriteGroup, 0020}, {QFileDevice::ExeGroup, 0010},
        {QFileDevice::ReadOther, 0004}, {QFileDevice::WriteOther, 0002}, {QFileDevice::ExeOther, 0001},
    };
    for (const auto& [izin, bit] : bitler)
        if (p.testFlag(izin))
            kip |= bit;
    return kip;
}

void ozellikYaz(zip_t* za, zip_int64_t indeks, const QFileInfo& bilgi)
{
    zip_file_set_mtime(za, indeks, time_t(bilgi.lastModified().toSecsSinceEpoch()), 0);
    // The mode sits in the upper 16 bits of the attributes, where girdileriDenetle also looks for
    // it: 0100644 becomes 0x81A40000.
    zip_file_set_external_attributes(za, indeks, 0, ZIP_OPSYS_UNIX, unixKipi(bilgi) << 16);
}

struct ZipKapat {
    // Discards instead of closing, because zip_close would write the pending changes. An archive
    // being built is therefore written only by an explicit zip_close.
    void operator()(zip_t* za) const { zip_discard(za); }
};
using ZipTutucu = std::unique_ptr<zip_t, ZipKapat>;

// The archive file opened with the flags; throws Hata with the message, the path and the library's reason.
ZipTutucu dosyaAc(const QString& arsivYolu, int bayraklar, const QString& mesaj)
{
    int kod = 0;
    ZipTutucu za(zip_open(QFile::encodeName(arsivYolu).constData(), bayraklar, &kod));
    if (!za) {
        // A failed open leaves no handle to ask for the reason, so an error object is made from
        // the returned code.
        zip_error_t hata;
        zip_error_init_with_code(&hata, kod);
        const QString metin = zipHatasi(&hata);
        zip_error_fini(&hata);
        hataVer(mesaj + arsivYolu + QStringLiteral(" (") + metin + ')');
    }
    return za;
}

// An entry name reduced to its relative path, or nothing when it may not be written under a folder.
// "\" and ":" are refused too: on Windows they climb out or name a drive.
std::optional<QString> guvenliGirdiYolu(const QString& ad, bool* klasorMu)
{
    // A leading "/" would make the name absolute instead of relative to the target.
    if (ad.isEmpty() || ad.startsWith('/') || ad.contains('\\') || ad.contains(':'))
        return std::nullopt;
    for (const QChar c : ad)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return std::nullopt;
    QStringList parcalar;
    // Empty and "." parts are dropped, so "a//./b/" becomes "a/b" and is marked as a folder. ".."
    // is refused wherever it stands, even in "a/../b", which would stay inside.
    for (const QString& p : ad.split('/', Qt::SkipEmptyParts)) {
        if (p == QLatin1String(".."))
            return std::nullopt;
        if (p != QLatin1String("."))
            parcalar << p;
    }
    // Names such as "./" leave no part and would stand for the target folder itself.
    if (parcalar.isEmpty())
        return std::nullopt;
    *klasorMu = ad.endsWith('/');
    return parcalar.join('/');
}

// True for the folder itself and anything below it.
bool icindeMi(const QString& kok, const QString& yol)
{
    // The added "/" keeps siblings apart: "/a/bc" begins with "/a/b" but not with "/a/b/". Only
    // the texts are compared and links are not followed, so a caller that cares about links must
    // pass canonical paths.
    return (QDir::cleanPath(yol) + '/').startsWith(QDir::cleanPath(kok) + '/');
}

struct AcilacakGirdi {
    zip_uint64_t indeks;
    QString yol;
    bool klasor;
    zip_uint64_t boyut;
};

// Every entry checked before anything is written: names, links, count and declared sizes.
std::vector<AcilacakGirdi> girdileriDenetle(zip_t* za, const QString& hedef, const ZipArsiv::AcmaSiniri& sinir)
{
    const zip_int64_t sayi = zip_get_num_entries(za, 0);
    // The limit itself is still allowed. The check also comes before reserve, so the count cannot
    // ask for more memory than the limit permits.
    if (sayi < 0 || sayi > sinir.girdiSayisi)
        hataVer(QStringLiteral("Arşivde çok fazla girdi var (%1)").arg(sayi));
    std::vector<AcilacakGirdi> liste;
    liste.reserve(size_t(sayi));
    int64_t toplam = 0;
    for (zip_int64_t i = 0; i < sayi; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            hataVer(QStringLiteral("Arşiv girdisi okunamadı: ") + zipHatasi(za));
        const QString ad = QString::fromUtf8(st.name);
        bool klasor = false;
        const auto yol = guvenliGirdiYolu(ad, &klasor);
        if (!yol || !icindeMi(hedef, hedef + '/' + *yol))
            hataVer(QStringLiteral("Arşiv girdisi klasörün dışına çıkıyor: ") + ad);
        zip_uint8_t sistem = 0;
        zip_uint32_t nitelik = 0;
        // The type bits of a Unix mode are compared with those of a symbolic link. Attributes
        // written for another system do not carry a mode in this place and are passed over.
        if (zip_file_get_external_attributes(za, zip_uint64_t(i), 0, &sistem, &nitelik) == 0 &&
            sistem == ZIP_OPSYS_UNIX && ((nitelik >> 16) & 0170000u) == 0120000u)
            hataVer(QStringLiteral("Arşivde bağlantı girdisi var: ") + ad);
        // An entry that declares no size counts as 0, and girdiYaz then stops at its first byte.
        const zip_uint64_t boyut = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        toplam += int64_t(boyut);
        // The sum includes files that a later entry of the same path replaces. With a limit of
        // 100, sizes of 60 and 50 are refused at the second entry.
        if (boyut > zip_uint64_t(sinir.toplamBayt) || toplam > sinir.toplamBayt)
            hataVer(QStringLiteral("Arşiv açıldığında izin verilenden büyük"));
        liste.push_back({zip_uint64_t(i), *yol, klasor, boyut});
    }
    // Of files with one path the last one is written, as the zip tools do.
    QHash<QString, size_t> son;
    // The paths are already reduced, so "a/b" and "a//b" count as one. If they stand at 0 and 2,
    // the map ends with 2 and the entry at 0 is dropped below. Folders are all kept, since making
    // one twice does no harm.
    for (size_t i = 0; i < liste.size(); ++i)
        if (!liste[i].klasor)
            son[liste[i].yol] = i;
    std::vector<AcilacakGirdi> tekil;
    for (size_t i = 0; i < liste.size(); ++i)
        if (liste[i].klasor || son.value(liste[i].yol) == i)
            tekil.push_back(liste[i]);
    return tekil;
}

// Qt reports a full disk (ENOSPC) as a resource error.
[[noreturn]] void yazmaHatasi(const QFile& dosya, const QString& yol)
{
    const QString metin = QStringLiteral("Dosya yazılamadı: ") + yol + QStringLiteral(" (") + dosya.errorString() + ')';
    // A type of its own lets callers tell a full disk from other write errors.
    if (dosya.error() == QFileDevice::ResourceError)
        throw ZipArsiv::DiskDolu(metin.toStdString());
    hataVer(metin);
}

bool diskDoluMu(zip_error_t* hata)
{
    // The system code is an errno value only for errors of the system type, so the type is checked
    // first.
    return zip_error_system_type(hata) == ZIP_ET_SYS && zip_error_code_system(hata) == ENOSPC;
}

// Streams one entry into a file; reads no more than the entry declares.
void girdiYaz(zip_t* za, const AcilacakGirdi& g, const QString& yol)
{
    QFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly | QIODevice::Truncate))
        hataVer(QStringLiteral("Dosya yazılamadı: ") + yol + QStringLiteral(" (") + dosya.errorString() + ')');
    zip_file_t* zf = zip_fopen_index(za, g.indeks, 0);
    if (!zf)
        hataVer(QStringLiteral("Arşiv girdisi açılamadı: ") + g.yol + QStringLiteral(" (") + zipHatasi(za) + ')');
    // Closes the entry on each throw below, while the caller still holds the archive it belongs
    // to.
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> tut(zf, &zip_fclose);
    QByteArray tampon(1 << 16, Qt::Uninitialized);
    zip_uint64_t okunan = 0;
    for (;;) {
        // Read until 0 comes back, not just until the size is reached, because the library
        // compares the checksum at the end of the data.
        const zip_int64_t n = zip_fread(zf, tampon.data(), zip_uint64_t(tampon.size()));
        if (n < 0)
            hataVer(QStringLiteral("Arşiv girdisi bozuk: ") + g.yol + QStringLiteral(" (") +
                    QString::fromUtf8(zip_file_strerror(zf)) + ')');
        if (n == 0)
            break;
        okunan += zip_uint64_t(n);
        // Checked before the write, so the file on disk does not grow past the size that was
        // counted against the limit.
        if (okunan > g.boyut)
            hataVer(QStringLiteral("Arşiv girdisi bildirdiğinden büyük: ") + g.yol);
        if (dosya.write(tampon.constData(), n) != n)
            yazmaHatasi(dosya, yol);
    }
    if (okunan != g.boyut)
        hataVer(QStringLiteral("Arşiv girdisi eksik: ") + g.yol);
    // QFile buffers its writes, so a full disk may show only here.
    if (!dosya.flush())
        yazmaHatasi(dosya, yol);
}

}

QByteArray ZipArsiv::bosArsiv()
{
    // An end-of-central-directory record alone is a valid zip: four signature bytes, then 18 zero
    // bytes for no entries and no comment.
    QByteArray b(22, '\0');
    b[0] = 'P';
    b[1] = 'K';
    b[2] = 0x05;
    b[3] = 0x06;
    return b;
}

std::optional<QByteArray> ZipArsiv::bellekteOlustur(const std::vector<Girdi>& girdiler)
{
    // The zip library writes no file for an archive without entries.
    if (girdiler.empty())
        return bosArsiv();
    zip_error_t hata;
    zip_error_init(&hata);
    zip_source_t* kaynak = zip_source_buffer_create(nullptr, 0, 0, &hata);
    if (!kaynak) {
        zip_error_fini(&hata);
        return std::nullopt;
    }
    zip_t* za = zip_open_from_source(kaynak, ZIP_TRUNCATE, &hata);
    zip_error_fini(&hata);
    if (!za) {
        // A failed open does not take over the source, so it is freed here; after a successful one
        // the archive owns it.
        zip_source_free(kaynak);
        return std::nullopt;
    }
    // Kept past zip_close, which writes the archive into it.
    zip_source_keep(kaynak);
    std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> kaynakTut(kaynak, &zip_source_free);

    bool tamam = true;
    for (const Girdi& g : girdiler) {
        // The bytes are read when the archive is closed; girdiler outlives that.
        zip_source_t* s = zip_source_buffer(za, g.bayt.constData(), zip_uint64_t(g.bayt.size()), 0);
        // With the overwrite flag a repeated name replaces the earlier entry, so the last bytes
        // given for a name are kept.
        const zip_int64_t indeks =
            s ? zip_file_add(za, g.ad.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (indeks < 0) {
            // The archive owns the source only once the add has succeeded.
            if (s)
                zip_source_free(s);
            tamam = false;
            break;
        }
        zip_set_file_compression(za, zip_uint64_t(indeks), sikistirilmisMi(g.ad) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    // A successful zip_close frees the handle, and a failed one leaves it to be discarded. After a
    // failed add the close is skipped, so no partial archive is built.
    if (!tamam || zip_close(za) != 0) {
        zip_discard(za);
        return std::nullopt;
    }

    if (zip_source_open(kaynak) != 0)
        return std::nullopt;
    std::optional<QByteArray> sonuc;
    // Going to the end gives the size of the finished archive; the source is then rewound and read
    // in one piece. A short read leaves the result empty.
    if (zip_source_seek(kaynak, 0, SEEK_END) == 0) {
        const zip_int64_t boyut = zip_source_tell(kaynak);
        if (boyut >= 0 && zip_source_seek(kaynak, 0, SEEK_SET) == 0) {
            QByteArray b(qsizetype(boyut), Qt::Uninitialized);
            if (zip_source_read(kaynak, b.data(), zip_uint64_t(boyut)) == boyut)
                sonuc = std::move(b);
        }
    }
    zip_source_close(kaynak);
    return sonuc;
}

void ZipArsiv::diskteOlustur(const QString& arsivYolu, const QStringList& dosyalar, const QStringList& klasorler)
{
    ZipTutucu za = dosyaAc(arsivYolu, ZIP_CREATE | ZIP_TRUNCATE, QStringLiteral("Arşiv oluşturulamadı: "));
    int girdiSayisi = 0;
    auto dosyaEkle = [&](const QString& yol, const QString& ad) {
        const QFileInfo bilgi(yol);
        // The library reads the file only at zip_close, so checking here gives an error that names
        // the path. The files must stay in place until then.
        if (!bilgi.isFile() || !bilgi.isReadable())
            hataVer(QStringLiteral("Dosya okunamadı: ") + yol);
        zip_source_t* s = zip_source_file(za.get(), QFile::encodeName(yol).constData(), 0, -1);
        const zip_int64_t indeks =
            s ? zip_file_add(za.get(), ad.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (indeks < 0) {
            if (s)
                zip_source_free(s);
            hataVer(QStringLiteral("Arşive eklenemedi: ") + yol + QStringLiteral(" (") + zipHatasi(za.get()) + ')');
        }
        zip_set_file_compression(za.get(), zip_uint64_t(indeks), sikistirilmisMi(ad) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        ozellikYaz(za.get(), indeks, bilgi);
        ++girdiSayisi;
    };

    for (const QString& klasor : klasorler) {
        const QFileInfo kokBilgi(klasor);
        if (!kokBilgi.isDir())
            hataVer(QStringLiteral("Klasör okunamadı: ") + klasor);
        const QString kok = QDir::cleanPath(kokBilgi.absoluteFilePath());
        const QString kokAd = QFileInfo(kok).fileName();
        // Links are left out: what they point at may lie outside the folder.
        QStringList yollar;
        // Hidden entries are included, and linked folders are not entered because the iterator is
        // not told to follow links.
        QDirIterator it(kok, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString y = it.next();
            if (!QFileInfo(y).isSymLink())
                yollar << y;
        }
        // Sorting puts a folder before its contents and makes the order independent of the file
        // system.
        std::sort(yollar.begin(), yollar.end());
        for (const QString& y : yollar) {
            const QFileInfo bilgi(y);
            // Names start with the folder's own name: for "/x/foto", the file "/x/foto/a/b.jpg"
            // becomes "foto/a/b.jpg". The top folder gets no entry of its own, so an empty one
            // adds nothing.
            const QString ad = kokAd + '/' + QDir(kok).relativeFilePath(y);
            if (bilgi.isDir()) {
                const zip_int64_t indeks = zip_dir_add(za.get(), ad.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
                if (indeks < 0)
                    hataVer(QStringLiteral("Arşive eklenemedi: ") + y + QStringLiteral(" (") + zipHatasi(za.get()) + ')');
                ozellikYaz(za.get(), indeks, bilgi);
                ++girdiSayisi;
            } else {
                dosyaEkle(y, ad);
            }
        }
    }
    // Single files go to the top level under their bare names, so a later file replaces an earlier
    // one of the same name.
    for (const QString& dosya : dosyalar)
        dosyaEkle(dosya, QFileInfo(dosya).fileName());

    // With no entries the library would leave no file, so the empty archive is written by hand.
    // QSaveFile puts it in place only on commit, and the unused handle is discarded on return.
    if (girdiSayisi == 0) {
        QSaveFile bos(arsivYolu);
        if (!bos.open(QIODevice::WriteOnly) || bos.write(bosArsiv()) != 22 || !bos.commit())
            hataVer(QStringLiteral("Arşiv oluşturulamadı: ") + arsivYolu);
        return;
    }
    // The library writes a temporary file and renames it over the path only when all went well.
    if (zip_close(za.get()) != 0) {
        // The reason is read while the handle is still there, since the throw discards it.
        const QString metin = QStringLiteral("Arşiv yazılamadı: ") + arsivYolu + QStringLiteral(" (") + zipHatasi(za.get()) + ')';
        if (diskDoluMu(zip_get_error(za.get())))
            throw DiskDolu(metin.toStdString());
        hataVer(metin);
    }
    // zip_close has already freed the handle, so the holder must not discard it again.
    za.release();
}

std::vector<ZipArsiv::Girdi> ZipArsiv::oku(const QByteArray& arsiv)
{
    // The library takes no bytes at all for a new, empty archive.
    if (arsiv.size() < bosArsiv().size())
        hataVer(QStringLiteral("Zip arşivi okunamadı (çok kısa)"));
    zip_error_t hata;
    zip_error_init(&hata);
    zip_source_t* kaynak = zip_source_buffer_create(arsiv.constData(), zip_uint64_t(arsiv.size()), 0, &hata);
    zip_t* za = kaynak ? zip_open_from_source(kaynak, ZIP_RDONLY | ZIP_CHECKCONS, &hata) : nullptr;
    if (!za) {
        const QString metin = zipHatasi(&hata);
        zip_error_fini(&hata);
        // The source is still ours when the open fails. Freeing it waits until the error text has
        // been taken.
        if (kaynak)
            zip_source_free(kaynak);
        hataVer(QStringLiteral("Zip arşivi okunamadı (") + metin + ')');
    }
    zip_error_fini(&hata);
    // The archive reads straight from the caller's bytes, which therefore have to outlive this
    // holder; they do, as it ends with the call.
    ZipTutucu tut(za);
    std::vector<Girdi> sonuc;
    const zip_int64_t sayi = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < sayi; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0)
            hataVer(QStringLiteral("Arşiv girdisi okunamadı: ") + zipHatasi(za));
        const QString ad = QString::fromUtf8(st.name);
        // Folder entries carry no bytes and are left out of the result.
        if (ad.endsWith('/'))
            continue;
        if (st.size > zip_uint64_t(std::numeric_limits<qsizetype>::max() / 2))
            hataVer(QStringLiteral("Arşiv girdisi çok büyük: ") + ad);
        zip_file_t* zf = zip_fopen_index(za, zip_uint64_t(i), 0);
        if (!zf)
            hataVer(QStringLiteral("Arşiv girdisi açılamadı: ") + ad);
        QByteArray b(qsizetype(st.size), Qt::Uninitialized);
        const zip_int64_t n = zip_fread(zf, b.data(), st.size);
        // Closed before the result is judged, so the throw below leaks nothing.
        zip_fclose(zf);
        if (n < 0 || zip_uint64_t(n) != st.size)
            hataVer(QStringLiteral("Arşiv girdisi bozuk: ") + ad);
        sonuc.push_back({ad, std::move(b)});
    }
    return sonuc;
}

ZipArsiv::Ozet ZipArsiv::ozet(const QString& arsivYolu)
{
    // Only the archive's directory is read and nothing is unpacked, so the sizes are the declared
    // ones.
    ZipTutucu za = dosyaAc(arsivYolu, ZIP_RDONLY | ZIP_CHECKCONS, QStringLiteral("Zip arşivi okunamadı: "));
    Ozet o;
    const zip_int64_t sayi = zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < sayi; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za.get(), zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            hataVer(QStringLiteral("Arşiv girdisi okunamadı: ") + zipHatasi(za.get()));
        if (QByteArray(st.name).endsWith('/'))
            continue;
        ++o.girdiSayisi;
        // Sizes are cut to 2^62 here. Two such values add up to at most 2^63, which fits an
        // unsigned 64-bit number, and the sum is cut to 2^62 again.
        const zip_uint64_t boyut = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        const zip_uint64_t paketli = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
        o.dosyalar.push_back({QString::fromUtf8(st.name), int64_t(std::min<zip_uint64_t>(boyut, zip_uint64_t(1) << 62)),
                              int64_t(std::min<zip_uint64_t>(paketli, zip_uint64_t(1) << 62))});
        // Sizes beyond any disk are kept from overflowing the sum.
        o.acikBayt = int64_t(std::min<zip_uint64_t>(zip_uint64_t(o.acikBayt) + std::min<zip_uint64_t>(boyut, zip_uint64_t(1) << 62),
                                                    zip_uint64_t(1) << 62));
    }
    return o;
}

void ZipArsiv::ac(const QString& hedefKlasor, const QString& arsivYolu, const AcmaSiniri& sinir)
{
    ZipTutucu za = dosyaAc(arsivYolu, ZIP_RDONLY | ZIP_CHECKCONS, QStringLiteral("Zip arşivi okunamadı: "));
    const QString hedef = QDir::cleanPath(QFileInfo(hedefKlasor).absoluteFilePath());
    const std::vector<AcilacakGirdi> girdiler = girdileriDenetle(za.get(), hedef, sinir);

    if (!QDir().mkpath(hedef))
        hataVer(QStringLiteral("Klasör oluşturulamadı: ") + hedef);
    // Taken after mkpath, because the canonical path of a missing folder is empty. The last loop
    // compares against it with links resolved.
    const QString gercekHedef = QFileInfo(hedef).canonicalFilePath();

    // Nothing lands in the folder before every entry has been read whole and checked.
    QTemporaryDir ara(hedef + QStringLiteral("/.acilan-XXXXXX"));
    if (!ara.isValid())
        hataVer(QStringLiteral("Klasöre yazılamadı: ") + hedef);
    for (const AcilacakGirdi& g : girdiler) {
        const QString yol = ara.path() + '/' + g.yol;
        if (g.klasor) {
            if (!QDir().mkpath(yol))
                hataVer(QStringLiteral("Klasör oluşturulamadı: ") + g.yol);
            continue;
        }
        // An archive may list "a/b.txt" without an entry for "a/", so the parent folders are made
        // here.
        if (!QDir().mkpath(QFileInfo(yol).path()))
            hataVer(QStringLiteral("Klasör oluşturulamadı: ") + g.yol);
        girdiYaz(za.get(), g, yol);
    }

    // A target place taken by a folder (for a file) or a file (for a folder) stops it here.
    for (const AcilacakGirdi& g : girdiler) {
        // Each step of the path is looked at from the top: for "a/b/c.txt", "a" and "a/b" must be
        // folders if they exist, and "c.txt" must not be one.
        const QStringList parcalar = g.yol.split('/');
        QString yol = hedef;
        for (qsizetype i = 0; i < parcalar.size(); ++i) {
            yol += '/' + parcalar[i];
            const QFileInfo bilgi(yol);
            // exists follows links and is false for one that points nowhere, so links are asked
            // for separately. Below a missing step there is nothing left to clash with.
            if (!bilgi.exists() && !bilgi.isSymLink())
                break;
            const bool sonParca = i == parcalar.size() - 1;
            const bool klasorOlmali = !sonParca || g.klasor;
            // A link is refused even if it leads to an item of the right kind, since writing
            // through it could land outside the target.
            if (bilgi.isSymLink() || bilgi.isDir() != klasorOlmali)
                hataVer(QStringLiteral("Klasörde aynı adlı başka bir öğe var: ") + g.yol);
        }
    }

    for (const AcilacakGirdi& g : girdiler) {
        const QString hedefYol = hedef + '/' + g.yol;
        const QString klasor = g.klasor ? hedefYol : QFileInfo(hedefYol).path();
        // The folder is checked again after it is made, now by its canonical path, so that a link
        // on the way is noticed before a file moves.
        if (!QDir().mkpath(klasor) || !icindeMi(gercekHedef, QFileInfo(klasor).canonicalFilePath()))
            hataVer(QStringLiteral("Klasör oluşturulamadı: ") + g.yol);
        if (g.klasor)
            continue;
        // QFile::rename does not overwrite, so the old file has to go first.
        if (QFileInfo::exists(hedefYol) && !QFile::remove(hedefYol))
            hataVer(QStringLiteral("Dosya değiştirilemedi: ") + hedefYol);
        // The temporary folder lies inside the target, which normally keeps this a plain rename on
        // one file system. Files move one at a time, so a failure leaves those already moved in
        // place.
        if (!QFile::rename(ara.path() + '/' + g.yol, hedefYol))
            hataVer(QStringLiteral("Dosya yazılamadı: ") + hedefYol);
    }
}
