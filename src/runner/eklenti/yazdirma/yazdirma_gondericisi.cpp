/*
 * Turns print choices and outcomes into fixed texts: page ranges as one string, paper as an IPP
 * name, and results as plain words. Nothing here keeps state or reports an error; paper that
 * cannot be named comes out empty.
 */
#include "runner/eklenti/yazdirma/yazdirma_gondericisi.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

QString YazdirmaData::sayfaAraliklariMetni() const
{
    QStringList parcalar;
    // Pairs are written in the order they stand, unsorted and unmerged: (1,3) and (5,5) give "1-3"
    // and "5".
    for (const auto& [ilk, son] : sayfaAraliklari)
        parcalar << (ilk == son ? QString::number(ilk) : QStringLiteral("%1-%2").arg(ilk).arg(son));
    return parcalar.join(QLatin1Char(','));
}

QByteArray YazdirmaData::medyaAdi(const QList<QSizeF>& sayfalar)
{
    struct Kagit {
        double kisa, uzun;   // points
        const char* ad;
    };
    static const Kagit kagitlar[] = {
        {841.89, 1190.55, "iso_a3_297x420mm"}, {595.28, 841.89, "iso_a4_210x297mm"},
        {419.53, 595.28, "iso_a5_148x210mm"},  {297.64, 419.53, "iso_a6_105x148mm"},
        {209.76, 297.64, "iso_a7_74x105mm"},   {612, 792, "na_letter_8.5x11in"},
        {612, 1008, "na_legal_8.5x14in"},
    };
    // Within two points: writers round sizes to whole points or millimetres.
    constexpr double pay = 2;
    QByteArray ad;
    for (const QSizeF& s : sayfalar) {
        // Ordering the sides makes orientation irrelevant: an 842 x 595 page is compared as 595 x
        // 842, within 0.3 points of A4.
        const double kisa = std::min(s.width(), s.height()), uzun = std::max(s.width(), s.height());
        QByteArray bu;
        for (const Kagit& k : kagitlar)
            if (std::abs(kisa - k.kisa) <= pay && std::abs(uzun - k.uzun) <= pay)
                bu = k.ad;
        // One unnamed or differing page settles the answer for the whole list.
        if (bu.isEmpty() || (!ad.isEmpty() && bu != ad))
            return {};
        ad = bu;
    }
    return ad;
}

const char* YazdirmaSonuc::nedenAdi(Neden n)
{
    switch (n) {
    case Neden::sunucuYok: return "sunucuYok";
    case Neden::cevapYok: return "cevapYok";
    case Neden::kuyrukYok: return "kuyrukYok";
    case Neden::yok: break;
    }
    return "";
}

const char* YazdirmaSonuc::durumAdi(Durum d)
{
    switch (d) {
    case Durum::yazdirildi: return "yazdirildi";
    case Durum::iptal: return "iptal";
    case Durum::yaziciYok: return "yaziciYok";
    case Durum::reddedildi: return "reddedildi";
    case Durum::hata: break;
    }
    return "hata";
}
