#include "morvena/view/sms_api/sms_api_ekran_parcalari.h"

#include "arayuz/widget/tema.h"

#include <QKeySequence>
#include <QShortcut>
#include <QToolButton>

namespace sms_api_parcalari {

void geriKisayollariKur(QWidget* ekran, std::function<void()> geri)
{
    // The platform's back key is Alt+Left on most desktops; one shortcut per distinct sequence, as two
    // equal ones would be ambiguous and neither would fire.
    QList<QKeySequence> tuslar{QKeySequence(Qt::Key_Escape), QKeySequence(Qt::AltModifier | Qt::Key_Left)};
    for (const QKeySequence& t : QKeySequence::keyBindings(QKeySequence::Back))
        if (!t.isEmpty() && !tuslar.contains(t))
            tuslar.append(t);
    for (const QKeySequence& tus : tuslar) {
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

}
