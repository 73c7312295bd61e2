#pragma once

#include "morvena/view/ana/data_islemleri/yedek_geri_yukleme_servis.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// Removes a temporary full copy of the data (an archive made or downloaded into the temporary
// folder) when it goes out of scope, however the backup or restore ends.
struct GeciciArsivSilici {
    QString yol;
    ~GeciciArsivSilici();
};

// The backup archive: one zip file with a snapshot of the main database ("morvena2.db" at its
// root) and, on request, every paper image as "<exam id>/<paper id>.jpeg". Named
// MorvenaYedek_<day>_<month>_<year>_<hour>_<minute>.myd after the local time of making, written
// into the temporary folder; whoever asked for it removes it when done (GeciciArsivSilici).
class YedeklemeHelper {
public:
    static constexpr const char* onEk = "MorvenaYedek";
    static constexpr const char* uzanti = "myd";

    static QString getYedekDosyaAd();
    // The archive file, or nothing when making it failed (logged; the caller warns). A disk
    // without room for the snapshot or the archive is told to the user here, with both sizes,
    // before anything is written.
    static QCoro::Task<std::optional<QString>> yedekOlustur(bool isResimlerDahil);
    // Restores from the archive: checks it whole before anything changes, then replaces the
    // database, the images and the deletion markers, reopens the database and starts the wipe of
    // the account's copy on the service; the program goes on without a restart. A refused or failed restore is told to the user with its
    // reason and leaves everything as it was. True when the restore ran to its end.
    static QCoro::Task<bool> yedekGeriYukle(QString arsivYolu);
    // Tells that a restore has finished, in a dialog that stays until the user closes it; it names
    // the archive's entries left out as no image.
    static QCoro::Task<void> geriYuklemeBitti(QStringList reddedilenResimler = {});
    // The shared confirmation of every restore (ten extra confirmations).
    static QCoro::Task<bool> yedekGeriYukleOnay();
    // Confirms, lets the user pick the archive, restores.
    static QCoro::Task<bool> yedekGeriYukleDialog();
    // Makes the archive and lets the user save it; false when nothing was saved. The archive
    // leaves the temporary folder either way.
    static QCoro::Task<bool> yedekOlusturDialog(bool isResimlerDahil);

    // Removes what a backup that did not finish left in the temporary folder (an archive, whole
    // or under the zip library's temporary name, and the database snapshot's folder). Run at
    // start and before every backup; a backup of this process still running is left alone.
    static void yarimKalanlariTemizle();

    // The user's text for a refused restore.
    static QString hataMetni(const GeriYuklemeSonuc& sonuc);
    // The user's text for a backup the disk has no room for.
    static QString diskDoluMetni(int64_t gereken, int64_t bos);
    // Starts the wipe of the account's data on the service without waiting; a wipe that fails for a
    // signed-in, online user is reported (offline is reported by the wipe itself).
    static void sunucuVerileriniSilBaslat();
};
