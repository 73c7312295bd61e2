/*
 * Builds the fixed option lists that pair a shown text with a stored integer, and finds an entry
 * by that integer. A list is a function-local static, filled on the first call and returned by
 * reference from then on. It keeps the texts it was built with, so the catalogues have to be
 * loaded before that call. The order of entries is the display order and is independent of the
 * values; renumbering one would change the meaning of data already stored.
 */
#include "morvena/core/data_sabitleri.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "morvena/core/dil.h"

namespace {

AdDeger e(QString ad, int deger) { return AdDeger(std::move(ad), deger); }

}

// The count n goes into both the text and the value, so the entry that speaks of 3 wrong answers
// stores 3, and 0 stands for leaving the score as it is.
const DataSabitleri::Liste& DataSabitleri::duzeltmeTypeListe()
{
    static const Liste l = [] {
        Liste l{e(Dil::inst().olduguGibiBirak(), 0)};
        for (int n = 1; n <= 4; ++n)
            l.push_back(e(Dil::inst().duzeltmeAdedYanlisDogruyuGotursun(n), n));
        return l;
    }();
    return l;
}

const DataSabitleri::Liste& DataSabitleri::yonTypeListe()
{
    static const Liste l{e(DilGenel::inst().yatay(), 1), e(DilGenel::inst().dikey(), 2)};
    return l;
}

const DataSabitleri::Liste& DataSabitleri::formUyariTypeListe()
{
    static const Liste l{e(DilGenel::inst().aciklama(), 1), e(Dil::inst().ogrenciFotograf(), 2),
                         e(DilGenel::inst().resim(), 3)};
    return l;
}

// The first entry holds 5, so a position in this list must not be used as a value.
const DataSabitleri::Liste& DataSabitleri::formAlanTypeListe()
{
    // Answers first; the values are 1 name, 2 number, 3 class, 4 booklet, 5 answers.
    static const Liste l{e(Dil::inst().cevaplar(), 5), e(DilGenel::inst().ogrenciNumara(), 2),
                         e(Dil::inst().kitapcikTuru(), 4), e(DilGenel::inst().adSoyad(), 1),
                         e(Dil::inst().sinif(), 3)};
    return l;
}

// The value falls with the sheet size and is not the number in the name: A5 stores 3 and A7 stores
// 1.
const DataSabitleri::Liste& DataSabitleri::kagitTypeListe()
{
    static const Liste l{e(QStringLiteral("A4"), 4), e(QStringLiteral("A5"), 3), e(QStringLiteral("A6"), 2),
                         e(QStringLiteral("A7"), 1)};
    return l;
}

const DataSabitleri::Liste& DataSabitleri::sinavTypeListe()
{
    static const Liste l{e(Dil::inst().tekDersSinavi(), 1), e(Dil::inst().denemeSinavi(), 2)};
    return l;
}

const DataSabitleri::Liste& DataSabitleri::denemeTypeListe()
{
    // The point calculator's values; ÖABT (10) is listed before TUS (9).
    static const Liste l{e(DilGenel::inst().ozel(), 0),           e(QStringLiteral("LGS"), 1),
                         e(QStringLiteral("TYT"), 2),             e(QStringLiteral("AYT"), 3),
                         e(QStringLiteral("YDT"), 4),             e(QStringLiteral("ALES"), 5),
                         e(QStringLiteral("DGS"), 6),             e(QStringLiteral("KPSS-EĞİTİM"), 7),
                         e(QStringLiteral("KPSS-GENEL"), 8),      e(QStringLiteral("KPSS-ÖABT"), 10),
                         e(QStringLiteral("TUS"), 9),             e(QStringLiteral("BURSLULUK"), 11)};
    return l;
}

// The values start at 2, so neither 0 nor 1 finds an entry here.
const DataSabitleri::Liste& DataSabitleri::onlineSinavCevaplamaSureTypeListe()
{
    static const Liste l{e(DilGenel::inst().dakika(), 2), e(DilGenel::inst().saat(), 3), e(DilGenel::inst().gun(), 4)};
    return l;
}

const DataSabitleri::Liste& DataSabitleri::sinavDurumTypeListe()
{
    static const Liste l{e(DilGenel::inst().normal(), 0), e(DilGenel::inst().online(), 1),
                         e(DilGenel::inst().paylasilmis(), 2)};
    return l;
}

// Returns a copy of the entry. With denemeTypeListe, 10 gives "KPSS-ÖABT", though it stands at
// index 9, and 12 gives nullopt.
std::optional<AdDeger> DataSabitleri::getVal(qint64 deger, const Liste& liste)
{
    if (const AdDeger* a = AdDeger::getFromDeger(liste, deger))
        return *a;
    return std::nullopt;
}
