#include "arayuz/ayar/dil/dil_bildirim.h"

#include <QDebug>

namespace {
DilBildirim::Alici& aliciRef()
{
    static DilBildirim::Alici a;
    return a;
}

DilBildirim::Kayitci& kayitciRef()
{
    static DilBildirim::Kayitci k;
    return k;
}

void gonder(DilBildirim::Tur tur, const QString& mesaj)
{
    if (const auto& a = aliciRef())
        a(tur, mesaj);
    else
        qDebug().noquote() << "DilBildirim:" << mesaj;
}
}

namespace DilBildirim {
void setAlici(Alici alici) { aliciRef() = std::move(alici); }
void setKayitci(Kayitci kayitci) { kayitciRef() = std::move(kayitci); }
void uyari(const QString& mesaj) { gonder(Tur::uyari, mesaj); }
void hata(const QString& mesaj) { gonder(Tur::hata, mesaj); }
void olumlu(const QString& mesaj) { gonder(Tur::olumlu, mesaj); }

void log(const QString& mesaj, const QString& konum)
{
    if (const auto& k = kayitciRef())
        k(mesaj, konum);
    else
        qWarning().noquote() << konum << mesaj;
}
}
