/*
 * Shows the settings rows of AyarController and keeps keyboard use steady while they are replaced.
 * The constructor builds the bar and an empty scroll area, then binds bolumleriKur to three
 * observables of the controller. Each time one of them fires, bolumleriKur removes the old
 * sections, asks the controller for new rows, renews the Tab order and puts the focus back.
 * sekmeSirasi serves both as the source of that order and as the way to remember which row had the
 * focus.
 */
#include "morvena/view/optik_form/disari_aktar/ayar_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "morvena/core/dil.h"
#include "morvena/view/okul/ekran_parcalari.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace optik_form {

namespace {
// The rows arrive without a parent; adding them to this layout makes them children of govde, so
// they are deleted along with the section.
QWidget* ayarEkranBolum(const QString& baslik, const QList<QWidget*>& satirlar, QWidget* ebeveyn)
{
    auto* govde = new QWidget;
    auto* s = new QVBoxLayout(govde);
    s->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : satirlar)
        s->addWidget(w);
    return new Cerceve(baslik, govde, nullptr, false, ebeveyn);
}
}

AyarEkran::AyarEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<AyarController>());
    const DilGenel& g = DilGenel::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);
    auto* kapat = ekran_parcalari::ikonDugme(QStringLiteral("✕"), g.kapat(), [this] { _c->kapat(); }, this);
    kapat->setObjectName(QStringLiteral("kapat"));
    // onKapat runs to its end within the click, as it never waits, so the task can be dropped.
    auto* tamam = ekran_parcalari::metinDugme(g.tamam(), [this] {
        auto t = _c->onKapat();
        Q_UNUSED(t);
    }, this);
    tamam->setObjectName(QStringLiteral("tamam"));
    _kapat = kapat;
    _tamam = tamam;
    auto* baslik = new QLabel(g.ayarlar(), this);
    AppBarOzel::Secenek s;
    s.leading = kapat;
    s.actions = {tamam};
    sutun->addWidget(new AppBarOzel(baslik, s, this));

    auto* govde = new QWidget;
    _bolumler = new QVBoxLayout(govde);
    auto* kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    // No stop of its own for Tab: it scrolls to the row that has the focus.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    kaydirma->setWidget(govde);
    sutun->addWidget(kaydirma, 1);
    // Bound only after _bolumler, _kapat and _tamam are set, because bolumleriKur reads all three.
    _c->ayarlar.bagla(this, [this](int) { bolumleriKur(); });
    _c->isDosyaTurleriniGoster.bagla(this, [this](bool) { bolumleriKur(); });
    _c->isOgrenciAyarlariniGoster.bagla(this, [this](bool) { bolumleriKur(); });
    NavigasyonGeri::kisayollariKur(this, [this] { _c->kapat(); });
    // Enter on opening goes on, as a dialog's default button does.
    QTimer::singleShot(0, _tamam, [this] { _tamam->setFocus(Qt::OtherFocusReason); });
}

QList<QWidget*> AyarEkran::sekmeSirasi() const
{
    QList<QWidget*> l{_kapat, _tamam};
    QWidget* govde = _bolumler->parentWidget();
    // isVisibleTo asks about visibility relative to govde, so the answer also holds before the
    // screen itself is shown. It leaves out old rows that are hidden but not yet deleted.
    for (QWidget* w : govde->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(govde) && w->isEnabled())
            l << w;
    return l;
}

void AyarEkran::bolumleriKur()
{
    // Rows are made afresh so that each shows the stored value; the old ones go later, never
    // while a tap on one of them may still be running.
    const QList<QWidget*> eski = sekmeSirasi();
    // Must be read before the old rows are hidden. The result is -1 when the focus is elsewhere, 0
    // or 1 for the bar's buttons and 2 or more for a row.
    const qsizetype odak = eski.indexOf(QApplication::focusWidget());
    while (QLayoutItem* i = _bolumler->takeAt(0)) {
        if (QWidget* w = i->widget()) {
            // Hiding takes the section out of sekmeSirasi at once, although deleteLater keeps it
            // among the children of govde until the event loop runs.
            w->hide();
            w->deleteLater();
        }
        // takeAt hands the item over to the caller, and deleting it does not delete its widget.
        // The stretch at the end is an item without a widget.
        delete i;
    }
    const DilGenel& g = DilGenel::inst();
    QWidget* p = _bolumler->parentWidget();
    const QList<QWidget*> dosya = _c->dosyaSatirlari();
    if (!dosya.isEmpty())
        _bolumler->addWidget(ayarEkranBolum(g.itemAyarlari(g.dosya()), dosya, p));
    _bolumler->addWidget(ayarEkranBolum(g.itemAyarlari(g.gorunum()), _c->gorunumSatirlari(), p));
    _bolumler->addWidget(ayarEkranBolum(Dil::inst().birlestirmeAyarlari(), _c->birlestirmeSatirlari(), p));
    _bolumler->addStretch(1);
    // Tab runs down the rows in the order they are shown, then back by the bar's buttons.
    const QList<QWidget*> sira = sekmeSirasi();
    for (qsizetype i = 1; i < sira.size(); ++i)
        QWidget::setTabOrder(sira[i - 1], sira[i]);
    // The bar's buttons survive a rebuild, so only rows need the focus back. If the list has
    // shrunk, the last control gets it: index 11 with 10 controls left becomes 9.
    if (odak >= 2)
        sira.value(std::min(odak, sira.size() - 1))->setFocus(Qt::OtherFocusReason);
}

void AyarEkran::kaydet()
{
    Navigasyon::instance().kaydet(AyarController::rota, [] { return new AyarEkran; });
}

}
