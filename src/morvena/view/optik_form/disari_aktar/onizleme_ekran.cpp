/*
 * Shows the preview picture in a scroll area, with zoom by Ctrl and wheel or by the plus and minus
 * keys. The controller sends encoded bytes through resimGeldi; they are decoded once into _pixmap,
 * and ciz scales that to the view and the zoom factor. A new picture, a zoom step and a resize all
 * end in ciz, which does nothing until a picture has arrived.
 */
#include "morvena/view/optik_form/disari_aktar/onizleme_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/liste_parcalari.h"
#include "morvena/view/okul/ekran_parcalari.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace optik_form {

OnizlemeEkran::OnizlemeEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<OnizlemeController>());
    const DilGenel& g = DilGenel::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);
    auto* kapat = ekran_parcalari::ikonDugme(QStringLiteral("✕"), g.kapat(), [] { Navigasyon::instance().pop(); }, this);
    kapat->setObjectName(QStringLiteral("kapat"));
    // Takes a pointer to a controller method, so the four buttons share one handler that starts
    // the task and lets it run on.
    const auto dugme = [this](const char* ad, const QString& sembol, const QString& ipucu,
                              QCoro::Task<void> (OnizlemeController::*islem)()) {
        auto* d = ekran_parcalari::ikonDugme(sembol, ipucu, [this, islem] {
            auto t = (_c->*islem)();
            Q_UNUSED(t);
        }, this);
        d->setObjectName(QString::fromLatin1(ad));
        return d;
    };
    AppBarOzel::Secenek s;
    s.leading = kapat;
    s.actions = {dugme("yazdir", QStringLiteral("▤"), g.yazdir(), &OnizlemeController::yazdir),
                 dugme("kaydet", QStringLiteral("⬇"), g.kaydet(), &OnizlemeController::kaydet),
                 dugme("paylas", QStringLiteral("⇪"), g.paylas(), &OnizlemeController::paylas),
                 dugme("ayarlar", QStringLiteral("⚙"), g.ayarlar(), &OnizlemeController::ayarDialog)};
    _baslik = new QLabel(this);
    _baslik->setObjectName(QStringLiteral("baslik"));
    // A title with characters that look like markup is shown as typed.
    _baslik->setTextFormat(Qt::PlainText);
    sutun->addWidget(new AppBarOzel(_baslik, s, this));
    _c->baslik.bagla(_baslik, [this](const QString& b) {
        _baslik->setText(_baslik->fontMetrics().elidedText(b, Qt::ElideRight, 600));
        _baslik->setToolTip(b);
    });

    _resim = new QLabel;
    _resim->setObjectName(QStringLiteral("resim"));
    _resim->setAlignment(Qt::AlignCenter);
    // The margin makes the label larger than the picture on each side, which gives the scroll bars
    // room for panning.
    _resim->setContentsMargins(200, 200, 200, 200);
    _alan = new QScrollArea(this);
    _alan->setWidget(_resim);
    _alan->setAlignment(Qt::AlignCenter);
    _alan->setFocusPolicy(Qt::StrongFocus);
    _alan->setAccessibleName(g.onizleme());
    // Wheel and resize events are caught on the viewport, key presses on the area itself, so the
    // filter sits on both.
    _alan->viewport()->installEventFilter(this);
    _alan->installEventFilter(this);
    sutun->addWidget(_alan, 1);
    connect(_c, &OnizlemeController::resimGeldi, this, [this](const QByteArray& b) {
        QPixmap p;
        // Bytes that can't be decoded leave the last picture in place.
        if (p.loadFromData(b)) {
            _pixmap = p;
            ciz();
        }
    });

    auto* yukleyici = new Loader(this);
    yukleyici->bagla(_c->yukleniyor, &_c->ilerleme, true, [this] { _c->yukleniyor.set(false); });
    NavigasyonGeri::kisayollariKur(this, [] { Navigasyon::instance().pop(); });
}

void OnizlemeEkran::setYakinlik(double y)
{
    // At 3.5 a step of 1.25 gives 4.375 and is held at 4.
    _yakinlik = std::clamp(y, 0.5, 4.0);
    ciz();
}

void OnizlemeEkran::ciz()
{
    if (_pixmap.isNull())
        return;
    // Fitted to the view at 1×; zoom and pan are kept across redraws.
    const QSize alan = _alan->viewport()->size() - QSize(40, 40);
    // A viewport of 840×640 leaves 800×600, so a picture of 1000×2000 fits as 300×600 and becomes
    // 600×1200 at zoom 2. The floor of 100×100 covers a view that is still tiny, where taking off
    // 40 could go below zero.
    const QSize boyut = _pixmap.size().scaled(alan.expandedTo(QSize(100, 100)), Qt::KeepAspectRatio) * _yakinlik;
    // Scaled from the untouched _pixmap each time, so repeated zooming does not add up losses.
    _resim->setPixmap(_pixmap.scaled(boyut, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The area does not resize its widget, so the label must take its new size itself or the
    // scroll range would stay the old one.
    _resim->adjustSize();
    // The picture in the middle, its free margin around it for panning.
    if (!_ortalandi) {
        _ortalandi = true;
        // Put off to the event loop so the scroll ranges can follow the new label size first; a
        // range of 0 to 900 is then set to 450.
        QTimer::singleShot(0, _alan, [this] {
            for (QScrollBar* b : {_alan->horizontalScrollBar(), _alan->verticalScrollBar()})
                b->setValue((b->minimum() + b->maximum()) / 2);
        });
    }
}

bool OnizlemeEkran::eventFilter(QObject* nesne, QEvent* olay)
{
    if (olay->type() == QEvent::Wheel) {
        auto* w = static_cast<QWheelEvent*>(olay);
        if (w->modifiers() & Qt::ControlModifier) {
            // 1.25 and 0.8 cancel out, so a step in and a step out return to the same zoom unless
            // a limit was hit.
            setYakinlik(_yakinlik * (w->angleDelta().y() > 0 ? 1.25 : 0.8));
            // Consumed, so the same wheel turn does not scroll as well.
            return true;
        }
    } else if (olay->type() == QEvent::KeyPress && nesne == _alan) {
        auto* k = static_cast<QKeyEvent*>(olay);
        if (k->key() == Qt::Key_Plus || k->key() == Qt::Key_Equal) {
            setYakinlik(_yakinlik * 1.25);
            return true;
        }
        if (k->key() == Qt::Key_Minus) {
            setYakinlik(_yakinlik * 0.8);
            return true;
        }
    } else if (olay->type() == QEvent::Resize && nesne == _alan->viewport()) {
        // The viewport already has its new size here. The event is passed on, since the area needs
        // it too.
        ciz();
    }
    return EkranBase::eventFilter(nesne, olay);
}

}
