/*
 * Keeps a table's title parts in order, tests them against chosen values and mirrors a table for
 * right-to-left output. baslikEkle can fill the list that getBaslik joins into one line and
 * isTumuEslesiyor compares. Mirroring changes the table it is given, so a caller that still needs
 * the source order passes a table from getKopya.
 */
#include "arayuz/widget/rapor/tablo/tablo_data.h"

#include <algorithm>

QString hizalamaTypeYazi(HizalamaType h)
{
    switch (h) {
    case HizalamaType::sol: return QStringLiteral("HizalamaType.sol");
    case HizalamaType::orta: return QStringLiteral("HizalamaType.orta");
    case HizalamaType::sag: return QStringLiteral("HizalamaType.sag");
    }
    return {};
}

// An absent value also replaces a present one: the label then keeps its place but drops out of
// getBaslik and of matching.
void TabloData::baslikEkle(const QString& etiket, std::optional<QString> deger)
{
    for (auto& b : basliklar) {
        if (b.first == etiket) {
            b.second = std::move(deger);
            return;
        }
    }
    basliklar.append({etiket, std::move(deger)});
}

QString TabloData::getBaslik() const
{
    QString baslik;
    for (const auto& b : basliklar) {
        if (!b.second || b.second->isEmpty())
            continue;
        if (!baslik.isEmpty())
            baslik += QLatin1Char(' ');
        baslik += *b.second;
    }
    return baslik;
}

bool TabloData::isTumuEslesiyor(const QMap<QString, QString>& secim) const
{
    // With secim {A: 1, B: 2}, a table holding A = 1 and no B passes, while one holding A = 3
    // fails. An empty secim passes.
    for (auto it = secim.cbegin(); it != secim.cend(); ++it) {
        for (const auto& b : basliklar) {
            if (b.first == it.key() && b.second && *b.second != it.value())
                return false;
        }
    }
    return true;
}

QList<TabloData> TabloData::getKopya(const QList<TabloData>& tablolar)
{
    QList<TabloData> kopya;
    kopya.reserve(tablolar.size());
    for (const auto& t : tablolar) {
        TabloData k = t;
        k.onHucreTiklandi = nullptr;
        kopya.append(std::move(k));
    }
    return kopya;
}

namespace {
TabloData::Satirlar tersSatirlar(const TabloData::Satirlar& satirlar)
{
    TabloData::Satirlar yeni;
    yeni.reserve(satirlar.size());
    for (const auto& s : satirlar)
        yeni.append(QStringList(s.crbegin(), s.crend()));
    return yeni;
}
}

// The flag stays set afterwards, so a second call turns the rows back.
void TabloData::dileGoreDuzenle(bool isRtl, TabloData& tablo)
{
    if (!isRtl || !tablo.isDileGoreDuzenle)
        return;
    tablo.satirlar = tersSatirlar(tablo.satirlar);
    tablo.ozetSatirlar = tersSatirlar(tablo.ozetSatirlar);
    tablo.hizalamalar = QList<HizalamaType>(tablo.hizalamalar.crbegin(), tablo.hizalamalar.crend());
    tablo.ozetHizalamalar = QList<HizalamaType>(tablo.ozetHizalamalar.crbegin(), tablo.ozetHizalamalar.crend());

    // Highlights follow their cells: body column c is table column c + 1, which lands at
    // table column n - 2 - c (body column n - 3 - c) in a row of n cells; the cell that lands in
    // column 0 gets body column -1.
    QMap<int, QList<int>> vurgu;
    for (auto it = tablo.vurguIndisleri.cbegin(); it != tablo.vurguIndisleri.cend(); ++it) {
        const int satir = it.key() + 1;
        if (satir < 0 || satir >= tablo.satirlar.size())
            continue;
        const int n = int(tablo.satirlar[satir].size());
        QList<int> sutunlar;
        for (int c : it.value()) {
            // With n = 4, body column 0 is table column 1, lands at table column 2 and becomes
            // body column 4 - 3 - 0 = 1. Body column 2 becomes -1. Columns outside the row are
            // dropped.
            if (c + 1 >= 0 && c + 1 < n)
                sutunlar.append(n - 3 - c);
        }
        vurgu.insert(it.key(), sutunlar);
    }
    tablo.vurguIndisleri = vurgu;
}
