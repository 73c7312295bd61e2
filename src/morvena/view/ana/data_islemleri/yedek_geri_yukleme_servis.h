#pragma once

#include "arayuz/io/helper/resim_helper.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <stdexcept>

// Why a restore was refused or undone; the screens turn it into the user's message.
enum class GeriYuklemeHataType {
    yok,
    esitlemeSuruyor,    // a synchronisation run is in progress
    klasorYok,          // the paper-image folder cannot be made
    arsivDegil,         // not a zip archive
    guvensizArsiv,      // damaged, escaping paths, links, too many entries, images damaged or too large
    bomba,              // unpacks to far more than any backup could, or its images to more than JPEG data
                        // does (boyut unpacked, olcu the file's size)
    cokBuyuk,           // unpacks beyond the ceiling of a restore (boyut unpacked, olcu the ceiling)
    yerYok,             // the disk has no room for it (boyut needed, olcu free)
    beklenmeyenGirdi,   // entries other than the database and exam-id/paper-id.jpeg images
    veritabaniYok,      // no "morvena2.db" at the root
    veritabaniBozuk,    // not a database of this program, or failing its integrity check
    veritabaniYeni,     // made by a newer version of the program
    yazilamadi,         // the new data could not be put in place (the old data is back)
};

class GeriYuklemeHatasi : public std::runtime_error {
public:
    GeriYuklemeHatasi(GeriYuklemeHataType tur, const QString& ayrinti, int64_t boyut = 0, int64_t olcu = 0)
        : std::runtime_error(ayrinti.toStdString()), _tur(tur), _ayrinti(ayrinti), _boyut(boyut), _olcu(olcu) {}
    GeriYuklemeHataType tur() const { return _tur; }
    const QString& ayrinti() const { return _ayrinti; }
    int64_t boyut() const { return _boyut; }
    int64_t olcu() const { return _olcu; }

private:
    GeriYuklemeHataType _tur;
    QString _ayrinti;
    int64_t _boyut;
    int64_t _olcu;
};

struct GeriYuklemeSonuc {
    GeriYuklemeSonuc() = default;
    GeriYuklemeSonuc(GeriYuklemeHataType hata, QString ayrinti, int64_t boyut = 0, int64_t olcu = 0)
        : hata(hata), ayrinti(std::move(ayrinti)), boyut(boyut), olcu(olcu) {}

    GeriYuklemeHataType hata = GeriYuklemeHataType::yok;
    QString ayrinti;
    // The two byte counts of a size refusal, as its kind names them.
    int64_t boyut = 0;
    int64_t olcu = 0;
    // Entries of a restored archive left out because they are no image ("12/5.jpeg").
    QStringList reddedilenResimler;
    bool isBasarili() const { return hata == GeriYuklemeHataType::yok; }
};

// The points of a restore after which a failure must still leave the old data; tests stop it there.
enum class GeriYuklemeAdim { hazirlandi, eskiVeritabaniAlindi, veritabaniDegisti, resimlerDegisti };

// Restores of the whole local state: a backup archive (database and paper images) or a database
// copy kept before an upgrade. Either everything is replaced or nothing is: the archive is checked
// and unpacked into a staging folder first, then the database is swapped through Veritabani and the
// image folder by renames, each undone when a later step fails.
class YedekGeriYuklemeServis {
public:
    // The whole restore from an archive: checks and unpacking in a worker, the swap, then the
    // synchronisation state reset and the standard data reloaded. Never throws.
    static QCoro::Task<GeriYuklemeSonuc> arsivdenGeriYukle(QString arsivYolu);

    // Puts an upgrade copy in place of the database (closed, replaced, reopened when it was open).
    // The deletion markers and the synchronisation state stay. Never throws.
    static GeriYuklemeSonuc yukseltmeYedeginiGeriYukle(const QString& kopyaYolu);
    // The upgrade copies of the databases folder ("morvena_yedek_<version>.db"), full paths in
    // the order of their versions.
    static QStringList yukseltmeYedekleri();
    static bool isYukseltmeYedegiAdi(const QString& dosyaAdi);

    // Checks the archive and unpacks it into a new staging folder inside `calismaKlasoru`, which must
    // be on the disk of the paper-image folder; touches nothing else. Its declared size is weighed
    // against the bomb ratio, the ceiling and the free space before a byte is written. The staging
    // folder's path. Safe on a worker thread. Throws GeriYuklemeHatasi (the staging folder is then gone).
    // `reddedilenler`, when given, gets the image entries left out (resimleriDenetle).
    static QString hazirla(const QString& arsivYolu, const QString& calismaKlasoru, QStringList* reddedilenler = nullptr);
    // Throws GeriYuklemeHatasi unless the file is a database this program may take: opened read-only
    // and defensively, passing the integrity check, of version 1 to 11, holding only the program's
    // tables and indexes (all 23 tables at version 11), and usable once upgraded: columns, keys and
    // ids (Veritabani::semaDenetle), and every value one its reader takes (Veritabani::degerleriDenetle).
    static void veritabaniDogrula(const QString& yol);
    // Throws GeriYuklemeHatasi unless every file below the folder (but "morvena2.db" at its top) is a
    // paper image: of at most enBuyukResimBayt, a JPEG, PNG or GIF by its content whose header its
    // reader takes, each side 1 to enBuyukResimKenari pixels. Only the headers are read. With
    // `reddedilenler`, a file that is no image at all is removed instead and its path from the
    // folder appended there; the rest still have to pass.
    static void resimleriDenetle(const QString& klasor, QStringList* reddedilenler = nullptr);
    // Swaps the staged database and images in; on failure both are as they were. Throws
    // GeriYuklemeHatasi. The staging folder is removed either way.
    static void uygula(const QString& hazirlikKlasoru, const QString& kagitKlasoru);
    // Undoes a restore the process did not live to finish (power loss, a kill) from what its staging
    // folder holds; called at start, before the database is opened. What it would put back passes the
    // checks of a restore first (veritabaniDogrula, resimleriDenetle); what fails them stays in the
    // staging folder and nothing is changed. Staging folders of restores that never touched live
    // data, or that completed, are removed.
    static void yarimKalaniToparla();
    // After a restore: no deletion marker survives and the next synchronisation uploads everything.
    static void esitlemeDurumunuSifirla();

    // The most bytes an archive may unpack to (default 8 GB); 0 restores the default. The free
    // space of the disk (FileHelper::bosAlan) bounds it further.
    static void setEnBuyukAcilmaBoyutu(int64_t bayt);
    // An archive unpacking to more than this many times its size, and to more than 256 MB, is
    // refused as a bomb: deflate reaches such ratios only on runs of one byte, which no database
    // or photograph holds.
    static constexpr int64_t bombaOrani = 250;
    static constexpr int64_t bombaTabani = int64_t(256) << 20;
    // The most bytes one paper image of an archive may unpack to; a photo of a form is far smaller.
    static constexpr int64_t enBuyukResimBayt = int64_t(20) << 20;
    // The most pixels a side of a paper image may have: the display's bound, so that every image
    // a restore takes can be shown.
    static constexpr int enBuyukResimKenari = ResimHelper::enBuyukKenar;
    // JPEG data does not shrink in a zip: image entries that together unpack to more than this many
    // times their packed bytes (and to more than one image may) are refused as a bomb.
    static constexpr int64_t resimOrani = 10;

    // Tests: called at each step; a throw there acts as a failure of the step that follows.
    static void setAdimKancasi(std::function<void(GeriYuklemeAdim)> kanca);
};
