#pragma once

#include "arayuz/io/helper/extension.h"
#include "morvena/view/rapor/sinav/kopya/hesap/kopya_analiz_data_servis.h"
#include "morvenamodel/model/kagit/kagit_entity.h"

#include <QRandomGenerator>

#include <memory>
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
    for (const kp::KopyaKonum& x : a.konumlar) {
        const kp::KopyaKonum* y = nullptr;
        for (const kp::KopyaKonum& z : b.konumlar)
            if (z.soru == x.soru) {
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
