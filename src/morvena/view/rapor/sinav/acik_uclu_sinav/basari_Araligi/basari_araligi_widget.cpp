/*
 * Shows a visibility choice for the success ranges and, while they are visible, a row of chips to
 * add, edit or delete them. Each build reloads the ranges, replaces the content widget and draws
 * from a copy of the list. A click starts a coroutine that waits for the service's dialog and then
 * builds again, so the chips follow the stored list. Since the widget can be destroyed during such
 * a wait, the handlers hold a guarded pointer and check it before touching the widget.
 */
#include "morvena/view/rapor/sinav/acik_uclu_sinav/basari_Araligi/basari_araligi_widget.h"

#include "arayuz/ayar/ayar_base.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/erisim.h"
#include "morvena/core/dil.h"

#include <QHBoxLayout>
#include <qcoro/qcorotimer.h>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace sinav::acik_uclu_sinav {

namespace {
QPushButton* basariAraligiCip(QWidget* ebeveyn, const QString& metin, const QString& renk)
{
    auto* b = new QPushButton(metin, ebeveyn);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAccessibleName(metin);
    // The callback goes through click(), so it ends in the same clicked signal as a mouse press.
    Erisim::dugme(b, [b] { b->click(); }, metin);
    b->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 12px; padding: 4px 10px; }")
                         .arg(renk));
    return b;
}
}

BasariAraligiWidget::BasariAraligiWidget(AyarBase& rapor, QWidget* ebeveyn) : QWidget(ebeveyn), _rapor(rapor)
{
    setObjectName(QStringLiteral("basariAraligi"));
    // The outer layout must exist before the first build, which adds its content to it.
    _duzen = new QVBoxLayout(this);
    _duzen->setContentsMargins(0, 0, 0, 0);
    ciz();
}

QString BasariAraligiWidget::cipMetni(const BasariAraligiData& d)
{
    return QString::number(d.a) + QLatin1Char('-') + QString::number(d.b) + QLatin1Char(' ') + d.c;
}

// Empty while the ranges are hidden, because the build then draws no chips.
QStringList BasariAraligiWidget::cipMetinleri() const
{
    QStringList l;
    for (const BasariAraligiData& d : _cizilen)
        l << cipMetni(d);
    return l;
}

void BasariAraligiWidget::ciz()
{
    BasariAraligiServis& servis = BasariAraligiServis::inst();
    // This task finishes without suspending, so the ranges are ready to be read further down.
    auto yukle = servis.listele();
    Q_UNUSED(yukle);
    // The old content is hidden at once, so it never shows beside the new one. Its deletion waits
    // for the event loop, because a signal from one of its children may still be running.
    if (_icerik) {
        _icerik->hide();
        _icerik->deleteLater();
    }
    _icerik = new QWidget(this);
    auto* duzen = new QVBoxLayout(_icerik);
    duzen->setContentsMargins(0, 0, 0, 0);
    _duzen->addWidget(_icerik);
    // A report that never stored this setting gets 1, so the chips stay hidden until the user
    // turns them on.
    const int deger = int(_rapor.getAyarInt(ayarId, 1));
    QPointer<BasariAraligiWidget> ben(this);
    duzen->addWidget(new GorunurlukTypeWidget(Dil::inst().basariAraligi(), deger, [ben](int v) {
        if (ben) {
            auto t = ben->setGorunurluk(v);
            Q_UNUSED(t);
        }
    }, {}, _icerik));
    // Cleared before the early return, so a hidden build does not keep the previous chip texts.
    _cizilen.clear();
    if (deger != 0)
        return;
    // Taken as a copy, and each handler captures its own range too, because the service's list can
    // be reloaded while a dialog is open.
    _cizilen = servis.basariAraliklari;
    auto* cipler = new QWidget(_icerik);
    cipler->setObjectName(QStringLiteral("cipler"));
    auto* satir = new QHBoxLayout(cipler);
    satir->setContentsMargins(8, 0, 8, 0);
    QPushButton* ekle = basariAraligiCip(cipler, QStringLiteral("+ ") + DilGenel::inst().ekle(), QStringLiteral("#4caf50"));
    ekle->setObjectName(QStringLiteral("ekle"));
    connect(ekle, &QPushButton::clicked, this, [ben] {
        if (ben) {
            // Dropping the task does not stop the coroutine; it runs on to its end by itself.
            auto t = ben->ekleTiklandi();
            Q_UNUSED(t);
        }
    });
    satir->addWidget(ekle);
    for (const BasariAraligiData& d : _cizilen) {
        QPushButton* c = basariAraligiCip(cipler, cipMetni(d), QStringLiteral("#9e9e9e"));
        c->setObjectName(QStringLiteral("cip"));
        connect(c, &QPushButton::clicked, this, [ben, d] {
            if (ben) {
                auto t = ben->duzenleTiklandi(d);
                Q_UNUSED(t);
            }
        });
        auto* x = new QToolButton(cipler);
        x->setObjectName(QStringLiteral("cipSil"));
        x->setText(QStringLiteral("✕"));
        x->setStyleSheet(QStringLiteral("QToolButton { background: #f44336; color: white; border-radius: 10px; }"));
        x->setFocusPolicy(Qt::StrongFocus);
        x->setToolTip(DilGenel::inst().sil() + QLatin1Char(' ') + d.c);
        Erisim::dugme(x, [x] { x->click(); }, x->toolTip());
        connect(x, &QToolButton::clicked, this, [ben, d] {
            if (ben) {
                auto t = ben->silTiklandi(d);
                Q_UNUSED(t);
            }
        });
        satir->addWidget(c);
        satir->addWidget(x);
    }
    satir->addStretch();
    duzen->addWidget(cipler);
}

QCoro::Task<void> BasariAraligiWidget::setGorunurluk(int deger)
{
    // Stored first, because the rebuild reads the setting back to decide whether to draw the
    // chips.
    _rapor.setAyarInt(ayarId, deger);
    QPointer<BasariAraligiWidget> ben(this);
    // Rebuilt after the row's own handler has returned.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (ben)
        ben->ciz();
}

QCoro::Task<void> BasariAraligiWidget::ekleTiklandi()
{
    // The guard is taken before the wait and tested after it, since the settings screen may close
    // while the dialog is open.
    QPointer<BasariAraligiWidget> ben(this);
    auto t = BasariAraligiServis::inst().editDialog(true);
    co_await t;
    if (ben)
        ben->ciz();
}

// The range is passed by value so that it stays valid across the wait, even after the chip that
// started it is gone.
QCoro::Task<void> BasariAraligiWidget::duzenleTiklandi(BasariAraligiData d)
{
    QPointer<BasariAraligiWidget> ben(this);
    auto t = BasariAraligiServis::inst().editDialog(false, d);
    co_await t;
    if (ben)
        ben->ciz();
}

QCoro::Task<void> BasariAraligiWidget::silTiklandi(BasariAraligiData d)
{
    QPointer<BasariAraligiWidget> ben(this);
    auto t = BasariAraligiServis::inst().sil(d);
    co_await t;
    // The rebuild also follows a declined question, and then simply redraws the stored ranges.
    if (ben)
        ben->ciz();
}

}
