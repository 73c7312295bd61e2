/*
 * Makes title bar buttons in one style: flat until hovered, the icon repainted white at size 24,
 * and reachable by Tab as well as by click.
 */
#include "morvena/view/sms_api/sms_api_ekran_parcalari.h"

#include "arayuz/widget/tema.h"

#include <QToolButton>

namespace sms_api_parcalari {

QToolButton* barDugmesi(const QIcon& ikon, const QString& ipucu, QWidget* ebeveyn)
{
    auto* d = new QToolButton(ebeveyn);
    d->setAutoRaise(true);
    d->setIcon(QIcon(WidgetTema::boyaliIkon(ikon, Qt::white, 24)));
    d->setToolTip(ipucu);
    d->setAccessibleName(ipucu);
    d->setFocusPolicy(Qt::StrongFocus);
    return d;
}

}
