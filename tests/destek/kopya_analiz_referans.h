#pragma once

#include "arayuz/io/helper/extension.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/kopya/hesap/kopya_analiz_data_servis.h"
#include "morvenamodel/model/kagit/kagit_entity.h"

#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

// The copy detection walked the plain way: every ordered pair of inputs, each compared by
// linear searches, kept pairs found by scanning the group. Shared by the tests and the benchmark
// as the reference the fast service must match.
namespace kopya_referans {

namespace kp = sinav::kopya;

inline kp::KopyaData kiyasla(const kp::KopyaGirdi& a, const kp::KopyaGirdi& b)
{
    kp::KopyaData k = kp::KopyaAnalizDataServis::_kiyasla(kp::KopyaGirdi{a.kagit, a.dersId, {}},
                                                          kp::KopyaGirdi{b.kagit, b.dersId, {}});
    // A question listed twice (two questions of a later booklet on one of the first) meets the
    // other paper's second listing of it, if any: the comparison stays symmetric.
    // Lists ascend by question, so a repeat follows its first listing.
    size_t tekrar = 0;
    for (size_t i = 0; i < a.konumlar.size(); ++i) {
        const kp::KopyaKonum& x = a.konumlar[i];
        tekrar = i > 0 && a.konumlar[i - 1].soru == x.soru ? tekrar + 1 : 0;
        size_t kacinci = tekrar;
        const kp::KopyaKonum* y = nullptr;
        for (const kp::KopyaKonum& z : b.konumlar)
            if (z.soru == x.soru && kacinci-- == 0) {
                y = &z;
                break;
            }
        if (!y)
            continue;
        if (x.dogru && y->dogru)
            ++k.dogru;
        else if (!x.icerik.isEmpty() || !y->icerik.isEmpty())
            ++(x.icerik == y->icerik ? k.yanlis : k.farkli);
        else
            ++k.bos;
    }
    k.hesapla();
    return k;
}

// The result of the plain walk; courses named by `ad` of their id.
template <class Ad>
std::vector<kp::DersData> hesapla(const std::vector<kp::KopyaGirdi>& girdiler, bool isArtan, bool isSinifaGore,
                                  int esik, const QString& anahtar, Ad ad)
{
    std::vector<kp::DersData> dersler;
    auto ders = [&](int64_t id) -> kp::DersData& {
        for (kp::DersData& d : dersler)
            if (d.id == id)
                return d;
        return dersler.emplace_back(id, ad(id), 0, 1);
    };
    for (const kp::KopyaGirdi& a : girdiler) {
        kp::SinifData& sinif = ders(a.dersId).getSinifData(isSinifaGore ? a.kagit->e : std::nullopt);
        for (const kp::KopyaGirdi& b : girdiler) {
            if (b.kagit->a == a.kagit->a || b.dersId != a.dersId)
                continue;
            if (isSinifaGore && b.kagit->e != a.kagit->e)
                continue;
            if (sinif.isKiyaslandi(a.kagit->a, b.kagit->a))
                continue;
            kp::KopyaData k = kiyasla(a, b);
            if (k.yanlisYuzde >= double(esik))
                sinif.kopyalar.push_back(k);
        }
    }
    std::vector<kp::DersData> kalan;
    for (kp::DersData& d : dersler)
        if (!d.isBos()) {
            d.boslariKaldir();
            kalan.push_back(std::move(d));
        }
    kp::KopyaAnalizDataServis::_sirala(kalan, isArtan, anahtar);
    return kalan;
}

// A random exam in a working set, as loading gives it: a course-bound form (a course may have a
// numeric area, or a second area after its first), keys per course and booklet with every state
// (one option, any of two, both of two, cancelled, correct for everyone, an additional option,
// wrong-answer points, never entered, not yet stored), booklet B keyed on shuffled questions of A
// (now and then two on one), and papers' stored answers read into their answer lists; some papers
// copy another's answers, some have no class, some a second result of one course.
inline std::shared_ptr<KagitServis> rastgeleKagitServis(quint32 tohum, int kagitSayisi, int dersSayisi, int soruSayisi,
                                                         int sinifBoyu, int kitapcikSayisi, double dogruOran)
{
    QRandomGenerator r(tohum);
    auto ks = std::make_shared<KagitServis>();
    CevapServis& c = *ks->cevapServis;
    c.optikForm.f = 2;
    int64_t id = 1;
    std::vector<bool> sayisal(static_cast<size_t>(dersSayisi));
    // key[course][booklet][question - 1]: the option a correct answer marks (-1: none stated).
    std::vector<std::vector<std::vector<int>>> dogruSecenek(static_cast<size_t>(dersSayisi));
    for (int d = 0; d < dersSayisi; ++d) {
        sayisal[size_t(d)] = r.bounded(5) == 0;
        OptikFormAlanEntity a;
        a.m = 5;
        a.d = d + 1;
        a.e = 1;
        a.f = soruSayisi;
        a.n = 1;
        a.h = QStringLiteral("ABCDE");
        a.s = sayisal[size_t(d)] ? 1 : 0;
        c.optikForm.alanlar.push_back(a);
        if (r.bounded(6) == 0) {
            a.h = QStringLiteral("VWXYZ");
            a.s = a.s == 1 ? 0 : 1;
            c.optikForm.alanlar.push_back(a);
        }
        auto ders = std::make_shared<DersEntity>();
        ders->a = d + 1;
        ders->c = QStringLiteral("Ders %1").arg(QChar(u'A' + (d * 7 + int(tohum)) % 26));
        c.dersler.push_back(ders);
        std::vector<int> sira(static_cast<size_t>(soruSayisi));
        std::iota(sira.begin(), sira.end(), 1);
        std::shuffle(sira.begin(), sira.end(), r);
        for (int b = 0; b < kitapcikSayisi; ++b) {
            std::vector<int> secenekler;
            for (int q = 1; q <= soruSayisi; ++q) {
                int secenek = -1;
                if (r.bounded(10) == 0) {
                    secenekler.push_back(secenek);
                    continue;  // never entered
                }
                auto x = std::make_shared<CevapAnahtariEntity>();
                x->a = r.bounded(30) == 0 ? 0 : id++;
                x->d = d + 1;
                x->e = b;
                x->f = q;
                x->g = b == 0 ? 0 : (r.bounded(15) == 0 ? 1 + int(r.bounded(soruSayisi)) : sira[size_t(q - 1)]);
                x->k = 1;
                const int tur = int(r.bounded(12));
                const int s1 = int(r.bounded(5));
                const int s2 = (s1 + 1 + int(r.bounded(4))) % 5;
                if (sayisal[size_t(d)]) {
                    x->h = tur == 0 ? 1 : (tur == 1 ? -1 : 2);
                    x->n = QString::number(1 + s1);
                    secenek = tur == 0 ? -1 : s1;
                } else if (tur == 0) {
                    x->h = 1;
                } else if (tur == 1) {
                    x->h = -1;
                } else if (tur == 2 || tur == 3) {
                    x->h = (int64_t(1) << (1 + s1)) | (int64_t(1) << (1 + s2));
                    x->m = tur == 2 ? 0 : 1;
                    secenek = tur == 2 ? s1 : -1;
                } else {
                    x->h = int64_t(1) << (1 + s1);
                    secenek = s1;
                }
                c.cevapAnahtarlari.push_back(x);
                if (!sayisal[size_t(d)] && tur >= 10) {
                    auto ek = std::make_shared<CevapAnahtariEntity>(*x);
                    ek->a = id++;
                    ek->l = 1;
                    ek->h = tur == 10 ? int64_t(1) << (1 + s2) : -2;
                    ek->k = tur == 10 ? 1 : -1;
                    c.cevapAnahtarlari.push_back(ek);
                }
                secenekler.push_back(secenek);
            }
            dogruSecenek[size_t(d)].push_back(std::move(secenekler));
        }
    }
    std::vector<std::vector<QString>> metinler;  // per paper, per result
    for (int p = 0; p < kagitSayisi; ++p) {
        auto k = std::make_shared<KagitEntity>();
        k->a = p + 1;
        k->d = QStringLiteral("Öğrenci %1").arg(r.bounded(1000));
        if (r.bounded(10) != 0)
            k->e = QStringLiteral("S%1").arg(p / std::max(1, sinifBoyu));
        k->f = QString::number(r.bounded(500));
        k->g = r.bounded(kitapcikSayisi);
        const int kopyalanan = p > 0 && r.bounded(6) == 0 ? int(r.bounded(p)) : -1;
        std::vector<QString> kagitMetinleri;
        const int sonucSayisi = dersSayisi + (r.bounded(12) == 0 ? 1 : 0);
        for (int i = 0; i < sonucSayisi; ++i) {
            const int d = i < dersSayisi ? i : int(r.bounded(dersSayisi));
            SonucEntity sonuc;
            sonuc.e = d + 1;
            sonuc.m = double(r.bounded(200)) - 20.0;
            QStringList parcalar;
            for (int q = 1; q <= soruSayisi; ++q) {
                const int dogru = dogruSecenek[size_t(d)][size_t(k->g)][size_t(q - 1)];
                const bool isDogru = dogru >= 0 && r.generateDouble() < dogruOran;
                const int t = isDogru ? dogru : int(r.bounded(7)) - 1;
                if (sayisal[size_t(d)])
                    parcalar << (t < 0 || t > 4 ? QString() : QString::number(1 + t));
                else if (t < 0)
                    parcalar << QStringLiteral("-1");
                else
                    parcalar << (t == 5 ? QStringLiteral("0:2") : QString::number(t));
            }
            sonuc.f = parcalar.join(QLatin1Char(','));
            if (kopyalanan >= 0 && size_t(i) < metinler[size_t(kopyalanan)].size() &&
                ks->kagitlar[size_t(kopyalanan)]->sonuclar[size_t(i)].e == sonuc.e)
                sonuc.f = metinler[size_t(kopyalanan)][size_t(i)];
            kagitMetinleri.push_back(sonuc.f);
            const OptikFormAlanEntity* alan = c.optikForm.getAlanFromDersUid(sonuc.e);
            sonuc.cevaplariListeyeDonustur(int(alan->e * alan->f), alan->s == 1, int(alan->n));
            k->sonuclar.push_back(std::move(sonuc));
        }
        metinler.push_back(std::move(kagitMetinleri));
        ks->kagitlar.push_back(std::move(k));
    }
    return ks;
}

// A working set's inputs the plain way: for every course result, the key's entries of its course
// and booklet found by scanning the whole key, one position per question number with a stored
// entry, its answer found by scanning the answer list, sorted by booklet A's question.
inline std::vector<kp::KopyaGirdi> girdileriTara(const KagitServis& ks)
{
    const CevapServis& c = *ks.cevapServis;
    std::vector<kp::KopyaGirdi> l;
    for (const KagitPtr& kagit : ks.kagitlar)
        for (const SonucEntity& sonuc : kagit->sonuclar) {
            bool sayisal = false;
            for (const OptikFormAlanEntity& a : c.optikForm.alanlar)
                if (a.m == 5 && a.d == sonuc.e) {
                    sayisal = a.s == 1;
                    break;
                }
            std::vector<int64_t> sorular;
            for (const auto& x : c.cevapAnahtarlari)
                if (x->d == sonuc.e && x->e == kagit->g && std::find(sorular.begin(), sorular.end(), x->f) == sorular.end())
                    sorular.push_back(x->f);
            std::sort(sorular.begin(), sorular.end());
            kp::KopyaGirdi g{kagit.get(), sonuc.e, {}};
            for (int64_t soru : sorular) {
                std::vector<const CevapAnahtariEntity*> kume;
                const CevapAnahtariEntity* birincil = nullptr;
                bool kayitli = false;
                for (const auto& x : c.cevapAnahtarlari)
                    if (x->d == sonuc.e && x->e == kagit->g && x->f == soru) {
                        kume.push_back(x.get());
                        kayitli = kayitli || x->a > 0;
                        if (x->l != 1)
                            birincil = x.get();
                    }
                if (!kayitli)
                    continue;
                YanitData yanit(0, int(soru));
                for (const YanitData& y : sonuc.yanitlar)
                    if (y.soruNo == soru) {
                        yanit = y;
                        break;
                    }
                QString icerik;
                if (sayisal) {
                    if (!yanit.sayisalCevap.trimmed().isEmpty())
                        icerik = QStringLiteral("#") + yanit.sayisalCevap;
                } else {
                    QStringList isaretler;
                    for (int64_t i : yanit.yanitIndisleri)
                        isaretler << QString::number(i);
                    icerik = isaretler.join(QLatin1Char(':'));
                }
                const bool dogru = CevapAnahtariEntity::degerlendir(&yanit, kume, sayisal).isDogru;
                g.konumlar.push_back({birincil && birincil->g >= 1 ? birincil->g : soru, icerik, dogru});
            }
            std::stable_sort(g.konumlar.begin(), g.konumlar.end(),
                             [](const kp::KopyaKonum& a, const kp::KopyaKonum& b) { return a.soru < b.soru; });
            l.push_back(std::move(g));
        }
    return l;
}

// A random exam's inputs: papers in classes, each with results of a few courses; answers spread
// over five options with a share of correct ones and some pairs copying each other.
struct RastgeleSinav {
    std::vector<std::shared_ptr<KagitEntity>> kagitlar;
    std::vector<kp::KopyaGirdi> girdiler;
};

// How a random exam keys its questions.
enum class RastgeleAnahtar {
    KagitBasina,  // every paper skips questions of its own; correct answers carry no content
    Kitapcik,     // keyed questions per course and booklet, one option per question for both booklets
    AyriKitapcik  // keyed questions and options drawn per course and booklet
};

inline RastgeleSinav rastgeleSinav(quint32 tohum, int kagitSayisi, int dersSayisi, int soruSayisi, int sinifBoyu,
                                   double dogruOran = 0.6, bool sinifsizVar = true,
                                   RastgeleAnahtar tur = RastgeleAnahtar::KagitBasina)
{
    QRandomGenerator r(tohum);
    RastgeleSinav s;
    const bool kitapcikAnahtari = tur != RastgeleAnahtar::KagitBasina;
    // anahtar[course][booklet][question]: the key's option, -1 when not keyed.
    std::vector<std::vector<std::vector<int>>> anahtar(size_t(dersSayisi), std::vector<std::vector<int>>(2));
    for (auto& ders : anahtar) {
        std::vector<int> secenekler;
        for (int q = 0; q < soruSayisi; ++q)
            secenekler.push_back(int(r.bounded(5)));
        for (auto& kitapcik : ders)
            for (int q = 0; q < soruSayisi; ++q) {
                const int secenek = tur == RastgeleAnahtar::AyriKitapcik ? int(r.bounded(5)) : secenekler[size_t(q)];
                kitapcik.push_back(r.bounded(10) == 0 ? -1 : secenek);
            }
    }
    std::vector<std::vector<std::vector<QString>>> cevaplar;
    for (int p = 0; p < kagitSayisi; ++p) {
        auto k = std::make_shared<KagitEntity>();
        k->a = p + 1;
        k->d = QStringLiteral("Öğrenci %1").arg(r.bounded(1000));
        if (!(sinifsizVar && r.bounded(10) == 0))
            k->e = QStringLiteral("S%1").arg(p / std::max(1, sinifBoyu));
        k->f = QString::number(r.bounded(500));
        k->g = r.bounded(2);
        const int kopyalanan = p > 0 && r.bounded(8) == 0 ? int(r.bounded(p)) : -1;
        for (int d = 0; d < dersSayisi; ++d) {
            SonucEntity sonuc;
            sonuc.e = d + 1;
            sonuc.m = double(r.bounded(200)) - 20.0;
            k->sonuclar.push_back(sonuc);
            kp::KopyaGirdi g{k.get(), d + 1, {}};
            for (int q = 1; q <= soruSayisi; ++q) {
                const int secenek = anahtar[size_t(d)][size_t(k->g)][size_t(q - 1)];
                if (kitapcikAnahtari ? secenek < 0 : r.bounded(10) == 0)
                    continue;  // not keyed
                kp::KopyaKonum x;
                x.soru = q;
                x.dogru = r.generateDouble() < dogruOran;
                if (kitapcikAnahtari) {
                    const int t = x.dogru ? secenek : int(r.bounded(6)) - 1;
                    x.icerik = t < 0 || (!x.dogru && t == secenek) ? QString() : QString::number(t);
                } else if (!x.dogru) {
                    const int t = r.bounded(7);
                    x.icerik = t == 0 ? QString() : (t == 6 ? QStringLiteral("0:2") : QString::number(t - 1));
                }
                g.konumlar.push_back(x);
            }
            if (kopyalanan >= 0) {
                for (const kp::KopyaGirdi& o : s.girdiler)
                    if (o.kagit->a == kopyalanan + 1 && o.dersId == d + 1) {
                        g.konumlar = o.konumlar;
                        break;
                    }
            }
            s.girdiler.push_back(std::move(g));
        }
        s.kagitlar.push_back(std::move(k));
    }
    Q_UNUSED(cevaplar);
    return s;
}

}
