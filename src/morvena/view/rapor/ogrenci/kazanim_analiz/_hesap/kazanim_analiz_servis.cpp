/*
 * Gathers a student's answers by course and learning outcome. `getData` goes through the exams,
 * unpacks a copy of the paper, follows the exam's links from question to outcome and adds each
 * verdict to a row found or created on the way. Totals follow through `hesapla`, and then courses
 * and their rows are sorted by the same key and direction. The result stays in `dersler`, which
 * the next call clears, so calls must not overlap and the returned pointer shows the latest run.
 */
#include "morvena/view/rapor/ogrenci/kazanim_analiz/_hesap/kazanim_analiz_servis.h"

#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/log_helper.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/rapor/_helper/karsilastirma_servis.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/sinav_kazanim/sinav_kazanim_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <algorithm>

namespace ogrenci::kazanim_analiz {

namespace {

// The factor 100.0 makes the division a floating one: 3 of 4 gives 75.0. A total of 0 gives 0
// instead of dividing by zero.
double kazanimAnalizYuzde(int deger, int toplam) { return toplam == 0 ? 0.0 : 100.0 * deger / toplam; }

}

double KazanimData::dogruYuzde() const { return kazanimAnalizYuzde(dogru, dogru + yanlis + bos); }

// The three shares read the stored totals, not the rows, so `hesapla` must have run after the last
// change to the rows.
double DersData::dogruYuzde() const { return kazanimlar.empty() ? 0.0 : kazanimAnalizYuzde(dogru, dogru + yanlis + bos); }
double DersData::yanlisYuzde() const { return kazanimlar.empty() ? 0.0 : kazanimAnalizYuzde(yanlis, dogru + yanlis + bos); }
double DersData::bosYuzde() const { return kazanimlar.empty() ? 0.0 : kazanimAnalizYuzde(bos, dogru + yanlis + bos); }

void DersData::hesapla()
{
    // Starting from zero lets the method run again without counting rows twice.
    dogru = yanlis = bos = 0;
    for (const KazanimData& k : kazanimlar) {
        dogru += k.dogru;
        yanlis += k.yanlis;
        bos += k.bos;
    }
}

void DersData::siralama(bool isArtan, const QString& siralamaTuru)
{
    if (siralamaTuru == QLatin1String("1"))
        ListeExtension::sirala(
            kazanimlar, [](const KazanimData& a, const KazanimData& b) { return a.kazanimAd.compare(b.kazanimAd); }, isArtan);
    else if (siralamaTuru == QLatin1String("3"))
        ListeExtension::sirala(
            kazanimlar,
            [](const KazanimData& a, const KazanimData& b) {
                // Two comparisons instead of a subtraction: the difference between 50.2 and 50.7
                // would become 0 as an int and the rows would look equal.
                return a.dogruYuzde() < b.dogruYuzde() ? -1 : (b.dogruYuzde() < a.dogruYuzde() ? 1 : 0);
            },
            isArtan);
}

KazanimAnalizServis::KazanimAnalizServis(std::shared_ptr<const KarsilastirmaServis> servis)
    : karsilastirmaServis(std::move(servis)), _cevapServis(std::make_unique<CevapServis>())
{
}

KazanimAnalizServis::~KazanimAnalizServis() = default;

// Finds the course or adds it, with no name when the comparison service does not know it. The
// reference points into `dersler`, and a later call that adds a course may move the elements, so
// it must not be kept across calls.
DersData& KazanimAnalizServis::_getDers(int64_t dersUid)
{
    for (DersData& d : dersler)
        if (d.dersUid == dersUid)
            return d;
    DersData d;
    d.dersUid = dersUid;
    if (karsilastirmaServis)
        if (const DersPtr ders = karsilastirmaServis->getDersEntity(dersUid))
            d.dersAd = ders->c;
    dersler.push_back(std::move(d));
    return dersler.back();
}

QCoro::Task<std::vector<DersData>*> KazanimAnalizServis::getData(bool isArtan, QString siralamaTuru)
{
    // Cleared before the early return, so a run without exams answers an empty list and not the
    // previous result.
    dersler.clear();
    if (!karsilastirmaServis || karsilastirmaServis->sinavBilgileri.empty())
        co_return &dersler;
    // The service is read, never changed: the entries are copied before the first wait.
    const std::vector<SinavBilgi> bilgiler = karsilastirmaServis->sinavBilgileri;
    Veritabani& vt = Veritabani::inst();
    const std::vector<KazanimEntity> kazanimlar = vt.kazanim().listele();
    for (const SinavBilgi& bilgi : bilgiler) {
        // Just the first paper of an exam is counted; an exam without one adds nothing.
        if (!bilgi.sinav || bilgi.kagitlar.empty() || !bilgi.kagitlar.front())
            continue;
        // The quiet load only answers false; an exam whose key cannot be loaded is skipped, never
        // unpacked against another exam's form.
        auto yukle = _cevapServis->setSinav(bilgi.sinav, true);
        if (!co_await yukle) {
            LogHelper::ekleStatik(QStringLiteral("exam %1: answer key not loaded").arg(bilgi.sinav->a),
                                  QStringLiteral("KazanimAnalizServis->getData"));
            continue;
        }
        KagitEntity kagit = *bilgi.kagitlar.front();
        _cevapServis->optikForm.setKagitYanitlari(kagit, *bilgi.sinav);
        for (const SinavKazanimEntity& bag : vt.sinavKazanim().listeleFromSinav(bilgi.sinav->a)) {
            const auto sonuc = std::find_if(kagit.sonuclar.begin(), kagit.sonuclar.end(),
                                            [&](const SonucEntity& s) { return s.e == bag.d; });
            // Tested before `_getDers`, so a link to a course without a result on this paper does
            // not create that course.
            if (sonuc == kagit.sonuclar.end())
                continue;
            DersData& ders = _getDers(bag.d);
            auto satir = std::find_if(ders.kazanimlar.begin(), ders.kazanimlar.end(),
                                      [&](const KazanimData& k) { return k.kazanimUid == bag.e; });
            if (satir == ders.kazanimlar.end()) {
                const auto kayit = std::find_if(kazanimlar.begin(), kazanimlar.end(),
                                                [&](const KazanimEntity& k) { return k.a == bag.e; });
                if (kayit == kazanimlar.end())
                    continue;
                KazanimData yeni;
                yeni.kazanimAd = kayit->c;
                yeni.kazanimUid = kayit->a;
                ders.kazanimlar.push_back(std::move(yeni));
                // `push_back` may move the rows and leave the old iterator invalid, so it is taken
                // again from the end.
                satir = ders.kazanimlar.end() - 1;
            }
            // Any other verdict is left out of all three counts and so out of the percentages too.
            switch (_cevapServis->soruyuDegerlendir(sonuc->e, kagit, bag.f)) {
            case SoruYanitDurumType::dogru: ++satir->dogru; break;
            case SoruYanitDurumType::yanlis: ++satir->yanlis; break;
            case SoruYanitDurumType::bos: ++satir->bos; break;
            default: break;
            }
        }
    }
    // Totals come before the sort, because sorting courses by key "3" reads them.
    for (DersData& d : dersler)
        d.hesapla();
    if (siralamaTuru == QLatin1String("1"))
        ListeExtension::sirala(
            dersler,
            [](const DersData& a, const DersData& b) {
                // A course without a name is compared as an empty text.
                return a.dersAd.value_or(QString()).compare(b.dersAd.value_or(QString()));
            },
            isArtan);
    else if (siralamaTuru == QLatin1String("3"))
        ListeExtension::sirala(
            dersler,
            [](const DersData& a, const DersData& b) {
                return a.dogruYuzde() < b.dogruYuzde() ? -1 : (b.dogruYuzde() < a.dogruYuzde() ? 1 : 0);
            },
            isArtan);
    for (DersData& d : dersler)
        d.siralama(isArtan, siralamaTuru);
    co_return &dersler;
}

}
