// FileHelper: application folders, safe names, the private temporary folder, copy, move, delete.
#include "arayuz/io/helper/file_helper.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/yazilan_ad.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

namespace {

// The path lives in a function-local static and is handed out by reference, so setBelgelerKlasoru
// assigns straight through it. An empty path means "not set" and sends belgelerKlasoru to the
// system's folder.
QString& belgelerAyari()
{
    static QString yol;
    return yol;
}

// Turns the message into UTF-8 for std::runtime_error. Marked noreturn, so callers need no return
// after it.
[[noreturn]] void hataVer(const QString& metin, DepolamaNedeni neden = {})
{
    throw DosyaHatasi(metin.toStdString(), std::move(neden));
}

// Why a file in the folder could not be written: Qt reports a full disk as a resource error; a
// folder that refuses writes is named.
[[noreturn]] void yazmaHatasiVer(const QFileDevice& dosya, const QString& yol, int64_t gereken)
{
    // The folder is examined rather than the file, since the target itself may not exist yet.
    const QString klasor = QFileInfo(yol).absolutePath();
    const QString metin = QStringLiteral("Dosya yazılamadı: ") + yol + QStringLiteral(" (") + dosya.errorString() + ')';
    // A short write says no more than that; the disk itself, measured now, tells whether it is full.
    const QStorageInfo disk(klasor);
    const bool dolu = disk.isValid() && disk.isReady() && disk.bytesAvailable() < gereken;
    if (dosya.error() == QFileDevice::ResourceError || dolu)
        throw DiskDoluHatasi(metin, gereken, FileHelper::bosAlan(klasor));
    // The cause keeps its default unless the folder refuses writes; the technical text with Qt's
    // own error string travels along either way.
    DepolamaNedeni neden;
    if (!QFileInfo(klasor).isWritable())
        neden = {DepolamaNedeni::Tur::klasorYazilamiyor, QDir::toNativeSeparators(klasor), -1};
    hataVer(metin, std::move(neden));
}

// Goes through char8_t so that the bytes are read as UTF-8 everywhere. A plain char string would
// be taken in the active code page on Windows and garble letters such as "ş" or "ı".
std::filesystem::path fsYol(const QString& yol)
{
    const QByteArray u = yol.toUtf8();
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(u.constData()), size_t(u.size())));
}

// Compares the cleaned paths as text. The added "/" keeps "/ev/belge2" from passing as inside
// "/ev/belge", and it also means that a folder does not count as inside itself.
bool icinde(const QString& kok, const QString& yol)
{
    return QDir::cleanPath(yol).startsWith(QDir::cleanPath(kok) + '/');
}

// Windows reserves a device name whatever extension follows, so only the part before the first dot
// counts: "con.txt" and "nul .pdf" match, "console.txt" does not.
bool aygitAdi(const QString& ad)
{
    static const QStringList adlar = {"CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6",
                                      "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6",
                                      "LPT7", "LPT8", "LPT9"};
    return adlar.contains(ad.section('.', 0, 0).trimmed().toUpper());
}

// The first characters of the text whose UTF-8 takes at most the given bytes; pairs stay whole.
QString utf8Kes(const QString& metin, qsizetype bayt)
{
    qsizetype toplam = 0;
    qsizetype i = 0;
    // Adds up the UTF-8 length character by character and stops before the one that would pass the
    // limit. "aşk" with 2 bytes gives "a": "ş" takes two bytes and would make three.
    while (i < metin.size()) {
        // A surrogate pair moves as one step of two code units; cutting between them would leave
        // half a character with no valid UTF-8 form.
        const qsizetype uzunluk = (metin[i].isHighSurrogate() && i + 1 < metin.size()) ? 2 : 1;
        const qsizetype b = metin.mid(i, uzunluk).toUtf8().size();
        if (toplam + b > bayt)
            break;
        toplam += b;
        i += uzunluk;
    }
    return metin.left(i);
}

// Counted in UTF-8 bytes, not characters. With a " (2)" from ayriAd and the 17 characters of the
// temporary suffix in dosyalariYaz, a full-length name comes to 221 bytes, still under the 255
// that common file systems allow.
constexpr qsizetype enFazlaAdBayti = 200;

}

QString FileHelper::belgelerKlasoru()
{
    // Looked up on every call, so a newly set folder takes effect at once, also for getKlasor and
    // the check in klasoruBosalt.
    if (!belgelerAyari().isEmpty())
        return belgelerAyari();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void FileHelper::setBelgelerKlasoru(const QString& yol)
{
    belgelerAyari() = yol;
}

QString FileHelper::getKlasor(const QString& ad)
{
    // A leading backslash is not absolute for Qt on Unix, so both separators are tested apart from
    // isAbsolutePath.
    if (QDir::isAbsolutePath(ad) || ad.startsWith('/') || ad.startsWith('\\'))
        hataVer(QStringLiteral("Klasör adı göreli olmalı: ") + ad);
    // Split on both separators, in a copy: "a\..\b" gives the pieces a, .. and b and is refused,
    // while "a..b" is one piece and passes.
    const QStringList parcalar = QString(ad).replace('\\', '/').split('/');
    if (parcalar.contains(QStringLiteral("..")))
        hataVer(QStringLiteral("Klasör adı üst klasöre çıkamaz: ") + ad);
    const QString yol = belgelerKlasoru() + '/' + ad + '/';
    if (!QFileInfo(yol).isDir() && !QDir().mkpath(yol))
        hataVer(QStringLiteral("Klasör oluşturulamadı: ") + yol);
    return yol;
}

QString FileHelper::getGeciciKlasor(bool isBosalt)
{
    // getKlasor comes first because it creates a missing folder; klasoruBosalt throws when there
    // is none.
    const QString yol = getKlasor(QStringLiteral("gecici"));
    if (isBosalt)
        klasoruBosalt(yol);
    return yol;
}

void FileHelper::klasoruBosalt(const QString& yol)
{
    // A recursive delete is kept to the application's own folders.
    const QString tam = QFileInfo(yol).absoluteFilePath();
    // Because icinde needs something below the root, the documents folder itself is refused as
    // well, not only paths outside it.
    if (yol.isEmpty() || !icinde(belgelerKlasoru(), tam))
        hataVer(QStringLiteral("Yalnızca uygulama klasörleri boşaltılabilir: ") + yol);
    if (!QFileInfo(tam).isDir())
        hataVer(QStringLiteral("Klasör bulunamadı: ") + yol);
    // This removes the folder along with its content, hence the mkdir after it. When it fails,
    // part of the content may already be gone.
    if (!QDir(tam).removeRecursively())
        hataVer(QStringLiteral("Klasör silinemedi: ") + yol);
    if (!QDir().mkdir(tam))
        hataVer(QStringLiteral("Klasör oluşturulamadı: ") + yol);
}

QString FileHelper::getDosyaUzantiNoktasiz(const QString& yol)
{
    // Either separator ends the folder part. With neither, both searches give -1 and the name
    // starts at 0. "a.b/arsiv.tar.gz" gives "gz", and "a.b/arsiv" gives "" because the dot belongs
    // to the folder.
    const qsizetype ayrac = std::max(yol.lastIndexOf('/'), yol.lastIndexOf('\\'));
    const QString ad = yol.mid(ayrac + 1);
    const qsizetype nokta = ad.lastIndexOf('.');
    // ".profile" is a name, not an extension.
    if (nokta <= 0)
        return {};
    return ad.mid(nokta + 1);
}

std::optional<QByteArray> FileHelper::disaridanGelenDosyaOku(const QString& yol, qint64 enFazla, QString* neden)
{
    DisaridanOkuma okuma = disaridanGelenDosyaOkuHam(yol, enFazla);
    // `neden` is written only on failure and may be null. The move is spelled out because a member
    // of a local object is not moved on return by itself.
    if (okuma.hata == OkumaHatasi::yok)
        return std::move(okuma.bayt);
    if (neden)
        *neden = okumaHatasiMetni(yol, okuma.hata);
    return std::nullopt;
}

FileHelper::DisaridanOkuma FileHelper::disaridanGelenDosyaOkuHam(const QString& yol, qint64 enFazla)
{
    const QFileInfo bilgi(yol);
    const auto olmadi = [](OkumaHatasi hata) { return DisaridanOkuma{{}, hata}; };
    if (!bilgi.exists())
        return olmadi(OkumaHatasi::bulunamadi);
    // Folders, devices, pipes and sockets: nothing to read, or reading would never end.
    if (!bilgi.isFile())
        return olmadi(OkumaHatasi::dosyaDegil);
    // A file already too large is turned away before any of it is loaded into memory.
    if (bilgi.size() > enFazla)
        return olmadi(OkumaHatasi::cokBuyuk);
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly))
        return olmadi(OkumaHatasi::okunamadi);
    // Read up to one byte past the limit: a file that grew since it was looked at is still refused.
    QByteArray bayt = dosya.read(enFazla + 1);
    // Tested before the empty case: a failed read can also leave no bytes, and would otherwise be
    // reported as an empty file.
    if (dosya.error() != QFileDevice::NoError)
        return olmadi(OkumaHatasi::okunamadi);
    // With a limit of 10 the read asks for 11 bytes; getting all 11 proves the file too large
    // without loading the rest.
    if (bayt.size() > enFazla)
        return olmadi(OkumaHatasi::cokBuyuk);
    if (bayt.isEmpty())
        return olmadi(OkumaHatasi::bos);
    return {std::move(bayt), OkumaHatasi::yok};
}

QString FileHelper::okumaHatasiMetni(const QString& yol, OkumaHatasi hata)
{
    // A path ending in a separator has no file name; the whole path is then shown instead.
    const QFileInfo bilgi(yol);
    // Marked as typed: a sentence that starts with the name keeps its letters.
    const QString ad = yazilanAd(gorunenAd(bilgi.fileName().isEmpty() ? yol : bilgi.fileName()));
    const DilGenel& dil = DilGenel::inst();
    switch (hata) {
    case OkumaHatasi::bulunamadi: return dil.itemBulunamadi(ad);
    case OkumaHatasi::dosyaDegil: return dil.itemDosyaDegil(ad);
    case OkumaHatasi::cokBuyuk: return dil.itemDosyasiCokBuyuk(ad);
    case OkumaHatasi::okunamadi: return dil.itemDosyasiOkunamadi(ad);
    case OkumaHatasi::bos: return dil.itemDosyasiBos(ad);
    case OkumaHatasi::yok: break;
    }
    return {};
}

QString FileHelper::gorunenAd(const QString& ad)
{
    QString s;
    s.reserve(ad.size() + 2);
    bool sagdanSola = false;
    for (const QChar c : ad) {
        const char32_t u = c.unicode();
        // Direction marks, embeddings, overrides and isolates go. Without them a name cannot close
        // the isolate added at the end and spill into the sentence.
        if (u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069))
            continue;
        // The line and paragraph separators U+2028 and U+2029 are not in the control category, so
        // they are named here.
        if (c.category() == QChar::Other_Control || u == 0x2028 || u == 0x2029) {
            s += QLatin1Char(' ');
            continue;
        }
        const QChar::Direction yon = c.direction();
        // Set by Hebrew-type (R) or Arabic-type (AL) letters; one is enough to have the whole name
        // isolated.
        sagdanSola = sagdanSola || yon == QChar::DirR || yon == QChar::DirAL;
        s += c;
    }
    // First strong isolate ... pop directional isolate.
    return sagdanSola ? QChar(0x2068) + s + QChar(0x2069) : s;
}

bool FileHelper::isResimDosyasi(const std::optional<QString>& ad)
{
    if (!ad)
        return false;
    static const QStringList uzantilar = {".png", ".jpg", ".jpeg", ".bmp"};
    // The extension comes without its dot, which is put back to match the list. A file named just
    // ".png" has no extension here and is no image.
    const QString uzanti = getDosyaUzantiNoktasiz(*ad);
    return !uzanti.isEmpty() && uzantilar.contains('.' + uzanti.toLower());
}

QString FileHelper::guvenliAd(const QString& ad)
{
    static const QString yasak = QStringLiteral("/\\<>:\"|?*");
    QString s;
    s.reserve(ad.size());
    for (const QChar c : ad) {
        // The C0 controls, DEL and the C1 controls, among them line breaks and tabs.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || (c.unicode() >= 0x80 && c.unicode() < 0xa0))
            continue;
        // Direction overrides and other invisible marks can disguise an extension.
        if (c.category() == QChar::Other_Format)
            continue;
        if (yasak.contains(c))
            continue;
        s += c;
    }
    // Leading dots hide a file; trailing dots and blanks are dropped by Windows.
    s = s.trimmed();
    // Dots and blanks are taken in one loop because removing one can expose the other: ". .ad"
    // becomes "ad".
    while (s.startsWith('.') || s.startsWith(' '))
        s.remove(0, 1);
    while (s.endsWith('.') || s.endsWith(' '))
        s.chop(1);
    if (s.isEmpty())
        s = QStringLiteral("dosya");
    // Done before the length check, so that the added character counts towards the limit.
    if (aygitAdi(s))
        s.prepend('_');
    if (s.toUtf8().size() > enFazlaAdBayti) {
        const qsizetype nokta = s.lastIndexOf('.');
        // A tail counts as an extension up to 17 code units including its dot; a longer one is
        // treated as part of the name and may be cut.
        const QString uzanti = (nokta > 0 && s.size() - nokta <= 17) ? s.mid(nokta) : QString();
        const QString govde = uzanti.isEmpty() ? s : s.left(nokta);
        // The body gets what the extension leaves: 250 letters "a" and ".pdf" become 196 letters
        // and ".pdf", 200 bytes. Trimmed again because the cut can end on a blank.
        s = utf8Kes(govde, enFazlaAdBayti - uzanti.toUtf8().size()).trimmed() + uzanti;
    }
    return s;
}

QString FileHelper::ayriAd(QSet<QString>& kullanilan, const QString& ad)
{
    // The set holds case-folded names, so a caller that fills it beforehand must fold them too.
    // With "sinav" in it, "Sinav" comes back as "Sinav (2)", spelled as given.
    const QString temel = guvenliAd(ad);
    QString sonuc = temel;
    // Each try starts again from the base name, so the suffixes do not pile up.
    for (int n = 2; kullanilan.contains(sonuc.toCaseFolded()); ++n)
        sonuc = temel + QStringLiteral(" (%1)").arg(n);
    kullanilan.insert(sonuc.toCaseFolded());
    return sonuc;
}

QString FileHelper::guvenliYol(const QString& klasor, const QString& ad)
{
    QString kok = klasor;
    // "/a//" becomes "/a", so that exactly one separator stands before the name.
    while (kok.size() > 1 && (kok.endsWith('/') || kok.endsWith('\\')))
        kok.chop(1);
    const QString yol = kok + '/' + guvenliAd(ad);
    // guvenliAd already drops separators and leading dots; this holds the result to the folder
    // independently of its rules.
    if (!icinde(kok, yol))
        hataVer(QStringLiteral("Dosya yolu klasörün dışına çıkıyor: ") + ad);
    return yol;
}

QString FileHelper::geciciDizin()
{
    // Random name, owner-only access: nothing else on the machine can guess or plant our files.
    static std::unique_ptr<QTemporaryDir> dizin;
    // Also made anew when the folder has vanished while the program runs, for example through a
    // temp cleaner. Paths handed out earlier then no longer lead anywhere.
    if (!dizin || !dizin->isValid() || !QFileInfo(dizin->path()).isDir())
        dizin = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/morvena-XXXXXX"));
    if (!dizin->isValid())
        hataVer(QStringLiteral("Geçici klasör oluşturulamadı: ") + dizin->errorString());
    return dizin->path();
}

QString FileHelper::dosyaYazGecici(const QByteArray& bayt, const QString& ad)
{
    // Names that become equal after guvenliAd share one file: "a/b" and "ab" both write to "ab",
    // the later replacing the earlier.
    const QString yol = guvenliYol(geciciDizin(), ad);
    dosyaYaz(yol, bayt);
    return yol;
}

void FileHelper::dosyaYaz(const QString& yol, const QByteArray& bayt)
{
    dosyalariYaz({{yol, bayt}});
}

void FileHelper::dosyalariYaz(const QList<std::pair<QString, QByteArray>>& dosyalar)
{
    // Every file is first written whole beside its target; only then do the renames run, which
    // need no room. Until then no target has changed.
    struct Gecici {
        // Null once the file has been renamed to its target, so that temizle passes over it.
        std::unique_ptr<QTemporaryFile> dosya;
        QString hedef;
    };
    std::vector<Gecici> hazir;
    const auto temizle = [&hazir] {
        for (Gecici& g : hazir)
            if (g.dosya)
                g.dosya->remove();
    };
    int64_t toplam = 0;
    for (const auto& [yol, bayt] : dosyalar)
        toplam += bayt.size();
    // Refused before anything is written when the target's disk plainly lacks the room.
    if (!dosyalar.isEmpty()) {
        // The first target's disk is measured against the sum of all files. An unknown result (-1)
        // does not stop the write; a full disk then shows up as a write error.
        const QString ilk = dosyalar.first().first;
        const int64_t bos = bosAlan(QFileInfo(ilk).absolutePath());
        if (bos >= 0 && bos < toplam)
            throw DiskDoluHatasi(QStringLiteral("Diskte yer yok: ") + ilk, toplam, bos);
    }
    try {
        for (const auto& [yol, bayt] : dosyalar) {
            // In the target's own folder, hence on the same file system, which a rename cannot
            // leave.
            auto d = std::make_unique<QTemporaryFile>(yol + QStringLiteral(".yaziliyor-XXXXXX"));
            // Destroying the object must delete nothing on disk; removing leftovers is up to
            // temizle.
            d->setAutoRemove(false);
            if (!d->open())
                yazmaHatasiVer(*d, yol, toplam);
            // A temporary file is the owner's alone; the file it becomes is readable as any other.
            const QFileInfo eski(yol);
            // A file being replaced passes its permissions on; a new one is writable by its owner
            // and readable by all.
            d->setPermissions(eski.exists() ? eski.permissions()
                                            : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                  QFileDevice::ReadOther);
            hazir.push_back({nullptr, yol});
            hazir.back().dosya = std::move(d);
            QTemporaryFile& f = *hazir.back().dosya;
            // The flush pushes Qt's buffer out now, so that a full disk is noticed before any
            // rename.
            if (f.write(bayt) != bayt.size() || !f.flush())
                yazmaHatasiVer(f, yol, toplam);
            f.close();
            if (f.error() != QFileDevice::NoError)
                yazmaHatasiVer(f, yol, toplam);
        }
        for (Gecici& g : hazir) {
            std::error_code hata;
            // Replaces an existing target, which QFile::rename would refuse to do.
            std::filesystem::rename(fsYol(g.dosya->fileName()), fsYol(g.hedef), hata);
            if (hata)
                hataVer(QStringLiteral("Dosya yazılamadı: ") + g.hedef + QStringLiteral(" (") +
                        QString::fromStdString(hata.message()) + ')');
            g.dosya.reset();
        }
    } catch (...) {
        temizle();
        // Rethrown as it is, so callers still receive a DiskDoluHatasi with its byte counts.
        throw;
    }
}

QString FileHelper::nedenMetni(const DepolamaNedeni& neden)
{
    const DilGenel& dil = DilGenel::inst();
    switch (neden.tur) {
    case DepolamaNedeni::Tur::bilinmiyor: return {};
    case DepolamaNedeni::Tur::diskDolu: {
        // Whole megabytes, rounded up: "0 MB are needed" would tell nothing.
        constexpr int64_t mb = int64_t(1) << 20;
        // 1 byte gives 1, 1048576 bytes give 1, and 1048577 give 2; the lower bound of 1 covers a
        // need of 0 or less.
        return dil.diskteYerYokAdetMbGerekiyor(std::max<int64_t>(1, (neden.gereken + mb - 1) / mb));
    }
    case DepolamaNedeni::Tur::klasorYazilamiyor:
        return dil.itemKlasorunaYazilamiyor(gorunenAd(QDir::toNativeSeparators(neden.yol)));
    case DepolamaNedeni::Tur::veritabaniKullanimda: return dil.veritabaniBaskaProgramdaKullaniliyor();
    case DepolamaNedeni::Tur::veriKlasoruSaltOkunur:
        return dil.itemVeriKlasoruSaltOkunur(gorunenAd(QDir::toNativeSeparators(neden.yol)));
    }
    return {};
}

QString FileHelper::hataMetni(const std::exception& e, const QString& bilinmiyorsa)
{
    // An empty text from nedenMetni is the sign that the cause is unknown.
    const QString metin = nedenMetni(depolamaNedeniBul(e));
    return metin.isEmpty() ? bilinmiyorsa : metin;
}

void FileHelper::silDosya(const QString& yol)
{
    const QFileInfo bilgi(yol);
    // exists() follows links, so a link whose target is gone counts as missing; the second test
    // still lets it be deleted.
    if (!bilgi.exists() && !bilgi.isSymLink())
        return;
    // A link to a folder may go, since only the link is removed and not what it points to.
    if (bilgi.isDir() && !bilgi.isSymLink())
        hataVer(QStringLiteral("Bir klasör dosya gibi silinemez: ") + yol);
    if (!QFile::remove(yol))
        hataVer(QStringLiteral("Dosya silinemedi: ") + yol);
}

QString FileHelper::dosyayiKopyala(const QString& kaynak, const QString& hedef)
{
    QFile giris(kaynak);
    if (!giris.open(QIODevice::ReadOnly))
        hataVer(QStringLiteral("Dosya okunamadı: ") + kaynak + QStringLiteral(" (") + giris.errorString() + ')');
    const int64_t boyut = giris.size();
    auto diskDolu = [&] {
        throw DiskDoluHatasi(QStringLiteral("Diskte yer yok: ") + hedef, boyut, bosAlan(hedef));
    };
    const int64_t bos = bosAlan(hedef);
    // Room for the full size is needed even when replacing a file, because the old target and the
    // new copy exist side by side until the commit.
    if (bos >= 0 && bos < boyut)
        diskDolu();
    // The target is replaced only once the copy is whole.
    QSaveFile cikis(hedef);
    if (!cikis.open(QIODevice::WriteOnly))
        yazmaHatasiVer(cikis, hedef, boyut);
    // One mebibyte at a time, so memory use does not grow with the file.
    QByteArray tampon(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = giris.read(tampon.data(), tampon.size());
        // Leaving by an exception before commit makes QSaveFile discard what was written; the
        // target stays as it was.
        if (n < 0)
            hataVer(QStringLiteral("Dosya okunamadı: ") + kaynak);
        if (n == 0)
            break;
        if (cikis.write(tampon.constData(), n) != n)
            yazmaHatasiVer(cikis, hedef, boyut);
    }
    // Late write errors surface here too, so the result decides whether the copy counts.
    if (!cikis.commit())
        yazmaHatasiVer(cikis, hedef, boyut);
    return hedef;
}

namespace {

std::mutex& olcerKilidi()
{
    static std::mutex m;
    return m;
}

std::function<int64_t(const QString&)>& olcerRef()
{
    static std::function<int64_t(const QString&)> olcer;
    return olcer;
}

}  // namespace

int64_t FileHelper::bosAlan(const QString& yol)
{
    std::function<int64_t(const QString&)> olcer;
    {
        // The probe is copied under the lock and called after its release, so a slow probe blocks
        // nobody and one that itself calls setBosAlanOlcer does not deadlock.
        std::lock_guard<std::mutex> kilit(olcerKilidi());
        olcer = olcerRef();
    }
    if (olcer)
        return olcer(yol);
    // A path still to be made is measured at the folder it will be made in.
    QString klasor = QFileInfo(yol).absoluteFilePath();
    // Climbs to the nearest folder that exists: for "/a/yeni/x.txt" with only "/a" present it
    // tries "/a/yeni", then measures "/a".
    while (!QFileInfo::exists(klasor)) {
        const QString ust = QFileInfo(klasor).absolutePath();
        // The root is its own parent; without this stop the loop would not end on a missing drive.
        if (ust == klasor)
            return -1;
        klasor = ust;
    }
    const QStorageInfo disk(klasor);
    if (!disk.isValid() || !disk.isReady())
        return -1;
    // What this user may still fill, which can be less than the disk's total free space.
    return disk.bytesAvailable();
}

void FileHelper::setBosAlanOlcer(std::function<int64_t(const QString&)> olcer)
{
    // A measurement already under way goes on with its own copy of the former probe.
    std::lock_guard<std::mutex> kilit(olcerKilidi());
    olcerRef() = std::move(olcer);
}

QString FileHelper::dosyayiTasi(const QString& kaynak, const QString& hedef)
{
    // Folders are refused here because the copying fallback can handle single files only.
    if (!QFileInfo(kaynak).isFile())
        hataVer(QStringLiteral("Dosya bulunamadı: ") + kaynak);
    std::error_code hata;
    std::filesystem::rename(fsYol(kaynak), fsYol(hedef), hata);
    if (!hata)
        return hedef;
    // Another drive, for example: copy, then drop the source.
    dosyayiKopyala(kaynak, hedef);
    // At this point the copy is complete, so when this throws the file exists in both places.
    if (!QFile::remove(kaynak))
        hataVer(QStringLiteral("Taşınan dosya kaynağından silinemedi: ") + kaynak);
    return hedef;
}

DosyaType dosyaTypeFromIndex(int indeks)
{
    // The numbers follow the enum's order; a negative index also gives custom.
    switch (indeks) {
    case 0: return DosyaType::any;
    case 1: return DosyaType::media;
    case 2: return DosyaType::image;
    case 3: return DosyaType::video;
    case 4: return DosyaType::audio;
    default: return DosyaType::custom;
    }
}

QString dosyaTypeMetin(DosyaType tur)
{
    // Indexed by the enum's value: the names must stay in its order, and a new kind needs an entry
    // here.
    static const char* const adlar[] = {"any", "media", "image", "video", "audio", "custom"};
    return QStringLiteral("DosyaType.") + QLatin1String(adlar[int(tur)]);
}

QString resimTypeMetin(ResimType tur)
{
    // Whatever is not png reads as jpeg, so a third encoding would need its own case.
    return tur == ResimType::png ? QStringLiteral("ResimType.png") : QStringLiteral("ResimType.jpeg");
}
