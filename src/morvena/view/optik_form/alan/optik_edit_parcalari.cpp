/*
 * Builds the common frame of an edit screen and the labelled controls inside it. sutun makes the
 * screen's column, and cubuk and govde each append to it, so the bar has to be added before the
 * body to stand above it. kutu wraps a control with its label and a message line, which it hands
 * back for the caller to fill. geriVeOdak needs the first control to exist already.
 */
#include "morvena/view/optik_form/alan/optik_edit_parcalari.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "morvena/view/okul/ekran_parcalari.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace optik_edit_parcalari {

QVBoxLayout* sutun(QWidget* ekran)
{
    auto* s = new QVBoxLayout(ekran);
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(0);
    return s;
}

Cubuk cubuk(QWidget* ekran, QVBoxLayout* sutun, const QString& eylemYazi, const QString& eylemAdi,
            std::function<void()> kapat, std::function<void()> eylem)
{
    AppBarOzel::Secenek s;
    s.leading = ekran_parcalari::ikonDugme(QStringLiteral("✕"), DilGenel::inst().kapat(), std::move(kapat), ekran);
    s.leading->setObjectName(QStringLiteral("kapat"));
    // The title label is made further down; both pointers go back to the caller, since the label
    // starts without text.
    Cubuk c{nullptr, ekran_parcalari::metinDugme(eylemYazi, std::move(eylem), ekran)};
    c.eylem->setObjectName(eylemAdi);
    s.actions = {c.eylem};
    c.baslik = new QLabel(ekran);
    c.baslik->setObjectName(QStringLiteral("baslik"));
    sutun->addWidget(new AppBarOzel(c.baslik, s, ekran));
    return c;
}

void geriVeOdak(QWidget* ekran, QWidget* ilk, std::function<void()> geri)
{
    NavigasyonGeri::kisayollariKur(ekran, std::move(geri));
    EkranBase::ilkKontrolAta(ekran, ilk);
    // The zero timer sets the focus once control is back in the event loop, and with ilk as its
    // context the call is dropped if that control is destroyed first.
    QTimer::singleShot(0, ilk, [ilk] { ilk->setFocus(); });
}

void govde(QWidget* ekran, QVBoxLayout* sutun, const QString& baslik, QWidget* form)
{
    auto* g = new QWidget;
    auto* gs = new QVBoxLayout(g);
    gs->addWidget(new Cerceve(baslik, form, nullptr, false, g));
    // The stretch takes the spare height, so a short form stays at the top instead of being spread
    // over the screen.
    gs->addStretch(1);
    auto* kaydirma = new QScrollArea(ekran);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    // No stop of its own for Tab: it scrolls to the control that has the focus.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    // g was made without a parent; the scroll area takes ownership of it here.
    kaydirma->setWidget(g);
    sutun->addWidget(kaydirma, 1);
}

Kutu kutu(QWidget* ebeveyn, const QString& etiket, QWidget* kontrol, QToolButton* ekle)
{
    auto* k = new QWidget(ebeveyn);
    auto* ks = new QVBoxLayout(k);
    ks->setContentsMargins(0, 0, 0, 0);
    if (!etiket.isEmpty()) {
        auto* e = new QLabel(etiket, k);
        e->setBuddy(kontrol);
        ks->addWidget(e);
    }
    kontrol->setAccessibleName(etiket);
    // A tooltip the control already has is kept; the accessible name above is always replaced,
    // even by an empty label.
    if (kontrol->toolTip().isEmpty())
        kontrol->setToolTip(etiket);
    if (ekle) {
        auto* yatay = new QHBoxLayout;
        yatay->addWidget(kontrol, 1);
        yatay->addWidget(ekle);
        ks->addLayout(yatay);
    } else {
        ks->addWidget(kontrol);
    }
    QLabel* m = mesaj(k);
    ks->addWidget(m);
    return {k, m};
}

QLabel* mesaj(QWidget* ebeveyn)
{
    auto* m = new QLabel(ebeveyn);
    m->setStyleSheet(QStringLiteral("color: #d32f2f;"));
    return m;
}

void yanYana(QVBoxLayout* sutun, QWidget* a, QWidget* b)
{
    auto* y = new QHBoxLayout;
    y->addWidget(a, 1);
    y->addWidget(b, 1);
    sutun->addLayout(y);
}

QLineEdit* sayiKutusu(QWidget* ebeveyn)
{
    auto* e = new QLineEdit(ebeveyn);
    // The pattern also matches empty text, so the box can be cleared, but it lets in no sign or
    // space. It sets no limit on length, so a reader of the number must still handle overflow.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    e->setInputMethodHints(Qt::ImhDigitsOnly);
    return e;
}

QComboBox* secici(QWidget* ebeveyn, int enAz)
{
    auto* s = new QComboBox(ebeveyn);
    s->setFocusPolicy(Qt::StrongFocus);
    // The width follows enAz characters rather than the longest entry, so one long entry does not
    // widen the form.
    s->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    s->setMinimumContentsLength(enAz);
    return s;
}

QWidget* ayrac(QWidget* ebeveyn)
{
    auto* f = new QFrame(ebeveyn);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

}
