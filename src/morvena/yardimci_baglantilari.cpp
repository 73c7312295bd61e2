#include "morvena/yardimci_baglantilari.h"

#include "arayuz/ayar/dil/dil_bildirim.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/applikasyon.h"
#include "arayuz/io/servis/cihaz/cihaz_servis.h"
#include "arayuz/io/servis/kullanim/kullanim_servis.h"
#include "arayuz/io/servis/yerel/kutu_servis_yerel.h"
#include "morvenamodel/veritabani/veritabani.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/io/helper/file_helper.h"
#include "morvena/view/kagit/kagit_servis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

// Removes the entry, a folder with all it holds; a link goes, never what it points to. False when
// anything of it is left.
bool yoket(const QString& yol)
{
    const QFileInfo g(yol);
    if (!g.exists() && !g.isSymLink())
        return true;
    if (g.isDir() && !g.isSymLink())
        QDir(yol).removeRecursively();
    else
        QFile::remove(yol);
    return !QFileInfo::exists(yol) && !QFileInfo(yol).isSymLink();
}

// The account's files beside its rows, each a copy of its data: the paper images, the database
// copies kept before upgrades (with any journal of theirs) and the temporary folder, where backup
// archives and exports wait. What could not be removed.
QStringList hesapDosyalariniSil()
{
    QStringList kalan;
    const QString belgeler = FileHelper::belgelerKlasoru();
    for (const char* klasor : {KagitServis::resimKlasorAdi, "gecici"}) {
        const QString yol = belgeler + QLatin1Char('/') + QLatin1String(klasor);
        if (!yoket(yol))
            kalan << yol;
    }
    const QDir vt(Veritabani::getSqlliteVeritabaniKlasorYol());
    const QStringList kopyalar{QLatin1String(Veritabani::yedekOnEki) + QLatin1Char('*')};
    for (const QFileInfo& g : vt.entryInfoList(kopyalar, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (!yoket(g.absoluteFilePath()))
            kalan << g.absoluteFilePath();
    return kalan;
}

}  // namespace

QCoro::Task<bool> hesapVerileriniSil()
{
    if (!Applikasyon::isWindows())
        co_return true;
    // Every attempt removes the files again: opening an old database copies it before upgrading.
    const QStringList kalan = hesapDosyalariniSil();
    Veritabani& vt = Veritabani::inst();
    // Not open yet (a sign-out answered before the welcome screen opened it): the start wipes it.
    if (!vt.isAcik())
        co_return false;
    vt.tumVerileriSil();
    if (!kalan.isEmpty())
        throw std::runtime_error("cannot remove " + kalan.join(QStringLiteral(", ")).toStdString());
    co_return true;
}

void yardimcilariBagla()
{
    ServisBildirim::setHedef([](ServisBildirim::Tur tur, const QString& metin, const QString& konum) {
        switch (tur) {
        case ServisBildirim::Tur::hata: Bildirim::hata(metin); break;
        case ServisBildirim::Tur::uyari: Bildirim::uyari(metin); break;
        case ServisBildirim::Tur::olumlu: Bildirim::olumlu(metin); break;
        case ServisBildirim::Tur::bilgi: Bildirim::bilgi(metin); break;
        case ServisBildirim::Tur::log: LogHelper::inst().ekle(metin, konum); break;
        }
    });
    ServisBildirim::setArkaPlanHedef([](ServisBildirim::Tur tur, const QString& metin, const QString&) {
        if (tur == ServisBildirim::Tur::hata)
            Bildirim::arkaPlanHata(metin);
        else
            Bildirim::arkaPlanUyari(metin);
    });
    KutuServisYerel::kur();
    KutuServisYerel::setGonderilmemisSorgusu([] { return Veritabani::inst().gonderilmemisVar(); });
    GenelAyar& ayar = GenelAyar::inst();
    // The sign-out wipe and the synchronisation of the main database; start-up may set its own.
    if (!ayar.tumVerileriSilFonksiyonu)
        ayar.tumVerileriSilFonksiyonu = &hesapVerileriniSil;
    if (!ayar.esitlemeFonksiyonu)
        ayar.esitlemeFonksiyonu = [](int tur, bool bildirim) -> QCoro::Task<bool> {
            auto t = Veritabani::inst().sunucuIleEsitle(tur, bildirim);
            co_return co_await t;
        };
    // Every start fills the device record and makes sure the service knows this device.
    if (!GenelAyar::servisler().cihazServisInit)
        GenelAyar::servisler().cihazServisInit = [](int uygulamaId) { return CihazServis::inst().init(uygulamaId); };
    if (!GenelAyar::servisler().kullanimKontrolEt)
        GenelAyar::servisler().kullanimKontrolEt = [] { return KullanimServis::inst().kontrolEt(); };
    // The date helper's warning and the system bar's failures reach the user as notices.
    GenelAyar::servisler().uyariBildir = [](const QString& mesaj) { ServisBildirim::uyari(mesaj); };
    GenelAyar::servisler().hataBildir = [](const QString& mesaj, const QString& konum) {
        ServisBildirim::log(mesaj, konum);
        ServisBildirim::hata(mesaj);
    };
    DilBildirim::setAlici([](DilBildirim::Tur tur, const QString& mesaj) {
        switch (tur) {
        case DilBildirim::Tur::uyari: Bildirim::uyari(mesaj); break;
        case DilBildirim::Tur::hata: Bildirim::hata(mesaj); break;
        case DilBildirim::Tur::olumlu: Bildirim::olumlu(mesaj); break;
        }
    });
}
