/*
 * Builds the settings screen in its constructor: an app bar with close and confirm buttons above a
 * scrolling card, which stays hidden until the controller reports its rows as loaded. The rows
 * come from the controller's ayarListesi and are laid into the card as they are handed over.
 * Closing pops the route without a result, while confirming leaves the decision to onTamam. The
 * route has to be registered before a file run can open the screen.
 */
#include "arayuz/widget/rapor/ayar/rapor_ayar_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

RaporAyarEkran::RaporAyarEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<RaporAyarController>());
    auto* c = _c;
    const DilGenel& dil = DilGenel::inst();

    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    auto* kapat = new QToolButton;
    kapat->setObjectName(QStringLiteral("kapat"));
    kapat->setIcon(Ikonlar::kapat());
    kapat->setAutoRaise(true);
    kapat->setToolTip(dil.kapat());
    kapat->setAccessibleName(dil.kapat());
    kapat->setFocusPolicy(Qt::StrongFocus);
    connect(kapat, &QToolButton::clicked, this, [] { Navigasyon::instance().pop(); });
    auto* tamam = new QPushButton(dil.tamam());
    tamam->setObjectName(QStringLiteral("tamam"));
    tamam->setFlat(true);
    tamam->setStyleSheet(QStringLiteral("color: white;"));
    connect(tamam, &QPushButton::clicked, this, [this, c] { QCoro::connect(c->onTamam(), this, [] {}); });
    auto* baslik = new QLabel(dil.ayarlar());
    baslik->setStyleSheet(QStringLiteral("color: white; font-size: 18px;"));
    baslik->setWordWrap(false);
    sutun->addWidget(new AppBarOzel(baslik, {.leading = kapat, .actions = {tamam}}, this));

    auto* form = new QWidget;
    _satirlar = new QVBoxLayout(form);
    _satirlar->setContentsMargins(0, 0, 0, 0);
    _satirlar->setSpacing(0);
    auto* kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    // No stop of its own for Tab: it scrolls to the row that has the focus.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    auto* govde = new QWidget;
    auto* govdeSutun = new QVBoxLayout(govde);
    auto* kart = new Cerceve(QString(), form, nullptr, false, govde);
    govdeSutun->addWidget(kart);
    govdeSutun->addStretch();
    kaydirma->setWidget(govde);
    sutun->addWidget(kaydirma, 1);
    kart->setVisible(false);

    c->isYuklendi.bagla(this, [this, c, kart, kapat, tamam](bool yuklendi) {
        if (!yuklendi)
            return;
        // A row deleted meanwhile reads as null through its QPointer, and one that already has a
        // parent is left where it is. Adding a row gives it to the form, which deletes it from
        // then on.
        for (const QPointer<QWidget>& w : c->ayarListesi)
            if (w && !w->parent())
                _satirlar->addWidget(w);
        kart->setVisible(true);
        // Tab runs from the bar's buttons down the rows in the order they are shown.
        QWidget* onceki = tamam;
        QWidget::setTabOrder(kapat, tamam);
        for (QWidget* w : _satirlar->parentWidget()->findChildren<QWidget*>())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(_satirlar->parentWidget())) {
                // Links each focusable row to the one before: with rows A and B the order is
                // kapat, tamam, A, B. Visibility is tested relative to the form, so it does not
                // matter whether the screen itself is shown yet.
                QWidget::setTabOrder(onceki, w);
                onceki = w;
            }
    });
    // Enter on opening goes on, as a dialog's default button does.
    QTimer::singleShot(0, tamam, [tamam] { tamam->setFocus(Qt::OtherFocusReason); });
}

void RaporAyarEkran::rotaKaydet()
{
    // Registers a factory, not a screen: each call makes a new one without a parent.
    Navigasyon::instance().kaydet(RaporAyarController::rota, [] { return new RaporAyarEkran; });
}
