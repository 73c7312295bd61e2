#include "morvena/view/sms_api/sms_api_ekran_parcalari.h"

#include "arayuz/widget/tema.h"

#include <QKeySequence>
#include <QShortcut>
#include <QToolButton>

void geriKisayollariKur(QWidget* ekran, std::function<void()> geri)
{
    for (const QKeySequence& tus : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Back),
                                    QKeySequence(Qt::AltModifier | Qt::Key_Left)}) {
        if (tus.isEmpty())
            continue;
        auto* k = new QShortcut(tus, ekran);
        k->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(k, &QShortcut::activated, ekran, geri);
    }
}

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
