/*
 * Builds the result messages of one exam, or of a list of students, from a template text. init
 * must finish before getMesajKagitlar is of use, since it loads the working set into kagitServis
 * and the result records into siniflar, both of which the message run reads. That run sorts the
 * papers by the settings, builds the lookups once, then walks the sorted list, pairing a paper
 * with its student and record and asking MesajSiralama for the rank. getMesajOgrenciler needs
 * neither the exam nor init and fills the template from the student alone.
 */
#include "morvena/view/mesaj_sablon/gonderim/mesaj_gonderim_servis.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/log_helper.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/ogrenci_sonuclari/_hesap/ogrenci_sonuclari_data_servis.h"
#include "morvenamodel/model/sinav_grup/sinav_grup_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <algorithm>
#include <exception>

// Totals 90, 90, 80 give 1, 1, 3 when student-based and 1, 1, 2 when score-based: at i = 0 the
// totals are equal and the rank stays, at i = 1 they differ and the rank becomes i + 2 = 3, or 1 +
// 1 = 2. It prepares the rank of paper i + 1, so siralama() must be read for paper i before this
// call.
void MesajSiralama::adim(const std::vector<std::shared_ptr<KagitEntity>>& kagitlar, size_t i)
{
    // The last paper has no successor to compare with; the sum is on the left because size() - 1
    // would wrap around on an empty list.
    if (i + 1 >= kagitlar.size())
        return;
    // A sum that is not a number never equals anything, so it moves the rank on.
    if (!(kagitlar[i + 1]->getToplamPuan() == kagitlar[i]->getToplamPuan()))
        _siralama = _ogrenciBazli ? int64_t(i) + 2 : _siralama + 1;
}

// Replaces a scan of both lists for each paper by hash lookups. The records are kept as raw
// pointers into siniflar, so that vector must outlive this object and must not change while it is
// in use.
MesajArama::MesajArama(const std::vector<std::shared_ptr<OgrenciEntity>>& ogrenciler,
                       const std::vector<sinav::ogrenci_sonuclari::SinifData>& siniflar)
{
    _ogrenciler.reserve(qsizetype(ogrenciler.size()));
    for (const auto& o : ogrenciler)
        if (o) {
            const QString n = QString::number(o->e);
            // The first entry wins on a duplicate number, as in the scan of getOgrenci. The key is
            // the plain decimal text, so a paper numbered "0042" does not find student 42.
            if (!_ogrenciler.contains(n))
                _ogrenciler.insert(n, o);
        }
    for (const auto& s : siniflar)
        for (const auto& o : s.ogrenciler)
            if (o.numara && !_veriler.contains(*o.numara))
                _veriler.insert(*o.numara, &o);
}

// The header only forward declares KagitServis, and make_shared needs the full type, so the
// construction has to stay here.
MesajGonderimServis::MesajGonderimServis() : kagitServis(std::make_shared<KagitServis>()) {}

MesajGonderimServis::~MesajGonderimServis() = default;

// False as long as no cevapServis is loaded, so asking before the exam load is harmless but tells
// nothing about the form.
bool MesajGonderimServis::isDenemeFormu(const KagitServis& kagitServis)
{
    return kagitServis.cevapServis && kagitServis.cevapServis->optikForm.f == 2 &&
           kagitServis.cevapServis->optikForm.g != 0;
}

QCoro::Task<void> MesajGonderimServis::init(std::shared_ptr<SinavEntity> sinav)
{
    if (!sinav)
        co_return;
    auto s = kagitServis->setSinav(std::move(sinav));
    if (!co_await s)
        co_return;
    sinav::ogrenci_sonuclari::OgrenciSonuclariDataServis veri(kagitServis);
    auto d = veri.getData();
    // The classes are copied into the member because veri, which hands out the list, ends with
    // this coroutine; a null list adds nothing.
    if (auto* liste = co_await d)
        siniflar.insert(siniflar.end(), liste->begin(), liste->end());
    // Has to follow setSinav, since the test reads the cevapServis of the loaded working set.
    if (isDenemeFormu(*kagitServis)) {
        auto p = kagitServis->denemePuanlariniHesapla();
        co_await p;
    }
}

void MesajGonderimServis::sirala(std::vector<KagitPtr>& kagitlar, const mesaj_sablon::Ayar& ayar)
{
    // The trial-exam branch below reads front(), which needs at least one paper.
    if (kagitlar.empty())
        return;
    const DilGenel& dil = DilGenel::inst();
    const QString tur = ayar.gonderimSiralamaType();
    // Each paper's value is taken once; the sort compares the same values in the same steps.
    const auto azalan = [&kagitlar](auto deger) {
        std::vector<std::pair<double, KagitPtr>> l;
        l.reserve(kagitlar.size());
        // std::move(k) is just a cast here; the pointer leaves k inside emplace_back, after
        // deger(*k) has been evaluated. The emptied slots are refilled from l after the sort.
        for (KagitPtr& k : kagitlar)
            l.emplace_back(deger(*k), std::move(k));
        // Stable, so papers with equal values keep the order in which the caller passed them.
        std::stable_sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (size_t i = 0; i < l.size(); ++i)
            kagitlar[i] = std::move(l[i].second);
    };
    if (tur == dil.net()) {
        azalan([](const KagitEntity& k) { return k.getToplamNet(); });
        return;
    }
    // The first paper alone decides whether tur names a trial-exam score. A later paper without
    // that score counts as 0, so 412.5, none, 380 is sorted as 412.5, 380, none.
    if (tur != dil.puan() && kagitlar.front()->getDenemePuanData(tur)) {
        azalan([&tur](const KagitEntity& k) {
            const DenemePuanData* p = k.getDenemePuanData(tur);
            return p ? p->puan : 0.0;
        });
        return;
    }
    azalan([](const KagitEntity& k) { return k.getToplamPuan(); });
}

const sinav::ogrenci_sonuclari::OgrenciData*
MesajGonderimServis::getOgrenciData(const std::vector<sinav::ogrenci_sonuclari::SinifData>& siniflar,
                                    const KagitEntity& kagit)
{
    for (const auto& s : siniflar)
        for (const auto& o : s.ogrenciler)
            if (o.numara && *o.numara == kagit.f)
                return &o;
    return nullptr;
}

KazanimAnalizHaritasi MesajGonderimServis::kazanimHaritasi(const sinav::ogrenci_sonuclari::OgrenciData& o)
{
    KazanimAnalizHaritasi h;
    h.reserve(o.kazanimAnalizleri.size());
    for (const auto& [ders, satirlar] : o.kazanimAnalizleri)
        h.emplace_back(ders, satirlar);
    return h;
}

bool MesajGonderimServis::isKazanimAnalizli(const QString& sablon)
{
    // Recognised as the fill recognises it: in any case, "_" or blanks alike.
    return OzelAlanSablon(sablon).isVar(OzelAlanType::kazanimAnaliz);
}

MesajGonderimServis::OgrenciPtr MesajGonderimServis::getOgrenci(const std::vector<OgrenciPtr>& ogrenciler,
                                                                const QString& numara)
{
    for (const OgrenciPtr& o : ogrenciler)
        if (o && QString::number(o->e) == numara)
            return o;
    return nullptr;
}

// A database error is logged and answered as no group, so the messages are still built, without
// the group.
std::optional<SinavGrupEntity> MesajGonderimServis::getSinavGrup(const SinavEntity& sinav)
{
    try {
        return Veritabani::inst().sinavGrup().getirFromUid(sinav.f);
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("MesajGonderimServis->getSinavGrup"));
        return std::nullopt;
    }
}

// The caller's list is held by reference and sorted in place, so it must stay alive during the
// run. Without papers or a cevapServis the answer is empty and the list keeps its order.
QCoro::Task<std::vector<MesajGonderimServis::Mesaj>> MesajGonderimServis::getMesajKagitlar(QString sablon,
                                                                                          std::vector<KagitPtr>& kagitlar)
{
    std::vector<Mesaj> mesajlar;
    if (kagitlar.empty() || !kagitServis->cevapServis)
        co_return mesajlar;
    const mesaj_sablon::Ayar ayar;
    sirala(kagitlar, ayar);
    // Kept in a local declared before yazici, which is handed a pointer to its content.
    const std::optional<SinavGrupEntity> grup =
        ayar.isSinavGrubunuGoster() ? getSinavGrup(*kagitServis->sinav) : std::nullopt;
    MesajSiralama sira(ayar.siralamaMantikType() != 0);
    const MesajArama arama(kagitServis->ogrenciler, siniflar);
    const bool kazanimli = isKazanimAnalizli(sablon);
    // Counts the whole list, including papers that are skipped below because their student is not
    // found.
    const auto katilimci = int64_t(kagitlar.size());
    OzelAlanKagitMesaj yazici(*kagitServis->cevapServis, sablon, *kagitServis->sinav, grup ? &*grup : nullptr,
                              katilimci);
    mesajlar.reserve(kagitlar.size());
    for (size_t i = 0; i < kagitlar.size(); ++i) {
        const KagitPtr& kagit = kagitlar[i];
        OgrenciPtr ogrenci = arama.ogrenci(kagit->f);
        if (!ogrenci)
            continue;
        const auto* veri = arama.ogrenciData(kagit->f);
        // Copying the analysis is worth it only if the template asks for it. The writer still gets
        // a non-null, empty map when a record exists, so null means that the paper has no record.
        const KazanimAnalizHaritasi harita = veri && kazanimli ? kazanimHaritasi(*veri) : KazanimAnalizHaritasi{};
        QString mesaj = yazici.getMesaj(*kagit, veri ? &harita : nullptr, sira.siralama());
        mesajlar.push_back(
            std::make_shared<MesajData>(ogrenci->g, ogrenci->h, kagit, std::move(mesaj), ogrenci->k, ogrenci));
        sira.adim(kagitlar, i);
    }
    co_return mesajlar;
}

QCoro::Task<std::vector<MesajGonderimServis::Mesaj>> MesajGonderimServis::getMesajOgrenciler(QString sablon,
                                                                                            std::vector<OgrenciPtr> ogrenciler)
{
    std::vector<Mesaj> mesajlar;
    mesajlar.reserve(ogrenciler.size());
    // The template is parsed once and reused for the whole list.
    const OzelAlanSablon okunan(sablon);
    for (const OgrenciPtr& o : ogrenciler) {
        if (!o)
            continue;
        // There is no paper here, so a fresh KagitEntity fills that slot of MesajData. Null
        // students are skipped, so the answer can be shorter than the input and its indexes need
        // not match.
        mesajlar.push_back(std::make_shared<MesajData>(o->g, o->h, std::make_shared<KagitEntity>(),
                                                       OzelAlan::getMesajOgrenci(okunan, *o), o->k, o));
    }
    co_return mesajlar;
}
