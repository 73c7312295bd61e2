#include "arayuz/widget/ogretici_base.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/motor/ekran_base.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextOption>

KocIsaretiOverlay::KocIsaretiOverlay(QWidget* baglam, std::vector<OgreticiHedef> hedefler, QColor golge,
                                     double opaklik, QString atlaYazi, std::function<void()> bitti,
                                     std::function<bool()> atlandi)
    : QWidget(baglam->window()), _baglam(baglam), _hedefler(std::move(hedefler)), _golge(golge), _bitti(std::move(bitti)),
      _atlandi(std::move(atlandi))
{
    setObjectName(QStringLiteral("kocIsaretiOverlay"));
    _golge.setAlphaF(opaklik);
    setGeometry(parentWidget()->rect());
    parentWidget()->installEventFilter(this);
    auto* d = new QPushButton(atlaYazi, this);
    d->setObjectName(QStringLiteral("atla"));
    d->setFlat(true);
    d->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    _atla = d;
    connect(d, &QPushButton::clicked, this, &KocIsaretiOverlay::atla);
    _atla->move(16, height() - 56);
    _atla->installEventFilter(this);
    // The tour is modal over its screen: while both show, the keyboard stays on its skip button,
    // as the mouse stays on the tour. A screen that takes the focus meanwhile gets it back
    // afterwards. Another tour over this one keeps its own skip button, and a screen opened over
    // the tour's own keeps the keyboard.
    _odakIzleme = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* simdi) {
        if (!isVisible() || !_baglam || !_baglam->isVisible() || !simdi || simdi == _atla || simdi->window() != window() ||
            qobject_cast<KocIsaretiOverlay*>(simdi->parentWidget()))
            return;
        _oncekiOdak = simdi;
        _atla->setFocus(Qt::OtherFocusReason);
    });
}

// The skip button goes with the base class, after these members: while it holds the focus its
// going reports a focus change, which must not reach the watcher above.
KocIsaretiOverlay::~KocIsaretiOverlay()
{
    disconnect(_odakIzleme);
}

QRectF KocIsaretiOverlay::hedefAlani() const
{
    if (_adim >= int(_hedefler.size()))
        return {};
    const OgreticiHedef& h = _hedefler[size_t(_adim)];
    QRectF r = h.alan;
    if (h.kontrol)
        r = QRectF(h.kontrol->mapTo(window(), QPoint(0, 0)), h.kontrol->size());
    // A margin of 10 between the target and the edge of its light.
    return r.adjusted(-10, -10, 10, 10);
}

void KocIsaretiOverlay::ileri()
{
    if (++_adim >= int(_hedefler.size())) {
        if (_bitti)
            _bitti();
        close();
        deleteLater();
        return;
    }
    update();
}

void KocIsaretiOverlay::atla()
{
    if (!_atlandi || _atlandi()) {
        close();
        deleteLater();
    }
}

namespace {
// Draws `metin` wrapped in `r`, each paragraph in its own reading direction (its full stop at its
// end), aligned to the start edge of the screen's direction unless centred; returns its height.
int paragraflar(QPainter& p, const QRect& r, const QString& metin, bool ortali, bool rtl, bool ciz)
{
    int y = r.top();
    const QFontMetrics fm(p.font());
    for (const QString& paragraf : metin.split(QLatin1Char('\n'))) {
        QTextOption o;
        o.setWrapMode(QTextOption::WordWrap);
        o.setTextDirection(paragraf.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        o.setAlignment(ortali ? Qt::AlignHCenter : (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
        const int yukseklik = std::max(fm.height(), fm.boundingRect(QRect(0, 0, r.width(), 100000), Qt::TextWordWrap, paragraf).height());
        if (ciz)
            p.drawText(QRectF(r.left(), y, r.width(), yukseklik), paragraf, o);
        y += yukseklik;
    }
    return y - r.top();
}
}

void KocIsaretiOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF hedef = hedefAlani();
    QPainterPath perde;
    perde.addRect(rect());
    QPainterPath isik;
    const OgreticiHedef& h = _hedefler[size_t(std::min<int>(_adim, int(_hedefler.size()) - 1))];
    if (h.sekil == OgreticiHedef::Sekil::daire)
        isik.addEllipse(hedef);
    else
        isik.addRoundedRect(hedef, h.koseYaricapi, h.koseYaricapi);
    p.fillPath(perde.subtracted(isik), _golge);

    if (!h.satirlar.empty()) {
        satirlariCiz(p, h, hedef);
        return;
    }
    int y = int(h.altta ? hedef.bottom() + 20 : hedef.top() - 140);
    if (!h.resimYolu.isEmpty()) {
        QPixmap resim(h.resimYolu);
        if (!resim.isNull()) {
            p.drawPixmap(QRect(width() / 4, y + 5, 70, 70), resim);
            y += 95;
        }
    }
    QFont f = font();
    f.setPointSize(18);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0xFFC107));
    paragraflar(p, QRect(20, y, width() - 40, 120), h.metin, false, layoutDirection() == Qt::RightToLeft, true);
}

void KocIsaretiOverlay::satirlariCiz(QPainter& p, const OgreticiHedef& h, const QRectF& hedef)
{
    // Each line wraps in the width left of its start inset; the block sits 20 from the target.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int genislik = width() - 40;
    std::vector<QRect> alanlar;
    int toplam = 0;
    for (const OgreticiHedef::Satir& s : h.satirlar) {
        QFont f = font();
        f.setPixelSize(s.boy);
        f.setBold(s.kalin);
        p.setFont(f);
        const int w = std::max(10, genislik - s.solBosluk);
        const int yukseklik = paragraflar(p, QRect(0, 0, w, 0), s.metin, s.ortali, rtl, false);
        toplam += s.ustBosluk + yukseklik;
        alanlar.push_back(QRect(0, 0, w, yukseklik));
    }
    int y = int(h.altta ? hedef.bottom() + 20 : hedef.top() - 20 - toplam);
    for (size_t i = 0; i < h.satirlar.size(); ++i) {
        const OgreticiHedef::Satir& s = h.satirlar[i];
        QFont f = font();
        f.setPixelSize(s.boy);
        f.setBold(s.kalin);
        p.setFont(f);
        p.setPen(s.renk);
        y += s.ustBosluk;
        // The start inset is taken from the start edge of the screen's direction.
        const QRect r(rtl ? 20 : 20 + s.solBosluk, y, alanlar[i].width(), alanlar[i].height());
        paragraflar(p, r, s.metin, s.ortali, rtl, true);
        y += r.height();
    }
}

void KocIsaretiOverlay::mouseReleaseEvent(QMouseEvent*)
{
    ileri();
}

void KocIsaretiOverlay::showEvent(QShowEvent* olay)
{
    QWidget::showEvent(olay);
    QWidget* onceki = window()->focusWidget();
    if (onceki && onceki != _atla)
        _oncekiOdak = onceki;
    _atla->setFocus(Qt::OtherFocusReason);
}

void KocIsaretiOverlay::hideEvent(QHideEvent* olay)
{
    QWidget::hideEvent(olay);
    if (_oncekiOdak && _oncekiOdak->isVisible())
        _oncekiOdak->setFocus(Qt::OtherFocusReason);
    else if (auto* ekran = qobject_cast<EkranBase*>(_baglam.data()))
        // The control it took the keys from is gone (its screen built anew meanwhile).
        ekran->ilkKontroleOdaklan();
}

bool KocIsaretiOverlay::eventFilter(QObject* nesne, QEvent* olay)
{
    // By keyboard the arrows step on; Return and Space press the skip button, and Escape stays the
    // screen's own back key.
    if (nesne == _atla && (olay->type() == QEvent::ShortcutOverride || olay->type() == QEvent::KeyPress)) {
        const int tus = static_cast<QKeyEvent*>(olay)->key();
        if (tus == Qt::Key_Right || tus == Qt::Key_Down || tus == Qt::Key_PageDown) {
            olay->accept();
            if (olay->type() == QEvent::KeyPress)
                ileri();
            return true;
        }
    }
    if (nesne == parent() && olay->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        _atla->move(16, height() - 56);
    }
    return QWidget::eventFilter(nesne, olay);
}

// --- OgreticiBase ---

OgreticiBase::~OgreticiBase()
{
    _bekleme.reset();
    if (_calisan)
        _calisan->deleteLater();
}

QCoro::Task<bool> OgreticiBase::getGosterildi(QString ad)
{
    const GenelAyar& g = GenelAyar::inst();
    const bool var = g.hasAyarServis() && g.ayarServis().getGosterim(ad) != nullptr;
    co_return var;
}

QCoro::Task<bool> OgreticiBase::isGosterildi() const
{
    auto t = getGosterildi(ogreticiAd());
    const bool sonuc = co_await t;
    co_return sonuc;
}

QCoro::Task<bool> OgreticiBase::isGosterilebilir()
{
    co_return true;
}

QCoro::Task<void> OgreticiBase::setGosterildi(QString ad)
{
    GenelAyar& g = GenelAyar::inst();
    if (g.hasAyarServis() && !g.ayarServis().gosterimKaydet(ad))
        qWarning().noquote() << "OgreticiBase->setGosterildi: not recorded" << ad;
    co_return;
}

void OgreticiBase::tur(std::vector<OgreticiHedef> h, double opaklik, std::function<void()> bitti,
                       std::function<void()> gosterildi)
{
    // One tour at a time over a window: a tour due while another shows waits until that one ends.
    for (KocIsaretiOverlay* onceki : baglam->window()->findChildren<KocIsaretiOverlay*>(Qt::FindDirectChildrenOnly)) {
        if (!onceki->isVisible() || !onceki->baglam() || !onceki->baglam()->isVisible())
            continue;
        _bekleme = std::make_unique<QObject>();
        QObject::connect(onceki, &QObject::destroyed, _bekleme.get(),
                         [this, h = std::move(h), opaklik, bitti = std::move(bitti), gosterildi = std::move(gosterildi)] {
                             // Its own call ends this connection, and the object it hangs on: a copy runs on.
                             auto hedef = h;
                             auto b = bitti;
                             auto g = gosterildi;
                             _bekleme.release()->deleteLater();
                             if (baglam)
                                 tur(std::move(hedef), opaklik, std::move(b), std::move(g));
                         });
        return;
    }
    auto* o = new KocIsaretiOverlay(baglam, std::move(h), _golgeRengi, opaklik, DilGenel::inst().atla().toUpper(),
                                    [bitti] { if (bitti) bitti(); },
                                    [bitti] {
                                        if (bitti)
                                            bitti();
                                        return true;
                                    });
    _calisan = o;
    o->show();
    o->raise();
    if (gosterildi)
        gosterildi();
}

QCoro::Task<void> OgreticiBase::goster()
{
    if (!baglam) {
        qDebug() << "OgreticiBase BuildContext ayarlanmadı";
        co_return;
    }
    auto gt = isGosterilebilir();
    if (!co_await gt)
        co_return;
    auto gs = isGosterildi();
    if (co_await gs)
        co_return;
    auto it = initTargets();
    co_await it;
    if (hedefler.empty() || !baglam)
        co_return;
    // Counted as shown once it is on screen, whether the user goes through it or skips it.
    tur(hedefler, opacityShadow(), onBitti(), [this] {
        auto kt = setGosterildi(ogreticiAd());
        Q_UNUSED(kt);
    });
}

QCoro::Task<void> OgreticiBase::gosterOzel(std::vector<OgreticiHedef> ozel)
{
    if (!baglam) {
        qDebug() << "OgreticiBase BuildContext ayarlanmadı";
        co_return;
    }
    if (ozel.empty())
        co_return;
    tur(std::move(ozel), 0.8, onBittiFn);
}
