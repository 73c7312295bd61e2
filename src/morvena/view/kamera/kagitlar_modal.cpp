/*
 * Builds the bottom sheet that lists the papers and opens the editor for the chosen one. goster
 * makes one action per paper and hands it to the dialog request twice, as a plain option with its
 * action and through the detail builder, which creates a KagitlarModalSatir for it. A row knows
 * nothing of the camera or the editor; it just runs the function it was given. The presenter is
 * awaited, so the task lasts as long as the sheet.
 */
#include "morvena/view/kamera/kagitlar_modal.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/navigasyon.h"
#include "morvena/core/dil.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>

namespace kamera {

KagitlarModalSatir::KagitlarModalSatir(const KagitEntity& kagit, std::function<void()> eylem, QWidget* ebeveyn)
    : QWidget(ebeveyn), _eylem(std::move(eylem))
{
    setObjectName(QStringLiteral("kagitSatiri"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(44);
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(16, 6, 16, 6);
    const QString metin = KagitlarModalController::satirMetni(kagit);
    const QString puan = KagitlarModalController::puanMetni(kagit);
    auto* ad = new QLabel(metin, this);
    ad->setObjectName(QStringLiteral("kagitAd"));
    // Plain text, so a name holding something like <b> is shown as typed and not read as markup.
    ad->setTextFormat(Qt::PlainText);
    auto* puanYazi = new QLabel(puan, this);
    puanYazi->setObjectName(QStringLiteral("kagitPuan"));
    satir->addWidget(ad, 1);
    satir->addWidget(puanYazi);
    // The row itself has no text, so a screen reader gets the name and the points from here.
    setAccessibleName(metin + QLatin1Char(' ') + puan);
}

void KagitlarModalSatir::keyPressEvent(QKeyEvent* olay)
{
    if ((olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter || olay->key() == Qt::Key_Space) && _eylem) {
        _eylem();
        return;
    }
    // Other keys go to the base class, which ignores them, so they can reach the parent widgets.
    QWidget::keyPressEvent(olay);
}

void KagitlarModalSatir::mouseReleaseEvent(QMouseEvent* olay)
{
    // Letting go outside the row does nothing, so a press can be called off by dragging away.
    if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()) && _eylem)
        _eylem();
}

void KagitlarModalSatir::paintEvent(QPaintEvent*)
{
    // A plain QWidget draws no focus mark, so the row tints itself for keyboard users.
    if (!hasFocus())
        return;
    QPainter p(this);
    QColor renk = palette().color(QPalette::Highlight);
    renk.setAlpha(0x42);
    p.fillRect(rect(), renk);
}

QCoro::Task<void> KagitlarModal::goster(KameraController* c)
{
    QPointer<KameraController> kamera(c);
    KagitlarModalController m(c);  // sorts the working set's list by number
    const std::vector<KagitPtr> kagitlar = m.kagitlar();
    std::vector<std::function<void()>> eylemler;
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::altSayfa;
    istek.baslik = KagitlarModalController::baslik(Dil::inst().kagitlar(), kagitlar.size());
    istek.iptalMetni = DilGenel::inst().kapat();
    for (const KagitPtr& k : kagitlar) {
        // Holds the paper by shared pointer, but the controller weakly, as it may be gone when the
        // row is chosen. The sheet is closed before the editor opens. The task of onDuzenle is not
        // awaited; QCoro starts it at once and it runs on.
        auto eylem = [kamera, k] {
            Navigasyon::instance().overlaylariKapat();
            if (kamera)
                kamera->onDuzenle(k);
        };
        istek.secenekler << KagitlarModalController::satirMetni(*k);
        istek.satirEylemleri.push_back(eylem);
        eylemler.push_back(eylem);
    }
    // Captures copies, so the builder does not depend on this coroutine's locals. Both lists have
    // the same order and length, which the shared index relies on.
    istek.detay = [kagitlar, eylemler](QWidget* ebeveyn) -> QWidget* {
        auto* kutu = new QWidget(ebeveyn);
        kutu->setObjectName(QStringLiteral("kagitlarModal"));
        auto* sutun = new QVBoxLayout(kutu);
        sutun->setContentsMargins(0, 6, 0, 0);
        sutun->setSpacing(0);
        auto* tutamak = new QFrame(kutu);
        tutamak->setObjectName(QStringLiteral("tutamak"));
        tutamak->setFixedSize(40, 4);
        tutamak->setStyleSheet(QStringLiteral("#tutamak { background: #9E9E9E; border-radius: 2px; }"));
        sutun->addWidget(tutamak, 0, Qt::AlignHCenter);
        sutun->addSpacing(6);
        for (size_t i = 0; i < kagitlar.size(); ++i) {
            // Lines go between rows: three papers give two.
            if (i > 0) {
                auto* cizgi = new QFrame(kutu);
                cizgi->setObjectName(QStringLiteral("kagitAyrac"));
                cizgi->setFrameShape(QFrame::HLine);
                cizgi->setFrameShadow(QFrame::Plain);
                sutun->addWidget(cizgi);
            }
            sutun->addWidget(new KagitlarModalSatir(*kagitlar[i], eylemler[i], kutu));
        }
        sutun->addStretch();
        return kutu;
    };
    co_await DialogSunucu::aktif().goster(std::move(istek));
}

}
