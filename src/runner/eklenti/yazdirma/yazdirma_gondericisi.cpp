#include "runner/eklenti/yazdirma/yazdirma_gondericisi.h"

#include <QStringList>

QString YazdirmaData::sayfaAraliklariMetni() const
{
    QStringList parcalar;
    for (const auto& [ilk, son] : sayfaAraliklari)
        parcalar << (ilk == son ? QString::number(ilk) : QStringLiteral("%1-%2").arg(ilk).arg(son));
    return parcalar.join(QLatin1Char(','));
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
