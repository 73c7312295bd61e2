#pragma once

#include "arayuz/io/kutu/depolama_nedeni.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <stdexcept>

class DosyaData;

// A file-system failure that FileHelper hands to its caller (who logs it and tells the user,
// in her words when the cause is known: FileHelper::hataMetni).
class DosyaHatasi : public std::runtime_error, public DepolamaNedeniTasiyan {
public:
    explicit DosyaHatasi(const std::string& mesaj, DepolamaNedeni neden = {})
        : std::runtime_error(mesaj), _neden(std::move(neden)) {}
    DepolamaNedeni depolamaNedeni() const override { return _neden; }

private:
    DepolamaNedeni _neden;
};

// A write that the disk had no room for: how many bytes it needed and how many were free (-1 unknown).
class DiskDoluHatasi : public DosyaHatasi {
public:
    DiskDoluHatasi(const QString& metin, int64_t gereken, int64_t bos)
        : DosyaHatasi(metin.toStdString(), {DepolamaNedeni::Tur::diskDolu, QString(), gereken}),
          gereken(gereken), bos(bos) {}
    int64_t gereken;
    int64_t bos;
};

// The kind of file the open dialog offers; an index of 5 and above is custom (a list of extensions).
enum class DosyaType { any, media, image, video, audio, custom };
DosyaType dosyaTypeFromIndex(int indeks);
// "DosyaType.any" ...
QString dosyaTypeMetin(DosyaType tur);

// An image encoding.
enum class ResimType { png, jpeg };
// "ResimType.png", "ResimType.jpeg"
QString resimTypeMetin(ResimType tur);

// Application folders and files. Every application folder lies in the user's documents folder,
// at documents + "/" + name + "/". Names of files that come from outside (students, classes,
// received files) are made one safe path component before they touch the disk.
class FileHelper {
public:
    // Size text of a byte count: the value in powers of 1024 with `basamakSayisi` decimals (halves
    // away from zero), a blank and the unit: 1536 -> "1.5 KB", 1023 -> "1023.0 B"; "0 B" for 0 or less.
    static QString getFileSize(int64_t bayt, int basamakSayisi = 1);

    // The user's documents folder, or the one set here (tests, `make run`); "" restores the system's.
    static QString belgelerKlasoru();
    static void setBelgelerKlasoru(const QString& yol);

    // documents + "/" + name + "/", created with its parents when missing. A name that is absolute
    // or climbs with ".." is refused. Throws DosyaHatasi.
    static QString getKlasor(const QString& ad);
    // The folder "gecici"; with isBosalt emptied first. Throws DosyaHatasi.
    static QString getGeciciKlasor(bool isBosalt = false);
    // Deletes the folder with its whole content and creates it again empty. Only folders inside
    // the documents folder are emptied. Throws DosyaHatasi.
    static void klasoruBosalt(const QString& yol);

    // The extension of the last path component without its dot; "" when it has none.
    static QString getDosyaUzantiNoktasiz(const QString& yol);
    // True for ".png", ".jpg", ".jpeg" and ".bmp" in any letter case; false for no name.
    static bool isResimDosyasi(const std::optional<QString>& ad);

    // The name as one safe path component: separators, control and format characters and the
    // characters Windows refuses are dropped, leading and trailing dots and blanks cut, device names and
    // dot-only names replaced; at most 200 bytes of UTF-8, the extension kept.
    static QString guvenliAd(const QString& ad);
    // folder + "/" + guvenliAd(name); throws DosyaHatasi should the result not lie in the folder.
    static QString guvenliYol(const QString& klasor, const QString& ad);
    // guvenliAd(name), made different (letter case ignored, as file systems compare) from every
    // name already in `kullanilan` by " (2)", " (3)" …; the result is added to the set.
    static QString ayriAd(QSet<QString>& kullanilan, const QString& ad);

    // Native open dialog, after the storage permission; the picked paths in the dialog's order,
    // empty when cancelled or refused. Extensions, when given, filter what the dialog offers.
    static QCoro::Task<QStringList> dosyaSecDialog(DosyaType tur, bool isCoklu = false,
                                                   std::optional<QStringList> uzantilar = std::nullopt);
    // As dosyaSecDialog, with the files read into memory; files without bytes are skipped. A
    // failure shows the error notification and gives what was read so far.
    static QCoro::Task<QList<DosyaData>> dosyaDataSecDialog(DosyaType tur, bool isCoklu,
                                                            std::optional<QStringList> uzantilar = std::nullopt);
    // The storage permission, asked for when not held; without it the message dialog, then the action.
    static QCoro::Task<bool> isYetkiVar(std::function<void()> yetkiVerilmediIslemi = {});

    // The user picks a folder; every record with bytes is written there as name "." extension,
    // replacing a file of that name, and the folder is shown. False (with a warning) when cancelled.
    // All or nothing: a write failure leaves no file of the set under its name (files it would
    // have replaced stay as they were), shows nothing of the folder and throws DosyaHatasi.
    static QCoro::Task<bool> paylasVeyaIndir(QList<DosyaData> dosyalar);
    // As paylasVeyaIndir for files on disk, copied under their own names.
    static QCoro::Task<bool> paylas(QStringList yollar);
    // One file; the subject and message serve only phones' share sheets.
    static QCoro::Task<bool> paylasDosya(QString yol, QString konu, QString mesaj);
    // The text to the platform share service; true only when it reports success (the desktop's never does).
    static QCoro::Task<bool> paylasMetin(QString metin);

    // Writes the file to the private temporary folder and opens it with its default program.
    // Only document and image kinds are opened; anything else is refused with a warning.
    static QCoro::Task<bool> dosyaAc(DosyaData dosya);
    // The print dialog for a record holding a PDF.
    static QCoro::Task<bool> yazdir(DosyaData dosya);
    // Document and image extensions that dosyaAc hands to the system.
    static bool isAcilabilirUzanti(const QString& uzanti);

    // A file handed to the program from outside (opened with it): all its bytes when it is a
    // readable file of 1 to enFazla bytes. Otherwise nothing, with `neden` saying which file and
    // why in the user's language (not found, not a file, empty, too large, unreadable).
    static std::optional<QByteArray> disaridanGelenDosyaOku(const QString& yol, qint64 enFazla, QString* neden);
    // The same reading without a word of text, so that it runs on any thread; okumaHatasiMetni
    // then says it in the user's language, the file named as it is spelled.
    enum class OkumaHatasi { yok, bulunamadi, dosyaDegil, cokBuyuk, okunamadi, bos };
    struct DisaridanOkuma {
        QByteArray bayt;
        OkumaHatasi hata = OkumaHatasi::yok;
    };
    static DisaridanOkuma disaridanGelenDosyaOkuHam(const QString& yol, qint64 enFazla);
    static QString okumaHatasiMetni(const QString& yol, OkumaHatasi hata);
    // A name from outside as a notice shows it: direction controls dropped, line breaks and other
    // control characters as spaces, and a name with right-to-left letters isolated from the
    // sentence around it, so that the name reads as it is spelled and the sentence as written.
    static QString gorunenAd(const QString& ad);

    // The bytes under guvenliAd(name) in this process's private temporary folder (0700); the path.
    // Throws DosyaHatasi.
    static QString dosyaYazGecici(const QByteArray& bayt, const QString& ad);
    // The process's private temporary folder, made on first use and removed at exit.
    static QString geciciDizin();
    // Free bytes for this user on the disk that holds the path (or its nearest existing folder);
    // -1 when unknown. Safe on worker threads.
    static int64_t bosAlan(const QString& yol);
    // Tests: a probe in place of the system's; an empty one restores it.
    static void setBosAlanOlcer(std::function<int64_t(const QString&)> olcer);
    // Deletes the file when it exists. Throws DosyaHatasi when it cannot.
    static void silDosya(const QString& yol);
    // Reads the source whole, then writes it to the target when storage permission is held.
    // Nothing without permission; throws DosyaHatasi.
    static QCoro::Task<std::optional<QString>> kopyala(QString kaynak, QString hedef);
    // Copies the file over the target; the target path. Throws DosyaHatasi, DiskDoluHatasi when
    // the target's disk has no room for the file (the target is then as it was).
    static QString dosyayiKopyala(const QString& kaynak, const QString& hedef);
    // Renames, or copies and deletes the source when a rename is not possible; the target path.
    static QString dosyayiTasi(const QString& kaynak, const QString& hedef);

    // A zip archive on disk of whole folders (under their own names) and single files. Nothing on
    // any failure, which is printed; a file already at the path then stays as it was.
    static std::optional<QString> zipOlusturIO(const QString& arsivYolu, const QStringList& dosyalar,
                                               const QStringList& klasorler);
    // Extracts the archive below the folder, all or nothing: escaping paths, links and archives
    // beyond the bounds are refused. True; throws DosyaHatasi on a damaged or refused archive.
    static bool zipAcIO(const QString& hedefKlasor, const QString& arsivYolu);
    // The archive of the records with bytes, each as guvenliAd(name "." extension), in list order;
    // nothing when the encoder fails. The body of the zip worker's requests too.
    static std::optional<QByteArray> zipOlustur(const QList<DosyaData>& dosyalar);

    // The bytes as the file at the path, whole or not at all: written under a temporary name in
    // its folder, flushed and renamed over it. A failure leaves the path as it was and throws
    // DiskDoluHatasi (with the bytes needed) or DosyaHatasi carrying its cause.
    static void dosyaYaz(const QString& yol, const QByteArray& bayt);
    // As dosyaYaz for several files (path, bytes), all or nothing: no path changes unless every
    // file was written whole.
    static void dosyalariYaz(const QList<std::pair<QString, QByteArray>>& dosyalar);
    // The cause in the teacher's words ("" when unknown): a full disk with the megabytes needed,
    // a folder that cannot be written, the database in use by another program, a read-only data folder.
    static QString nedenMetni(const DepolamaNedeni& neden);
    // The error's cause in the teacher's words, or the given text when the cause is unknown.
    static QString hataMetni(const std::exception& e, const QString& bilinmiyorsa);

    static QByteArray getUint8ListFromString(const QString& metin) { return metin.toUtf8(); }
};
