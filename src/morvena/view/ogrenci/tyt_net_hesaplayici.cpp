/*
 * Loads students, exams, forms, subjects and net records, assigns the papers of the matching exams
 * to their students, and turns them into subject sums on the net records. hesapla drives it: it
 * fills the public vectors, has indeksle build lookup maps over them, then passes each student's
 * chosen papers to _setNetler. The maps hold positions in ogrenciler and tytNetler, and kagitlar
 * is ordered like ogrenciler, so those vectors must not be reordered or resized after indeksle.
 */
#include "morvena/view/ogrenci/tyt_net_hesaplayici.h"

#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/model/tyt_net/tyt_net_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <algorithm>
#include <array>
#include <exception>

namespace {
constexpr int64_t tytNetTytFormu = 2;

// The pointer to member lets one loop in _setNetler write a different field for each group; unused
// name slots are null.
struct TytNetGrup {
    double TytNetEntity::*sutun;
    std::array<const char*, 4> dersler;
};

const std::array<TytNetGrup, 4>& tytNetGruplari()
{
    // Names are matched whole against the keys of _dersIndeksi, so a subject stored under another
    // spelling is not found and adds nothing to its group.
    static const std::array<TytNetGrup, 4> g{{
        {&TytNetEntity::e, {"Türkçe", nullptr, nullptr, nullptr}},
        {&TytNetEntity::g, {"Tarih", "Coğrafya", "Felsefe", "Din Kültürü"}},
        {&TytNetEntity::f, {"Matematik", nullptr, nullptr, nullptr}},
        {&TytNetEntity::h, {"Fizik", "Kimya", "Biyoloji", nullptr}},
    }};
    return g;
}
}

void TytNetHesaplayici::indeksle()
{
    // The maps are emptied first because a second run of hesapla reloads the vectors, and old
    // positions could then point at the wrong rows.
    _numaraIndeksi.clear();
    for (size_t i = 0; i < ogrenciler.size(); ++i)
        _numaraIndeksi[QString::number(ogrenciler[i].e)].push_back(i);
    _dersIndeksi.clear();
    for (const auto& d : dersler)
        if (d)
            _dersIndeksi.try_emplace(d->c, d->a);
    _netIndeksi.clear();
    for (size_t i = 0; i < tytNetler.size(); ++i)
        _netIndeksi.try_emplace(tytNetler[i].c, i);
}

const OgrenciEntity* TytNetHesaplayici::_getOgrenciEntity(const QString& numara, int64_t okulId) const
{
    // Keys are digits without padding: a paper marked "0123" does not find student 123, whose key
    // is "123".
    const auto it = _numaraIndeksi.find(numara);
    if (it == _numaraIndeksi.end())
        return nullptr;
    for (size_t i : it->second)
        if (ogrenciler[i].c == okulId)
            return &ogrenciler[i];
    return nullptr;
}

std::optional<int64_t> TytNetHesaplayici::_getDersUid(const QString& ad) const
{
    const auto it = _dersIndeksi.find(ad);
    if (it == _dersIndeksi.end())
        return std::nullopt;
    return it->second;
}

void TytNetHesaplayici::_setNetler(const OgrenciEntity& ogrenci, const std::vector<const KagitEntity*>& liste)
{
    // Without a net record there is nowhere to write, and an empty list would mean dividing by
    // zero below.
    const auto net = _netIndeksi.find(ogrenci.a);
    if (net == _netIndeksi.end() || liste.empty())
        return;
    TytNetEntity& kayit = tytNetler[net->second];
    for (const TytNetGrup& g : tytNetGruplari()) {
        double toplam = 0;
        for (const char* ad : g.dersler) {
            if (!ad)
                continue;
            const std::optional<int64_t> ders = _getDersUid(QString::fromUtf8(ad));
            if (!ders)
                continue;
            for (const KagitEntity* k : liste) {
                const auto s = std::find_if(k->sonuclar.begin(), k->sonuclar.end(),
                                            [&](const SonucEntity& x) { return x.e == *ders; });
                if (s != k->sonuclar.end())
                    toplam += s->l;
            }
        }
        // A paper lacking a subject still counts in the divisor: Türkçe nets of 30 and 20 give 25,
        // but 30 and a missing result give 15. One paper alone stores its plain sum, such as 5 + 4
        // + 3 = 12 for the three sciences.
        kayit.*(g.sutun) = toplam / double(liste.size());
    }
}

QCoro::Task<bool> TytNetHesaplayici::hesapla(TytNetHesaplamaType tur)
{
    try {
        Veritabani& vt = Veritabani::inst();
        tytNetler = vt.tytNet().listele(false);
        ogrenciler = vt.ogrenci().listele(false);
        sinavlar = vt.sinav().listele(false);
        auto ft = StandartDataServis::tumFormlar();
        formlar = co_await ft;
        auto dt = StandartDataServis::tumDersler();
        dersler = co_await dt;
        // One empty list per student, which also drops the papers of an earlier run.
        kagitlar.assign(ogrenciler.size(), {});
        if (ogrenciler.empty()) {
            ServisBildirim::uyari(QStringLiteral("Öğrenci bulunmuyor"));
            co_return false;
        }
        indeksle();
        std::unordered_map<int64_t, const OptikFormEntity*> formIndeksi;
        for (const auto& f : formlar)
            if (f)
                formIndeksi.try_emplace(f->a, f.get());
        for (const SinavEntity& sinav : sinavlar) {
            const auto f = formIndeksi.find(sinav.e);
            if (f == formIndeksi.end() || f->second->g != tytNetTytFormu)
                continue;
            for (KagitEntity& k : vt.kagit().listeleFromSinav(sinav.a)) {
                // The pointer leads into ogrenciler, so subtracting data() gives the student's
                // place: the third student yields 2. A paper that matches no student of the exam's
                // school is left out.
                const OgrenciEntity* o = _getOgrenciEntity(k.f, sinav.d);
                if (o)
                    kagitlar[size_t(o - ogrenciler.data())].push_back(std::move(k));
            }
        }
        for (size_t i = 0; i < ogrenciler.size(); ++i) {
            if (kagitlar[i].empty())
                continue;
            std::vector<const KagitEntity*> liste;
            for (const KagitEntity& k : kagitlar[i])
                liste.push_back(&k);
            if (tur != TytNetHesaplamaType::ortalama) {
                // Stable: among equal totals the lowest is the earliest paper, the highest the latest.
                std::stable_sort(liste.begin(), liste.end(), [](const KagitEntity* x, const KagitEntity* y) {
                    return x->getToplamNet() < y->getToplamNet();
                });
                // Only one paper remains, so _setNetler divides by one. Totals of 40, 55 and 60
                // leave the 40 for enDusuk and the 60 for enYuksek.
                liste = {tur == TytNetHesaplamaType::enDusuk ? liste.front() : liste.back()};
            }
            _setNetler(ogrenciler[i], liste);
        }
        // A false return is turned into an exception so that it ends in the same log entry, notice
        // and false result as a thrown error.
        if (!vt.tytNet().guncelleToplu(tytNetler))
            throw std::runtime_error("TYT nets were not stored");
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("TytNetHesaplayici->hesapla"));
        ServisBildirim::hata(QString::fromUtf8(e.what()));
        co_return false;
    }
    Bildirim::olumlu(QStringLiteral("İşlem tamamlandı"));
    co_return true;
}
