/*
 * Defines the built-in courses from one fixed table and installs them, all together or as exam
 * packs. An id from 1 to 24 selects the table row, ad picks the name for the current language, and
 * getir wraps both in a new entity marked as built in. The packs are lists of ids that paketEkle
 * turns into courses and passes to the service one after another. Nothing is cached apart from the
 * table, so a language change shows in the next object built.
 */
#include "morvena/view/ders/ders_standart.h"

#include "arayuz/ayar/genel_ayar.h"
#include "morvena/core/dil.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"

#include <array>

namespace {

// Turkish name and, for the six localised courses, the catalogue text used elsewhere.
struct DersStandartSatir {
    const char* turkce;
    // A null pointer means the Turkish name is used in every language.
    const QString& (Dil::*yerel)() const;
};

// The position sets the id: row 0 is course 1 and row 7, Fizik, is course 8. Inserting or
// reordering rows would give existing ids another name and break the fixed numbers in the
// accessors and packs below.
const std::array<DersStandartSatir, 24>& dersStandartTablo()
{
    static const std::array<DersStandartSatir, 24> t{{
        {"Matematik", &Dil::matematikDers},
        {"Türkçe", nullptr},
        {"Din Kültürü", nullptr},
        {"Yabancı Dil", nullptr},
        {"İnkılap Tarihi", nullptr},
        {"Fen Bilimleri", nullptr},
        {"Sosyal Bilimler", nullptr},
        {"Fizik", &Dil::fizikDers},
        {"Kimya", &Dil::kimyaDers},
        {"Biyoloji", &Dil::biyolojiDers},
        {"Tarih", &Dil::tarihDers},
        {"Coğrafya", &Dil::cografyaDers},
        {"Felsefe", nullptr},
        {"Edebiyat", nullptr},
        {"Tarih-2", nullptr},
        {"Coğrafya-2", nullptr},
        {"Ek Sosyal", nullptr},
        {"Sayısal Bölüm", nullptr},
        {"Sözel Bölüm", nullptr},
        {"Genel Yetenek", nullptr},
        {"Genel Kültür", nullptr},
        {"Eğitim Bilimleri", nullptr},
        {"ÖAB", nullptr},
        {"Tıp", nullptr},
    }};
    return t;
}

}

std::shared_ptr<DersEntity> DersStandart::_sistem(const QString& ad, int64_t id)
{
    auto d = std::make_shared<DersEntity>();
    d->a = id;
    d->c = ad;
    // This is the mark that DersTuru::sistemKaydi tests, so the list offers the course as a clone
    // instead of editing it.
    d->d = 1;
    return d;
}

QString DersStandart::ad(int64_t id)
{
    // The check must come before the table access, as id - 1 is used as an unchecked index.
    if (id < 1 || id > 24)
        return {};
    const DersStandartSatir& s = dersStandartTablo()[static_cast<size_t>(id - 1)];
    // Course 8 reads "Fizik" in Turkish and the catalogue text otherwise, while course 2 has no
    // catalogue entry and stays "Türkçe".
    if (s.yerel && !GenelAyar::inst().isTurkce())
        return (Dil::inst().*s.yerel)();
    return QString::fromUtf8(s.turkce);
}

std::shared_ptr<DersEntity> DersStandart::getir(int64_t id)
{
    if (id < 1 || id > 24)
        return nullptr;
    return _sistem(ad(id), id);
}

// These accessors repeat the table's order by hand, so each number must match its row plus one.
std::shared_ptr<DersEntity> DersStandart::matematik() { return getir(1); }
std::shared_ptr<DersEntity> DersStandart::turkce() { return getir(2); }
std::shared_ptr<DersEntity> DersStandart::dinKulturu() { return getir(3); }
std::shared_ptr<DersEntity> DersStandart::yabanciDil() { return getir(4); }
std::shared_ptr<DersEntity> DersStandart::inkilapTarihi() { return getir(5); }
std::shared_ptr<DersEntity> DersStandart::fenBilgisi() { return getir(6); }
std::shared_ptr<DersEntity> DersStandart::sosyalBilimler() { return getir(7); }
std::shared_ptr<DersEntity> DersStandart::fizik() { return getir(8); }
std::shared_ptr<DersEntity> DersStandart::kimya() { return getir(9); }
std::shared_ptr<DersEntity> DersStandart::biyoloji() { return getir(10); }
std::shared_ptr<DersEntity> DersStandart::tarih() { return getir(11); }
std::shared_ptr<DersEntity> DersStandart::cografya() { return getir(12); }
std::shared_ptr<DersEntity> DersStandart::felsefe() { return getir(13); }
std::shared_ptr<DersEntity> DersStandart::edebiyat() { return getir(14); }
std::shared_ptr<DersEntity> DersStandart::tarih2() { return getir(15); }
std::shared_ptr<DersEntity> DersStandart::cografya2() { return getir(16); }
std::shared_ptr<DersEntity> DersStandart::ekSosyal() { return getir(17); }
std::shared_ptr<DersEntity> DersStandart::sayisalBolum() { return getir(18); }
std::shared_ptr<DersEntity> DersStandart::sozelBolum() { return getir(19); }
std::shared_ptr<DersEntity> DersStandart::genelYetenek() { return getir(20); }
std::shared_ptr<DersEntity> DersStandart::genelKultur() { return getir(21); }
std::shared_ptr<DersEntity> DersStandart::egitimBilimleri() { return getir(22); }
std::shared_ptr<DersEntity> DersStandart::ogretmenAlanBilgi() { return getir(23); }
std::shared_ptr<DersEntity> DersStandart::tip() { return getir(24); }

StandartDataServis::Liste<DersEntity> DersStandart::liste()
{
    StandartDataServis::Liste<DersEntity> l;
    for (int64_t id = 1; id <= 24; ++id)
        l.push_back(getir(id));
    return l;
}

// The ids are taken by value so that the coroutine owns them while suspended; a reference to the
// caller's temporary list would dangle. Pass only 1 to 24, since getir returns null for other ids.
QCoro::Task<void> DersStandart::paketEkle(std::vector<int64_t> idler)
{
    for (int64_t id : idler) {
        // A present course or a refused marker is skipped; the next installation tries again.
        auto t = StandartDataServis::dersYoksaEkle(getir(id));
        co_await t;
    }
}

QCoro::Task<void> DersStandart::standartOlustur(bool isEsitle)
{
    std::vector<int64_t> hepsi;
    for (int64_t id = 1; id <= 24; ++id)
        hepsi.push_back(id);
    auto t = paketEkle(std::move(hepsi));
    co_await t;
    // Waits until all courses are handled, so the event is raised once and not per course. With
    // isEsitle false this step is left out.
    if (isEsitle) {
        auto o = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
        co_await o;
    }
}

// The packs return paketEkle's task directly, and the order of ids is the order of installation:
// here Türkçe (2) comes first and Matematik (1) fifth. Unlike standartOlustur, they do not raise
// the data-change event themselves.
QCoro::Task<void> DersStandart::lgsDersleriniEkle() { return paketEkle({2, 5, 3, 4, 1, 6}); }
QCoro::Task<void> DersStandart::tytDersleriniEkle() { return paketEkle({2, 11, 12, 13, 3, 17, 1, 8, 9, 10}); }
// The TYT list with 14 in place of 2, and with 15 and 16 added after 11 and 12.
QCoro::Task<void> DersStandart::aytDersleriniEkle() { return paketEkle({14, 11, 15, 12, 16, 13, 3, 17, 1, 8, 9, 10}); }
QCoro::Task<void> DersStandart::ydtDersleriniEkle() { return paketEkle({4}); }
QCoro::Task<void> DersStandart::kpssGenelDersleriniEkle() { return paketEkle({20, 21}); }
QCoro::Task<void> DersStandart::kpssEgitimDersleriniEkle() { return paketEkle({22}); }
QCoro::Task<void> DersStandart::kpssOabtDersleriniEkle() { return paketEkle({23}); }
QCoro::Task<void> DersStandart::alesDersleriniEkle() { return paketEkle({18, 19}); }
QCoro::Task<void> DersStandart::tusDersleriniEkle() { return paketEkle({24}); }
// Exactly the six courses with a catalogue name, so the whole pack follows the interface language.
QCoro::Task<void> DersStandart::denemeYabanciDersleriniEkle() { return paketEkle({1, 8, 9, 10, 11, 12}); }
