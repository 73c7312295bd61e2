/*
 * Draws one form field as a picture whenever the channel sends one. guncelle() renders in a
 * coroutine and stores the image and its PNG bytes together; paintEvent() and heightForWidth()
 * only read the stored image. The counter _nesil lets a finished drawing see that a newer value
 * has arrived.
 */
#include "morvena/view/optik_form/alan/form_alan_onizleme_widget.h"

#include "arayuz/io/servis/servis_bildirim.h"
#include "morvena/view/optik_form/ayar/optik_form_ayar.h"
#include "morvena/view/optik_form/hesaplama/koordinat_form.h"
#include "morvena/view/optik_form/hesaplama/resim_olusturucu.h"

#include <QBuffer>
#include <QPainter>
#include <QPointer>

#include <exception>

FormAlanOnizlemeWidget::FormAlanOnizlemeWidget(AlanOnizlemeKanal* kanal, QWidget* ebeveyn) : QWidget(ebeveyn)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (kanal)
        connect(kanal, &AlanOnizlemeKanal::alanGeldi, this, [this](std::optional<OptikFormAlanEntity> a) {
            auto t = guncelle(std::move(a));
            Q_UNUSED(t);
        });
}

QCoro::Task<void> FormAlanOnizlemeWidget::guncelle(std::optional<OptikFormAlanEntity> alan)
{
    // Raised before any check, so a clear or an incomplete field also makes a running drawing
    // stale.
    const int nesil = ++_nesil;
    QPointer<FormAlanOnizlemeWidget> bu(this);
    if (!alan) {
        _png.reset();
        _resim = QImage();
        updateGeometry();
        update();
        co_return;
    }
    // An incomplete field keeps the last picture.
    if (alan->f == 0 || alan->m == 0 || alan->r == 0 || alan->h.isEmpty() || alan->k.isEmpty())
        co_return;
    QImage r;
    try {
        const bool yuksek = optik_form::Ayar().isOkumaPerformansiYuksek();
        const auto koordinat = KoordinatForm::getInstance(nullptr, katsayi);
        koordinat->sabitler = _sabitler;
        KoordinatAlan ka = FormSabitleri::getKoordinatAlan(koordinat.get(), *alan);
        auto t = ResimOlusturucu::getAlanImage(ka, 1, yuksek, true);
        r = co_await t;
    } catch (const std::exception& e) {
        if (bu)
            ServisBildirim::hata(QString::fromUtf8(e.what()));
        co_return;
    }
    // The widget may have been destroyed during the wait, so bu is tested before any member is
    // read.
    if (!bu || _nesil != nesil)
        co_return;
    QByteArray bayt;
    if (!r.isNull()) {
        QBuffer b(&bayt);
        b.open(QIODevice::WriteOnly);
        r.save(&b, "PNG");
    }
    if (bayt.isEmpty()) {
        _png.reset();
        _resim = QImage();
    } else {
        _png = bayt;
        _resim = r;
    }
    ++_cizimSayisi;
    updateGeometry();
    update();
}

QSize FormAlanOnizlemeWidget::sizeHint() const { return QSize(400, heightForWidth(400)); }

int FormAlanOnizlemeWidget::heightForWidth(int w) const
{
    if (_resim.isNull() || _resim.width() <= 0)
        return 40;
    // A picture is never enlarged: 600 by 300 at width 400 needs 400 * 300 / 600 = 200 pixels, but
    // at width 900 it stays 300 high.
    const int gosterilen = std::min(w, _resim.width());
    return std::max(40, gosterilen * _resim.height() / _resim.width());
}

void FormAlanOnizlemeWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (_resim.isNull())
        return;
    // The same limit of 1.0 as in heightForWidth(), so the picture fits the height asked for; a
    // smaller one is centred across.
    const double olcek = std::min(1.0, double(width()) / _resim.width());
    const QSizeF boy(_resim.width() * olcek, _resim.height() * olcek);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(QPointF((width() - boy.width()) / 2, 0), boy), _resim);
}
