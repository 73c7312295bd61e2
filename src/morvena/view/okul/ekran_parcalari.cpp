#include "morvena/view/okul/ekran_parcalari.h"

#include <QEvent>
#include <QKeyEvent>
#include <QAbstractItemView>
#include <QToolButton>

namespace {
// Enter and Return press a focused tool button as Space does.
class EnterDugmesi : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void keyPressEvent(QKeyEvent* olay) override
    {
        if (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QToolButton::keyPressEvent(olay);
    }
};

class SatirKlavyesi : public QObject {
public:
    SatirKlavyesi(QAbstractItemView* gorunum, std::function<void(int, bool)> eylem)
        : QObject(gorunum), _gorunum(gorunum), _eylem(std::move(eylem))
    {
    }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (nesne != _gorunum || olay->type() != QEvent::KeyPress)
            return false;
        auto* t = static_cast<QKeyEvent*>(olay);
        const bool enter = t->key() == Qt::Key_Return || t->key() == Qt::Key_Enter;
        if (!enter && t->key() != Qt::Key_Space)
            return false;
        const QModelIndex i = _gorunum->currentIndex();
        if (!i.isValid())
            return false;
        _eylem(i.row(), t->key() == Qt::Key_Space && (t->modifiers() & Qt::ControlModifier));
        return true;
    }

private:
    QAbstractItemView* _gorunum;
    std::function<void(int, bool)> _eylem;
};
}

namespace ekran_parcalari {

void satirKlavyesi(QAbstractItemView* gorunum, std::function<void(int satir, bool uzun)> eylem)
{
    gorunum->setFocusPolicy(Qt::StrongFocus);
    gorunum->installEventFilter(new SatirKlavyesi(gorunum, std::move(eylem)));
}

QToolButton* ikonDugme(const QString& sembol, const QString& ipucu, std::function<void()> eylem, QWidget* ebeveyn)
{
    auto* d = new EnterDugmesi(ebeveyn);
    d->setText(sembol);
    d->setToolTip(ipucu);
    d->setAccessibleName(ipucu);
    d->setAutoRaise(true);
    d->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(d, &QToolButton::clicked, d, [eylem = std::move(eylem)] { eylem(); });
    return d;
}

QToolButton* metinDugme(const QString& metin, std::function<void()> eylem, QWidget* ebeveyn)
{
    auto* d = ikonDugme(metin, metin, std::move(eylem), ebeveyn);
    d->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return d;
}

}
