/*
 * Holds the process-wide record store and the boxes opened on it. init opens the store through
 * hiveBaslat, builds the boxes in a local set and publishes them together; the accessors then hand
 * out references through tutamac. kapat takes the set down again, boxes first, and clears the flag
 * so that init can run once more. The folder has to be set before init, since it is read only when
 * the store is opened.
 */
#include "arayuz/io/kutu/genel_hive_servis.h"

#include "arayuz/io/kutu/kutu_deposu.h"

#include <QStandardPaths>

namespace {

// The store is declared first and so destroyed last, after the boxes that hold a reference to it.
struct Kutular {
    std::unique_ptr<KutuDeposu> depo;
    std::unique_ptr<Kutu<Ayar>> ayar;
    std::unique_ptr<Kutu<Log>> log;
    std::unique_ptr<Kutu<Silinen>> silinen;
    std::unique_ptr<Kutu<Cihaz>> cihaz;
    std::unique_ptr<Kutu<CihazWeb>> cihazWeb;
    std::unique_ptr<Kutu<Kullanici>> kullanici;
    std::unique_ptr<Kutu<DilAyar>> dilAyar;
    std::unique_ptr<Kutu<Gosterim>> gosterim;
    std::unique_ptr<Kutu<Mesaj>> mesaj;
    std::unique_ptr<Kutu<RaporFont>> raporFont;
    std::unique_ptr<TembelKutu<MesajDosya>> mesajDosya;
    std::unique_ptr<TembelKutu<OgreticiResim>> ogreticiResim;
};

// Created on first use, like the flag and the folder below, so no order of static initialisation
// matters.
Kutular& kutular()
{
    static Kutular k;
    return k;
}

bool& baslatildi()
{
    static bool b = false;
    return b;
}

QString& klasorRef()
{
    static QString k;
    return k;
}

// Turns a handle that is not open into KutuHatasi carrying the box name, instead of a null
// dereference.
template <class T>
T& tutamac(const std::unique_ptr<T>& p, const char* ad)
{
    if (!p)
        throw KutuHatasi(std::string("kutu henüz açılmadı: ") + ad);
    return *p;
}

}

void GenelHiveServis::init()
{
    // The flag is set first: a call made while the boxes are being opened returns at once.
    if (baslatildi())
        return;
    baslatildi() = true;
    try {
        hiveBaslat();
        // Stays valid when the pointer is moved below, because moving a unique_ptr does not move
        // the store itself.
        KutuDeposu& d = *kutular().depo;
        // Opened in this order; the lazy boxes last.
        Kutular yeni;
        yeni.ayar = std::make_unique<Kutu<Ayar>>(d, QStringLiteral("ay"));
        yeni.log = std::make_unique<Kutu<Log>>(d, QStringLiteral("lg"));
        yeni.silinen = std::make_unique<Kutu<Silinen>>(d, QStringLiteral("sl"));
        yeni.cihaz = std::make_unique<Kutu<Cihaz>>(d, QStringLiteral("ch"));
        yeni.cihazWeb = std::make_unique<Kutu<CihazWeb>>(d, QStringLiteral("chw"));
        yeni.kullanici = std::make_unique<Kutu<Kullanici>>(d, QStringLiteral("kl"));
        yeni.dilAyar = std::make_unique<Kutu<DilAyar>>(d, QStringLiteral("dl"));
        yeni.gosterim = std::make_unique<Kutu<Gosterim>>(d, QStringLiteral("gs"));
        yeni.mesaj = std::make_unique<Kutu<Mesaj>>(d, QStringLiteral("ms"));
        yeni.raporFont = std::make_unique<Kutu<RaporFont>>(d, QStringLiteral("rf"));
        yeni.mesajDosya = std::make_unique<TembelKutu<MesajDosya>>(d, QStringLiteral("md"));
        yeni.ogreticiResim = std::make_unique<TembelKutu<OgreticiResim>>(d, QStringLiteral("ogr"));
        // Moved last: if a box fails to open, yeni is destroyed while the store is still owned by
        // kutular(), so the boxes opened so far go before it.
        yeni.depo = std::move(kutular().depo);
        kutular() = std::move(yeni);
    } catch (...) {
        // Closes the store opened above and clears the flag, so the next init starts from nothing.
        kutular() = Kutular{};
        baslatildi() = false;
        throw;
    }
}

// Call it only while no box is open: assigning a new store destroys the old one, to which open
// boxes still refer.
void GenelHiveServis::hiveBaslat()
{
    QString k = klasorRef();
    if (k.isEmpty())
        k = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    kutular().depo = std::make_unique<KutuDeposu>(k);
}

Kutu<Ayar>& GenelHiveServis::_ayar() { return tutamac(kutular().ayar, "ay"); }
Kutu<Log>& GenelHiveServis::_log() { return tutamac(kutular().log, "lg"); }
Kutu<Mesaj>& GenelHiveServis::_mesaj() { return tutamac(kutular().mesaj, "ms"); }
Kutu<Silinen>& GenelHiveServis::_silinen() { return tutamac(kutular().silinen, "sl"); }
Kutu<Cihaz>& GenelHiveServis::_cihaz() { return tutamac(kutular().cihaz, "ch"); }
Kutu<CihazWeb>& GenelHiveServis::_cihazWeb() { return tutamac(kutular().cihazWeb, "chw"); }
Kutu<Kullanici>& GenelHiveServis::_kullanici() { return tutamac(kutular().kullanici, "kl"); }
Kutu<DilAyar>& GenelHiveServis::_dilAyar() { return tutamac(kutular().dilAyar, "dl"); }
Kutu<Gosterim>& GenelHiveServis::_gosterim() { return tutamac(kutular().gosterim, "gs"); }
Kutu<RaporFont>& GenelHiveServis::_raporFont() { return tutamac(kutular().raporFont, "rf"); }
TembelKutu<MesajDosya>& GenelHiveServis::_mesajDosya() { return tutamac(kutular().mesajDosya, "md"); }
TembelKutu<OgreticiResim>& GenelHiveServis::_ogreticiResim() { return tutamac(kutular().ogreticiResim, "ogr"); }

// Holds plain pointers without owning them; kapat leaves the list as it is.
std::vector<KutuBase*>& GenelHiveServis::ozelBoxlar()
{
    static std::vector<KutuBase*> v;
    return v;
}

// One box stands for all, since init publishes them in a single step. While init is still opening
// them this is false, although depo() already returns the store.
bool GenelHiveServis::isAcik() { return kutular().ayar != nullptr; }

void GenelHiveServis::setKlasor(const QString& klasor) { klasorRef() = klasor; }

// Gives only what setKlasor stored, so it is empty when the default folder is in use.
QString GenelHiveServis::klasor() { return klasorRef(); }

KutuDeposu* GenelHiveServis::depo() { return kutular().depo.get(); }

void GenelHiveServis::kapat()
{
    // Boxes go before the store they write to.
    Kutular eski = std::move(kutular());
    // From here on the accessors throw, even while the old boxes are being closed.
    kutular() = Kutular{};
    eski.ayar.reset();
    eski.log.reset();
    eski.silinen.reset();
    eski.cihaz.reset();
    eski.cihazWeb.reset();
    eski.kullanici.reset();
    eski.dilAyar.reset();
    eski.gosterim.reset();
    eski.mesaj.reset();
    eski.raporFont.reset();
    eski.mesajDosya.reset();
    eski.ogreticiResim.reset();
    eski.depo.reset();
    // The folder from setKlasor is kept, so the next init opens the same place.
    baslatildi() = false;
}
