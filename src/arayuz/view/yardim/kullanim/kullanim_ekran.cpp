/*
 * Shows the usage guide as a scrolling list of cards, below a video card when the application
 * gives a video. The controller's `liste` is bound to listeyiCiz, which discards the old rows and
 * builds a card per step; a click on a card goes back to the controller's adimSecildi. The
 * controller starts the first load, and showEvent asks for a new one when the screen is shown
 * again. Rows live in a layout of their own, so a redraw leaves the video card alone.
 */
#include "arayuz/view/yardim/kullanim/kullanim_ekran.h"

#include "arayuz/core/yon_helper.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/yardim/kullanim/kullanim_controller.h"
#include "arayuz/view/yardim/kullanim/kullanim_data.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The state at the row's end: its text while it is short, else the icon.
QWidget* kullanimDurumu(GerceklesmeDurumType d, QWidget* ebeveyn)
{
    // Null means no widget at all, so the caller tests the result before adding it.
    if (d == GerceklesmeDurumType::bilinmiyor)
        return nullptr;
    const bool yapildi = d == GerceklesmeDurumType::yapildi;
    const QString yazi = yapildi ? DilGenel::inst().yapildi() : DilGenel::inst().yapilmadi();
    const QColor renk = yapildi ? QColor(0x2E7D32) : QColor(0xC62828);
    auto* l = new QLabel(ebeveyn);
    l->setObjectName(QStringLiteral("durum"));
    if (yazi.size() <= KullanimEkran::durumYazisiEnFazla) {
        l->setText(yazi);
        l->setStyleSheet(QStringLiteral("color: %1;").arg(renk.name()));
    } else {
        l->setPixmap(WidgetTema::boyaliIkon(Ikonlar::sembol(yapildi ? QStringLiteral("✓") : QStringLiteral("⚠")), renk, 24));
        // A pixmap has no text to read out, so the tooltip and the accessible name carry it.
        l->setToolTip(yazi);
        l->setAccessibleName(yazi);
    }
    return l;
}

}

void KullanimEkran::kaydet()
{
    Navigasyon::instance().kaydet(QString::fromLatin1(rota), [] { return new KullanimEkran; });
}

KullanimEkran::KullanimEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<KullanimController>());
    const DilGenel& dil = DilGenel::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    auto* baslik = new QLabel(dil.nasilKullanilir());
    baslik->setStyleSheet(QStringLiteral("color: white; font-size: 18px;"));
    sutun->addWidget(new AppBarOzel(baslik, {}, this));

    auto* kaydirma = new QScrollArea(this);
    // Its steps are the Tab stops; the area itself is none.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    auto* icerik = new QWidget;
    auto* icerikSutun = new QVBoxLayout(icerik);
    // Decided once, at construction: a video registered later does not appear on an open screen.
    if (_c->isTemelVideo()) {
        auto* video = new QPushButton(QStringLiteral("▶  ") + dil.onizlemeVideosu(), icerik);
        video->setObjectName(QStringLiteral("temelVideo"));
        video->setMinimumHeight(56);
        connect(video, &QPushButton::clicked, this, [this] {
            auto t = _c->temelVideoyuAc();
            Q_UNUSED(t);
        });
        icerikSutun->addWidget(video);
    }
    _adimlar = new QVBoxLayout;
    icerikSutun->addLayout(_adimlar);
    icerikSutun->addStretch();
    kaydirma->setWidget(icerik);
    sutun->addWidget(kaydirma, 1);

    _c->liste.bagla(this, [this](const auto&) { listeyiCiz(); });
    auto* yukleniyor = new Loader(this);
    yukleniyor->bagla(_c->isBusy);
}

void KullanimEkran::showEvent(QShowEvent* olay)
{
    EkranBase::showEvent(olay);
    // Skips the first show, whose load the controller starts in onReady, and shows sent by the
    // window system, such as restoring a minimised window.
    if (_gosterildi && !olay->spontaneous()) {
        auto t = _c->yukle();
        Q_UNUSED(t);
    }
    _gosterildi = true;
}

void KullanimEkran::listeyiCiz()
{
    // The focus on the old rows, or still on the bar where the screen opened before the steps came,
    // goes to the first step.
    QWidget* odak = QApplication::focusWidget();
    const auto* alan = findChild<QScrollArea*>();
    // Covers the first fill: no rows yet, and the focus in this screen but outside the scroll
    // area. Focus on the video card is left where it is.
    bool ilkAdimaOdaklan =
        isVisible() && odak && _adimlar->count() == 0 && isAncestorOf(odak) && alan && !alan->isAncestorOf(odak);
    // Has to run before the rows go, since hiding a focused widget moves the focus elsewhere.
    for (int i = 0; odak && isVisible() && i < _adimlar->count(); ++i)
        if (QWidget* w = _adimlar->itemAt(i)->widget(); w && (w == odak || w->isAncestorOf(odak)))
            ilkAdimaOdaklan = true;
    // Later in the loop: the accessibility layer may still be asking about the old rows.
    while (QLayoutItem* o = _adimlar->takeAt(0)) {
        if (QWidget* w = o->widget()) {
            // Hidden at once because the deletion waits for the event loop; until then the old
            // card would still show.
            w->hide();
            w->deleteLater();
        }
        // takeAt gives up ownership of the item, and deleting the item does not delete its widget.
        delete o;
    }
    const DilGenel& dil = DilGenel::inst();
    const QColor ipucuRengi = WidgetTema::isKoyu() ? WidgetTema::ikincil() : WidgetTema::birincil();
    bool ilk = true;
    for (const auto& adim : _c->liste.liste()) {
        // A line goes before each card but the first: three steps give five items.
        if (!ilk) {
            auto* cizgi = new QFrame;
            cizgi->setFrameShape(QFrame::HLine);
            cizgi->setFrameShadow(QFrame::Sunken);
            _adimlar->addWidget(cizgi);
        }
        ilk = false;
        auto* kart = new QPushButton;
        kart->setObjectName(QStringLiteral("adim%1").arg(adim->id));
        kart->setFlat(true);
        auto* sutun = new QVBoxLayout(kart);
        sutun->setContentsMargins(12, 10, 12, 10);
        auto* ust = new QHBoxLayout;
        QFont buyuk = kart->font();
        buyuk.setPixelSize(22);
        for (const QString& parca : {adim->siraAd, adim->ad}) {
            if (parca.isEmpty())
                continue;
            // A step's number reads as the screen does: "١)" with its bracket at the end edge.
            const bool sira = parca == adim->siraAd;
            auto* l = new QLabel(sira ? YonHelper::siraNumarasi(parca, GenelAyar::inst().isRtl()) : parca, kart);
            l->setFont(buyuk);
            // Only the name wraps and takes the spare width; the number keeps to its own size.
            l->setWordWrap(parca == adim->ad);
            ust->addWidget(l, parca == adim->ad ? 1 : 0);
        }
        sutun->addLayout(ust);
        auto* alt = new QHBoxLayout;
        auto* ipucu = new QLabel(dil.ogrenmekIcinDokunun(), kart);
        ipucu->setObjectName(QStringLiteral("ipucu"));
        QFont kucuk = kart->font();
        kucuk.setPixelSize(14);
        kucuk.setWeight(QFont::Medium);
        ipucu->setFont(kucuk);
        ipucu->setStyleSheet(QStringLiteral("color: %1;").arg(ipucuRengi.name()));
        alt->addWidget(ipucu, 1);
        if (QWidget* durum = kullanimDurumu(adim->durum, kart))
            alt->addWidget(durum);
        sutun->addLayout(alt);
        // QPushButton's size hint counts its own text and icon, not a layout set on it; without
        // this the card would shrink to a plain button's height.
        kart->setMinimumHeight(sutun->sizeHint().height());
        // The button has no text of its own, so it needs a name: "1)" and "Start" become "1)
        // Start", and without an order label the name stands alone.
        const QString ad = adim->siraAd.isEmpty() ? adim->ad : adim->siraAd + QLatin1Char(' ') + adim->ad;
        kart->setAccessibleName(ad);
        kart->setToolTip(ad);
        // Capturing the shared pointer keeps the step alive even if the list is replaced while
        // this card exists.
        connect(kart, &QPushButton::clicked, this, [this, adim] {
            auto t = _c->adimSecildi(adim);
            Q_UNUSED(t);
        });
        _adimlar->addWidget(kart);
        // The count is 1 only right after the first card; after the second it is 3, as the line
        // between them counts too.
        if (ilkAdimaOdaklan && _adimlar->count() == 1)
            kart->setFocus(Qt::OtherFocusReason);
    }
}
