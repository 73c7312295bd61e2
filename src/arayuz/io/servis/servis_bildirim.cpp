#include "arayuz/io/servis/servis_bildirim.h"

#include <QDebug>

namespace {
ServisBildirim::Hedef& hedefRef()
{
    static ServisBildirim::Hedef h;
    return h;
}
} // namespace

void ServisBildirim::setHedef(Hedef hedef) { hedefRef() = std::move(hedef); }

void ServisBildirim::gonder(Tur tur, const QString& metin, const QString& konum)
{
    if (auto& h = hedefRef()) {
        h(tur, metin, konum);
        return;
    }
    if (tur == Tur::log)
        qWarning().noquote() << konum << metin;
    else
        qInfo().noquote() << metin;
}
