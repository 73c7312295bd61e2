/*
 * Groups the students who have no paper by class and hands the ticked ones back to the caller.
 * yuklendi takes the working set from the argument; sinifDatalariniOlustur builds and sorts the
 * classes, then signals that they are ready to draw. Ticks are written straight into the student
 * records, and onTamam collects them from there.
 */
#include "morvena/view/kagit/ogrenci_secim_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/siralama_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "morvena/core/dil.h"

#include <algorithm>
#include <unordered_set>

namespace kagit {

void OgrenciSecimController::yuklendi()
{
    const auto* arg = argumentAs<OgrenciSecimControllerArgument>();
    if (!arg || !arg->kagitServis) {
        // Raised as an error record rather than thrown: nothing above a screen step catches.
        ServisBildirim::log(QString::fromUtf8(argumanHatasi), QStringLiteral("OgrenciSecimController->yuklendi"));
        Navigasyon::instance().pop();
        return;
    }
    // The set is shared with the caller, so a tick made here also shows on its student records.
    kagitServis = arg->kagitServis;
    sinifDatalariniOlustur();
}

// Finds the class by name and adds it to siniflar when there is none. The reference outlives yeni
// because the list holds the same object.
SinifData& OgrenciSecimController::getSinif(const QString& sinifAd)
{
    for (const SinifDataPtr& s : siniflar.liste())
        if (s->sinifAd == sinifAd)
            return *s;
    auto yeni = std::make_shared<SinifData>();
    yeni->sinifAd = sinifAd;
    siniflar.ekle(yeni);
    return *yeni;
}

void OgrenciSecimController::sinifDatalariniOlustur()
{
    siniflar.temizle();
    // A paper hides a student only when its number text is exactly the student's number: "007"
    // does not hide 7.
    std::unordered_set<QString> numaralar;
    for (const KagitPtr& k : kagitServis->kagitlar)
        numaralar.insert(k->f);
    // Students without a class share one row under this word.
    const QString sinifsiz = Dil::inst().sinif();
    for (const OgrenciPtr& o : kagitServis->ogrenciler) {
        if (numaralar.count(QString::number(o->e)))
            continue;
        SinifData& sinif = getSinif(o->f ? *o->f : sinifsiz);
        o->isSecildi = false;
        sinif.ogrenciler.push_back(o);
    }
    // The copy holds the same class objects, so sorting the students through it sorts them for
    // siniflar too.
    std::vector<SinifDataPtr> sirali = siniflar.liste();
    std::stable_sort(sirali.begin(), sirali.end(), [](const SinifDataPtr& x, const SinifDataPtr& y) {
        return SiralamaHelper::compareTo(x->sinifAd, y->sinifAd) < 0;
    });
    for (const SinifDataPtr& s : sirali)
        std::stable_sort(s->ogrenciler.begin(), s->ogrenciler.end(),
                         [](const OgrenciPtr& x, const OgrenciPtr& y) { return x->e < y->e; });
    siniflar.ata(std::move(sirali));
    emit siniflarOlusturuldu(true);
}

void OgrenciSecimController::sinifSec(const SinifDataPtr& sinif, bool deger)
{
    sinif->secili = deger;
    for (const OgrenciPtr& o : sinif->ogrenciler)
        o->isSecildi = deger;
}

void OgrenciSecimController::ogrenciSec(const OgrenciPtr& ogrenci, bool deger) { ogrenci->isSecildi = deger; }

// Reads the students' own flags and not the class tick: a class ticked and then partly unticked
// gives just the students still ticked.
std::vector<OgrenciPtr> OgrenciSecimController::seciliOgrenciler() const
{
    std::vector<OgrenciPtr> l;
    for (const SinifDataPtr& s : siniflar.liste())
        for (const OgrenciPtr& o : s->ogrenciler)
            if (o->isSecildi)
                l.push_back(o);
    return l;
}

void OgrenciSecimController::onTamam()
{
    std::vector<OgrenciPtr> l = seciliOgrenciler();
    if (l.empty()) {
        ServisBildirim::uyari(DilGenel::inst().itemSecmediniz(DilGenel::inst().ogrenci()));
        return;
    }
    Navigasyon::instance().pop(std::move(l));
}

}
