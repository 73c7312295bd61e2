/*
 * Builds the pill from a label and a close button and sends clicks two ways. A release on the pill
 * itself opens the guide through ac(), while the close button starts kapat(), a coroutine whose
 * true result hides the widget. The first visibility comes from isGorunur(), which reads the
 * setting that kapat() writes. As kapat() ends by having the interface redrawn, the click handler
 * holds the widget through a guarded pointer.
 */
#include "arayuz/view/yardim/kullanim_widget.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/yardim/yardim_sol_menu.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/tema.h"
#include "arayuz/widget/erisim.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>

namespace {
const DilGenel& kullanimDil() { return DilGenel::inst(); }
}

KullanimWidget::KullanimWidget(QWidget* ebeveyn) : QWidget(ebeveyn)
{
    setObjectName(QStringLiteral("kullanimWidget"));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(52);
    Erisim::dugme(this, [this] { ac(); }, kullanimDil().nasilKullanilir());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(24, 6, 12, 6);
    auto* yazi = new QLabel(kullanimDil().nasilKullanilir(), this);
    QFont f = yazi->font();
    f.setPixelSize(20);
    f.setWeight(QFont::Medium);
    yazi->setFont(f);
    yazi->setStyleSheet(QStringLiteral("color: white;"));
    yazi->setAlignment(Qt::AlignCenter);
    // The label lets the mouse through, so a click on the text reaches the pill and its
    // mouseReleaseEvent.
    yazi->setAttribute(Qt::WA_TransparentForMouseEvents);
    satir->addWidget(yazi, 1);
    _kapat = new QToolButton(this);
    _kapat->setObjectName(QStringLiteral("kullanimKapat"));
    _kapat->setAutoRaise(true);
    // In the border's dark brown: white on the orange hardly shows, the more so when hovered.
    QIcon carpi(WidgetTema::boyaliIkon(Ikonlar::kapat(), QColor(0x4E342E), 24));
    // Without a pixmap of its own for the disabled state, Qt would derive a greyed one from the
    // normal icon.
    carpi.addPixmap(WidgetTema::boyaliIkon(Ikonlar::kapat(), QColor(0x4E342E), 24), QIcon::Disabled);
    _kapat->setIcon(carpi);
    _kapat->setToolTip(kullanimDil().kapat());
    _kapat->setAccessibleName(kullanimDil().kapat());
    _kapat->setFocusPolicy(Qt::StrongFocus);
    satir->addWidget(_kapat);
    setVisible(isGorunur());
    QPointer<KullanimWidget> ben(this);
    connect(_kapat, &QToolButton::clicked, this, [ben] {
        // The pointer goes in as a parameter because parameters are copied into the coroutine
        // frame, while captures would die with the closure at the first wait.
        auto calis = [](QPointer<KullanimWidget> w) -> QCoro::Task<void> {
            auto t = kapat();
            const bool kapandi = co_await t;
            if (kapandi && w)
                w->hide();
        };
        calis(ben);
    });
}

bool KullanimWidget::isGorunur()
{
    const GenelAyar& g = GenelAyar::inst();
    // With no settings service yet there is nothing to read, and the banner counts as visible.
    return !g.hasAyarServis() || g.ayarServis().isNasilKullanilirGoster();
}

void KullanimWidget::ac()
{
    solMenudenAc(YardimRota::kullanim);
}

QCoro::Task<bool> KullanimWidget::kapat()
{
    Dialoglar::Secenek s;
    s.baslik = kullanimDil().uyari();
    s.mesaj = kullanimDil().nasilKullanilacaginiOgrenKapat();
    s.olumsuzYazi = kullanimDil().iptal();
    s.olumluYazi = kullanimDil().simdiKapat();
    s.ekOnaySayisi = 10;
    auto d = Dialoglar::goster(s);
    if (!co_await d)
        co_return false;
    // Written before the second dialog opens, so the choice stands however that dialog is closed.
    GenelAyar::inst().ayarServis().setIsNasilKullanilirGoster();
    Dialoglar::Secenek b;
    b.baslik = kullanimDil().uyari();
    b.mesaj = kullanimDil().nasilKullanilacaginiOgrenNerede();
    b.olumluYazi = kullanimDil().tamam();
    auto bd = Dialoglar::goster(b);
    co_await bd;
    auto r = GenelAyar::inst().arayuzuYenidenCiz();
    co_await r;
    co_return true;
}

void KullanimWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is 2 wide and centred on the outline, so an inset of 1.5 leaves the border half a
    // pixel inside the widget. At a height of 52 the shape is 49 high and its ends have a radius
    // of 24.5.
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QPainterPath hap;
    hap.addRoundedRect(r, r.height() / 2, r.height() / 2);
    p.fillPath(hap, QColor(0xFF9800));
    p.setPen(QPen(QColor(0x4E342E), 2));
    p.drawPath(hap);
}

void KullanimWidget::mouseReleaseEvent(QMouseEvent* olay)
{
    // A press that is dragged off the pill before the release does not open the guide.
    if (rect().contains(olay->position().toPoint()))
        ac();
}
