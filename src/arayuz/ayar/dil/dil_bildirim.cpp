/*
 * Passes each notice, with its kind, to one process-wide receiver, or to the debug output while
 * none is set.
 */
#include "arayuz/ayar/dil/dil_bildirim.h"

#include <QDebug>

namespace {
DilBildirim::Alici& aliciRef()
{
    // Built at first use, so setAlici works even during static initialisation.
    static DilBildirim::Alici a;
    return a;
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
void uyari(const QString& mesaj) { gonder(Tur::uyari, mesaj); }
void hata(const QString& mesaj) { gonder(Tur::hata, mesaj); }
void olumlu(const QString& mesaj) { gonder(Tur::olumlu, mesaj); }
}
