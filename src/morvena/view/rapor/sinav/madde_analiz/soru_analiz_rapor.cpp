/*
 * Turns an exam's item counts into one table and one chart per course and class, and finds the
 * papers behind a tapped table cell. Building runs from setIcerik to _icerik, which loads the
 * learning outcomes once, awaits the counts and hands the same course list to getTablolar and
 * getGrafikler. A table's tap handler keeps the address of its class record in that list, so
 * tables and counts have to be replaced together. A tap does not reuse the counts: it goes through
 * the papers again and judges the one question against the key. The free functions at the top hold
 * no report state and take what they need as arguments.
 */
#include "morvena/view/rapor/sinav/madde_analiz/soru_analiz_rapor.h"
#include "morvena/view/rapor/sinav/madde_analiz/madde_analiz_ayarlari.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_liste_controller_argument.h"
#include "morvena/view/kazanim/sinav/kazanim_servis.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/_helper/rapor_hucre_helper.h"
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_grafik.h"

#include <functional>
#include <unordered_map>

namespace sinav::madde_analiz {

// Goes through the papers in list order and yields one entry per matching result record, even
// where no answer or key set is found, so callers must test yanit and kume. Without a cevapServis
// the list is empty.
std::vector<MaddeAnalizKagitYanit> maddeAnalizKagitYanitlari(const KagitServis& ks, int64_t dersId, int64_t soruNo,
                                                             const std::optional<QString>& sinif, int64_t kitapcik)
{
    std::vector<MaddeAnalizKagitYanit> l;
    if (!ks.cevapServis)
        return l;
    const CevapServis& cevap = *ks.cevapServis;
    const OptikFormAlanEntity* alan = cevap.optikForm.getAlanFromDersUid(dersId);
    // Both maps cache key sets by booklet, so papers that share a booklet cost one lookup.
    // Pointers to sets inside them stay valid while more booklets are added, because std::map does
    // not move its nodes.
    std::map<int64_t, CevapAnahtariKumeListe> kendi;
    std::map<int64_t, CevapAnahtariKumeListe> referans;
    auto ilkKume = [](const CevapAnahtariKumeListe& liste, int64_t no) -> const CevapAnahtariKume* {
        for (const CevapAnahtariKume& k : liste.liste)
            if (k.soruNo == no)
                return &k;
        return nullptr;
    };
    for (const KagitPtr& kagit : ks.kagitlar) {
        // -1 accepts papers of any booklet; another value must equal the paper's own.
        if (!kagit || (kitapcik != -1 && kagit->g != kitapcik))
            continue;
        for (const SonucEntity& sonuc : kagit->sonuclar) {
            // An empty sinif switches the class filter off, which is how an ungrouped table
            // reaches the papers of the whole course.
            if (sonuc.e != dersId || (sinif && kagit->e != sinif))
                continue;
            auto it = kendi.find(kagit->g);
            if (it == kendi.end())
                it = kendi.emplace(kagit->g, CevapServis::getAnahtarKumeListe(cevap.getCevapAnahtari(dersId, kagit->g)))
                         .first;
            MaddeAnalizKagitYanit y;
            y.kagit = kagit;
            y.isSayisal = alan && alan->s == 1;
            // Counted in code points, so an option character outside the basic plane still counts
            // as one, where QString::size would give two.
            y.secenekSayisi = alan ? alan->h.toUcs4().size() : -1;
            const CevapAnahtariKume* kume = ilkKume(it->second, soruNo);
            int64_t no = soruNo;
            const CevapAnahtariEntity* p = kume ? kume->birincilAnahtar.get() : nullptr;
            // With both fields at least 1, soruNo is taken as a reference number and the booklet's
            // own question is looked up. If question 3 is asked for and the set found has soruNo
            // 7, both the key set and the answer are taken from 7. Otherwise soruNo is used
            // directly.
            if (p && p->e >= 1 && p->g >= 1) {
                // The booklet numbers its questions apart: find its question standing for this one.
                auto r = referans.find(kagit->g);
                if (r == referans.end())
                    r = referans
                            .emplace(kagit->g, CevapServis::getAnahtarKumeListe(
                                                   cevap.getCevapAnahtariEntityFromReferansNo(soruNo, dersId, kagit->g)))
                            .first;
                // Nothing of this booklet refers to the question: the paper does not match.
                if (r->second.liste.empty()) {
                    // The entry goes out with neither answer nor key set, so hucreKagitlari
                    // matches it to no column.
                    l.push_back(std::move(y));
                    continue;
                }
                // When several sets refer to the question, the first one decides.
                kume = &r->second.liste.front();
                no = kume->soruNo;
            }
            // Copied, because the cached lists end with this function while the entries live on.
            if (kume)
                y.kume = *kume;
            y.yanit = sonuc.getYanitFromSoruNo(int(no));
            l.push_back(std::move(y));
        }
    }
    return l;
}

// The read-only paper list of a cell, opened by its name.
const QString maddeAnalizKagitListeOzelRota = QStringLiteral("KagitListeOzelEkran");

// Expects no null pointers, since each one is dereferenced; maddeAnalizKagitYanitlari already
// leaves null papers out. An empty list gives the warning and opens no screen.
void maddeAnalizKagitlariGoster(const KagitServis& ks, const std::vector<KagitPtr>& kagitlar)
{
    if (kagitlar.empty()) {
        ServisBildirim::uyari(DilGenel::inst().itemBulunmuyor(Dil::inst().kagit()));
        return;
    }
    // The screen receives copies of the papers, moved into its argument, and does not share this
    // vector.
    std::vector<KagitEntity> l;
    l.reserve(kagitlar.size());
    for (const KagitPtr& k : kagitlar)
        l.push_back(*k);
    Navigasyon::instance().push(maddeAnalizKagitListeOzelRota, KagitListeControllerArgument{ks.sinav, std::move(l)});
}

GrupData maddeAnalizGrafik(const RaporBase& rapor, QString baslik, const SinifData& s, std::optional<double> max,
                           bool isOranli)
{
    const int tur = rapor.dataType();
    auto yuvarla = [&rapor](double v) { return RaporHucreHelper::yuvarlak(rapor, v); };
    QStringList etiketler;
    const int n = int(s.cevaplar.size());
    // Labels go by position, not by question number, and the others stay as empty strings so that
    // labels and values keep the same length. Ten questions numbered 1 to 10 in order get labels
    // at 1, 4, 8 and 10.
    for (int i = 0; i < n; ++i)
        etiketler << (i == 0 || i == n - 1 || (i + 1) % 4 == 0 ? QString::number(s.cevaplar[size_t(i)].soruNo)
                                                                : QString());
    GrupData grup(std::move(baslik), rapor.grafikType(), rapor.dokumanTemaType() == 0, 0,
                  {etiketler, max, std::nullopt});
    SinavRaporGrafik::DogruYanlisBos dyb;
    for (const CevapData& c : s.cevaplar) {
        if (tur == 0)
            dyb.ekle(yuvarla(c.dogru), yuvarla(c.yanlis), yuvarla(c.bos));
        else if (tur == 1)
            dyb.ekle(yuvarla(c.dogruYuzde), yuvarla(c.yanlisYuzde), yuvarla(c.bosYuzde));
        else if (isOranli)
            dyb.ekle(yuvarla(c.dogruOran), yuvarla(c.yanlisOran), yuvarla(c.bosOran));
    }
    grup.seriler << dyb.dogru << dyb.yanlis << dyb.bos;
    return grup;
}

SoruAnalizRapor::SoruAnalizRapor(std::shared_ptr<KagitServis> servis)
    : kagitServis(servis), kazanimServis(std::make_shared<KazanimServis>()), analizServis(servis)
{
    // A new report always starts with every booklet.
    setKitapcikTuru(-1);
}

QString SoruAnalizRapor::raporAd() const { return Dil::inst().soruAnaliz(); }

QString SoruAnalizRapor::getRaporlananAd() const
{
    return kagitServis && kagitServis->sinav ? kagitServis->sinav->c : QString();
}

AyarWidgetListe SoruAnalizRapor::getDataAyarlari(bool isDegisinceYenile)
{
    return ortakDataAyarlari(*this, kagitServis, isDegisinceYenile, true);
}

QCoro::Task<void> SoruAnalizRapor::setIcerik()
{
    return _siraylaOlustur([this] { return _icerik(); });
}

// The loaded flag is set after the await, so a load that throws is tried again on the next build.
// Exam and key services are used here without a null check, so kagitServis must be set before the
// content is built.
QCoro::Task<void> SoruAnalizRapor::_icerik()
{
    if (!isKazanimYuklendi) {
        auto t = kazanimServis->setSinav(kagitServis->sinav, kagitServis->cevapServis);
        co_await t;
        isKazanimYuklendi = true;
    }
    auto g = analizServis.getData(isArtan(), gruplandirmaType() == 1, kitapcikTuru(), siralamaTuru());
    // This is a pointer to the list, not a copy. getTablo stores addresses of class records in it,
    // so passing a temporary copy on would leave the tap handlers dangling.
    const std::vector<DersData>* dersler = co_await g;
    tablolar.ata(getTablolar(*dersler));
    grafikler.ata(getGrafikler(*dersler));
}

double SoruAnalizRapor::deger(double v, int basamak) const { return RaporHucreHelper::deger(*this, v, basamak); }

std::vector<TabloData> SoruAnalizRapor::getTablolar(const std::vector<DersData>& dersler)
{
    // Worked out once before the first table, so that the tables agree on whether they have an
    // outcome column. getTablo reads this field and relies on this step having run for the current
    // data.
    _isKazanimVar = false;
    if (kagitServis && kagitServis->sinav)
        for (const auto& b : kazanimServis->sinavKazanimListe)
            if (b && b->c == kagitServis->sinav->a)
                _isKazanimVar = true;
    std::vector<TabloData> l;
    for (const DersData& d : dersler)
        for (const SinifData& s : d.siniflar)
            l.push_back(getTablo(s, d));
    return l;
}

TabloData SoruAnalizRapor::getTablo(const SinifData& sinif, const DersData& ders)
{
    const Dil& dil = Dil::inst();
    TabloData t;
    t.baslikEkle(dil.ders(), ders.ad);
    t.baslikEkle(dil.sinif(), sinif.ad);
    const bool kazanimVar = _isKazanimVar;
    QStringList baslik{dil.soru()};
    if (kazanimVar)
        baslik << dil.kazanim();
    baslik << dil.dogru() << dil.yanlis() << dil.bos();
    // One alignment per heading, so four or five entries depending on the outcome column.
    t.hizalamalar = QList<HizalamaType>(baslik.size(), HizalamaType::orta);
    t.satirlar.append(baslik);
    const int tur = dataType();
    // Counts show no decimals; the user's decimals setting is left as it is.
    const int d = tur == 0 ? 0 : ondalikliSayiBasamakAded();
    const bool isYuzde = tur == 1 && isYuzdeGoster();
    std::unordered_map<int64_t, QString> kazanimAd;
    if (kazanimVar) {
        // Indexes the outcomes by id, so that each link below is resolved without another pass
        // over the list.
        std::unordered_map<int64_t, const KazanimEntity*> kazanimlar;
        for (const auto& k : kazanimServis->kazanimListe)
            if (k)
                kazanimlar.emplace(k->a, k.get());
        // The first link of a question wins. If its outcome is not in the list, an empty name is
        // stored, and that also keeps later links of the same question out.
        for (const auto& b : kazanimServis->sinavKazanimListe)
            if (b && b->d == ders.id && !kazanimAd.count(b->f)) {
                const auto k = kazanimlar.find(b->e);
                kazanimAd.emplace(b->f, k == kazanimlar.end() ? QString() : k->second->c);
            }
    }
    for (const CevapData& c : sinif.cevaplar) {
        double v[3] = {0, 0, 0};
        if (tur == 0)
            v[0] = c.dogru, v[1] = c.yanlis, v[2] = c.bos;
        else if (tur == 1)
            v[0] = c.dogruYuzde, v[1] = c.yanlisYuzde, v[2] = c.bosYuzde;
        else if (tur == 2)
            v[0] = c.dogruOran, v[1] = c.yanlisOran, v[2] = c.bosOran;
        QStringList satir{SayiExtension::toStringDil(c.soruNo)};
        if (kazanimVar) {
            const auto k = kazanimAd.find(c.soruNo);
            satir << (k == kazanimAd.end() ? QString() : k->second);
        }
        for (double x : v)
            satir << StringExtension::toYuzdeDil(SayiExtension::toStringDilFix(deger(x, d), d), isYuzde);
        t.satirlar.append(satir);
    }
    const int64_t dersId = ders.id;
    // The class record lives in the data service until its next pass, as the tables do.
    const SinifData* s = &sinif;
    // The column passed on counts from correct as 0. With an outcome column the figures sit one
    // further right, so 1, 2 and 3 become 0, 1 and 2, and the outcome's own 0 becomes -1, which
    // matches no paper.
    t.onHucreTiklandi = [this, dersId, kazanimVar, s](int sutun, int satir) -> QCoro::Task<void> {
        return hucreninOgrencileriniGoster(dersId, kazanimVar ? sutun - 1 : sutun, satir, *s);
    };
    setTabloOrtalamalar(t, sinif);
    return t;
}

// Adds a heading row and the rows for count, average and percentage, each with four cells to fit
// the four alignments; the outcome column has no counterpart here. Counts are written without
// decimals whatever the data type, while averages and percentages follow d and so lose their
// decimals too when the body shows counts.
void SoruAnalizRapor::setTabloOrtalamalar(TabloData& t, const SinifData& s) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    // The decimals of the body: none while it shows counts.
    const int d = dataType() == 0 ? 0 : ondalikliSayiBasamakAded();
    t.ozetHizalamalar = {HizalamaType::orta, HizalamaType::sag, HizalamaType::sag, HizalamaType::sag};
    t.ozetSatirlar.append(QStringList{s.ad.value_or(QString()), dil.dogru(), dil.yanlis(), dil.bos()});
    auto sayi = [this](double v) { return SayiExtension::toStringDilFix(deger(v, 0), 0); };
    auto ondalik = [this, d](double v) { return SayiExtension::toStringDilFix(deger(v, d), d); };
    auto yuzde = [this, d](double v) { return SayiExtension::toStringYuzdeDilFix(deger(v, d), d, isYuzdeGoster()); };
    t.ozetSatirlar.append(QStringList{g.adet(), sayi(s.dogru), sayi(s.yanlis), sayi(s.bos)});
    t.ozetSatirlar.append(
        QStringList{g.ortalama(), ondalik(s.dogruOrtalama), ondalik(s.yanlisOrtalama), ondalik(s.bosOrtalama)});
    t.ozetSatirlar.append(QStringList{g.yuzde(), yuzde(s.dogruYuzde), yuzde(s.yanlisYuzde), yuzde(s.bosYuzde)});
}

std::vector<GrupData> SoruAnalizRapor::getGrafikler(const std::vector<DersData>& dersler) const
{
    std::vector<GrupData> l;
    const int tur = dataType();
    for (const DersData& ders : dersler) {
        for (const SinifData& s : ders.siniflar) {
            // The top of the value axis follows the data type: answers per question for counts,
            // 100 for percentages, 1 for shares. For another type it stays unset.
            std::optional<double> max;
            if (tur == 0)
                max = s.soruBasinaYanit;
            else if (tur == 1)
                max = 100.0;
            else if (tur == 2)
                max = 1.0;
            const QString baslik = ders.ad.value_or(QString()) + QLatin1Char(' ') + s.ad.value_or(QString());
            l.push_back(maddeAnalizGrafik(*this, baslik, s, max, true));
        }
    }
    return l;
}

// Judges the question again for each paper, using the class name and the current booklet setting
// as filters. The row is an index into cevaplar, not a question number, so it stays right when the
// questions are sorted by score.
std::vector<KagitPtr> SoruAnalizRapor::hucreKagitlari(int64_t dersId, int sutun, int satir,
                                                      const SinifData& sinif) const
{
    std::vector<KagitPtr> l;
    // The negative test on satir must come before the cast, since a negative int would turn into a
    // huge size_t.
    if (sutun < 0 || sutun > 2 || satir < 0 || size_t(satir) >= sinif.cevaplar.size())
        return l;
    const int64_t soruNo = sinif.cevaplar[size_t(satir)].soruNo;
    for (const MaddeAnalizKagitYanit& y :
         maddeAnalizKagitYanitlari(*kagitServis, dersId, soruNo, sinif.ad, kitapcikTuru())) {
        bool eslesti = false;
        // Blank is tested before the key, so a blank answer belongs to column 2 even when the
        // question has no key set. A missing answer record does not count as blank here; it goes
        // to the key's judgement if there is a set, and otherwise matches nothing.
        if (y.yanit && y.yanit->isBosBirakildi()) {
            eslesti = sutun == 2;
        } else if (y.kume) {
            const bool dogru = CevapAnahtariEntity::degerlendir(y.yanit, y.kume->girdiler(), y.isSayisal).isDogru;
            eslesti = dogru ? sutun == 0 : sutun == 1;
        }
        if (eslesti)
            l.push_back(y.kagit);
    }
    return l;
}

// There is no suspension point, and a QCoro task starts running at once, so the work on the sinif
// reference is finished before the caller gets the task back.
QCoro::Task<void> SoruAnalizRapor::hucreninOgrencileriniGoster(int64_t dersId, int sutun, int satir,
                                                               const SinifData& sinif)
{
    maddeAnalizKagitlariGoster(*kagitServis, hucreKagitlari(dersId, sutun, satir, sinif));
    co_return;
}

}
