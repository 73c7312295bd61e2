/*
 * Implements the tappable settings row, which forwards a tap to a stored callback, and the divider
 * line.
 */
#include "morvena/view/ana/data_islemleri/islem_satiri.h"

#include <QFrame>

IslemSatiri::IslemSatiri(const QString& baslik, const QString& aciklama, std::function<void()> eylem, QWidget* ebeveyn)
    : AyarSatiri(ebeveyn), _eylem(std::move(eylem))
{
    setBaslik(baslik);
    // An empty explanation is passed on as no subtitle at all, not as an empty one.
    setAltBaslik(aciklama.isEmpty() ? std::nullopt : std::optional<QString>(aciklama));
}

void IslemSatiri::satirTiklandi()
{
    // Rows may be built without an action, and calling an empty `std::function` would throw.
    if (_eylem)
        _eylem();
}

QFrame* ayiriciCizgi(QWidget* ebeveyn)
{
    auto* f = new QFrame(ebeveyn);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Plain);
    return f;
}
