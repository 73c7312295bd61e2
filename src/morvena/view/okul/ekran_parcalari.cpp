/*
 * Builds the shared parts of list screens: buttons and rows that work from the keyboard, and a
 * frame of search bar, body and busy overlay. ikonDugme makes the frame's own buttons, and
 * metinDugme is a text-only variant of it. A frame is put together in steps: the constructor
 * creates the bar and an empty body, yerlestir fills the body and adds it to the column, and bitir
 * adds the overlay, back keys and first focus. ciz touches only widgets made by the constructor,
 * so it can be repeated whenever the title or mode changes.
 */
#include "morvena/view/okul/ekran_parcalari.h"

#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/tema.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/liste_ekran_parcalari.h"
#include "arayuz/widget/liste_parcalari.h"

#include <QEvent>
#include <QKeyEvent>
#include <QAbstractItemView>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Enter and Return press a focused tool button as Space does.
class EnterDugmesi : public QToolButton {
public:
    using QToolButton::QToolButton;

    // A drawing shown in the button's own text colour, enabled and disabled, as the style sheet
    // of the bar it stands in sets them: tinted again whenever that colour changes.
    void setCizim(const QIcon& cizim)
    {
        // The untinted drawing is kept so that each new tint starts from the source and not from
        // an already coloured icon.
        _cizim = cizim;
        boya();
    }

protected:
    void changeEvent(QEvent* olay) override
    {
        // The base class takes in the change before boya reads the palette. Setting an icon raises
        // neither of these events, so this does not loop.
        QToolButton::changeEvent(olay);
        if (olay->type() == QEvent::PaletteChange || olay->type() == QEvent::StyleChange)
            boya();
    }
    bool event(QEvent* olay) override
    {
        // Style sheet colours reach the palette while the base class handles Polish, so the tint
        // made earlier in setCizim may be out of date and is redone afterwards.
        const bool sonuc = QToolButton::event(olay);
        if (olay->type() == QEvent::Polish)
            boya();
        return sonuc;
    }
    void keyPressEvent(QKeyEvent* olay) override
    {
        if (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter) {
            // click() takes the same path as the mouse: it emits clicked, and does nothing on a
            // disabled button.
            click();
            return;
        }
        QToolButton::keyPressEvent(olay);
    }

private:
    void boya()
    {
        // Buttons that show plain text never receive a drawing and must stay without an icon.
        if (_cizim.isNull())
            return;
        const QPalette& p = palette();
        QIcon ikon(WidgetTema::boyaliIkon(_cizim, p.color(QPalette::Active, QPalette::ButtonText), 48));
        ikon.addPixmap(WidgetTema::boyaliIkon(_cizim, p.color(QPalette::Disabled, QPalette::ButtonText), 48), QIcon::Disabled);
        setIcon(ikon);
    }

    QIcon _cizim;
};

// Sees the view's key presses before the view does. The view is its parent, so the filter is
// destroyed with it and needs no other owner.
class SatirKlavyesi : public QObject {
public:
    SatirKlavyesi(QAbstractItemView* gorunum, std::function<void(int, bool)> eylem)
        : QObject(gorunum), _gorunum(gorunum), _eylem(std::move(eylem))
    {
    }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (nesne != _gorunum || olay->type() != QEvent::KeyPress)
            return false;
        auto* t = static_cast<QKeyEvent*>(olay);
        const bool enter = t->key() == Qt::Key_Return || t->key() == Qt::Key_Enter;
        if (!enter && t->key() != Qt::Key_Space)
            return false;
        const QModelIndex i = _gorunum->currentIndex();
        if (!i.isValid())
            return false;
        // Only Ctrl+Space counts as long: on row 3, Space gives (3, false), Ctrl+Space gives (3,
        // true), and Ctrl+Enter is still a tap. Returning true afterwards keeps the view from also
        // handling the key, which could select or activate the row a second time.
        _eylem(i.row(), t->key() == Qt::Key_Space && (t->modifiers() & Qt::ControlModifier));
        return true;
    }

private:
    QAbstractItemView* _gorunum;
    std::function<void(int, bool)> _eylem;
};
}

namespace ekran_parcalari {

void satirKlavyesi(QAbstractItemView* gorunum, std::function<void(int satir, bool uzun)> eylem)
{
    gorunum->setFocusPolicy(Qt::StrongFocus);
    gorunum->installEventFilter(new SatirKlavyesi(gorunum, std::move(eylem)));
}

QToolButton* ikonDugme(const QString& sembol, const QString& ipucu, std::function<void()> eylem, QWidget* ebeveyn)
{
    auto* d = new EnterDugmesi(ebeveyn);
    if (Ikonlar::cizimAdi(sembol).isEmpty()) {
        d->setText(sembol);
    } else {
        // A symbol the shipped typeface lacks is the program's drawing, in the button's text colour.
        const int h = d->fontMetrics().height() + 4;
        d->setCizim(Ikonlar::sembol(sembol));
        d->setIconSize(QSize(h, h));
        d->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    d->setToolTip(ipucu);
    d->setAccessibleName(ipucu);
    d->setAutoRaise(true);
    d->setFocusPolicy(Qt::StrongFocus);
    // The action lives in the connection and goes with the button. It must hold a function, since
    // calling an empty std::function throws; the menu button therefore passes an empty lambda.
    QObject::connect(d, &QToolButton::clicked, d, [eylem = std::move(eylem)] { eylem(); });
    return d;
}

QToolButton* metinDugme(const QString& metin, std::function<void()> eylem, QWidget* ebeveyn)
{
    auto* d = ikonDugme(metin, metin, std::move(eylem), ebeveyn);
    d->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return d;
}

ListeCercevesi::ListeCercevesi(QWidget* ekran, Gozlenebilir<bool>& aramaModu, ListeCerceveSecenek secenek)
    : ekran(ekran), _geri(secenek.geri)
{
    const DilGenel& dil = DilGenel::inst();
    sutun = new QVBoxLayout(ekran);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    geri = ikonDugme(Ikonlar::geriIsareti(), dil.geri(), secenek.geri, ekran);
    geri->setObjectName(QStringLiteral("geri"));
    sil = ikonDugme(QStringLiteral("⌫"), dil.sil(), secenek.sil, ekran);
    sil->setObjectName(QStringLiteral("sil"));
    // The search button keeps this pointer, so the observable must outlive the button.
    Gozlenebilir<bool>* mod = &aramaModu;
    ara = ikonDugme(QStringLiteral("⌕"), dil.ara(), [mod] { mod->set(true); }, ekran);
    ara->setObjectName(QStringLiteral("ara"));
    QList<QWidget*> eylemler{sil, ara};
    if (!secenek.menuIpucu.isEmpty()) {
        menuDugme = ikonDugme(QStringLiteral("⋮"), secenek.menuIpucu, [] {}, ekran);
        menuDugme->setObjectName(QStringLiteral("menu"));
        // A menu set on this button opens on press, without a click handler. menuDugme stays null
        // when no tooltip was given, so check it before use.
        menuDugme->setPopupMode(QToolButton::InstantPopup);
        eylemler.append(menuDugme);
    }

    baslik = new QLabel(ekran);
    baslik->setObjectName(QStringLiteral("baslik"));
    bar = new AppBarArama(std::move(secenek.aramaDegisti), baslik, aramaModu,
                          {.hint = dil.ara(), .leading = geri, .actions = eylemler, .elevation = std::nullopt}, ekran);
    sutun->addWidget(bar);
    liste_ekrani::aramaCubugunuAdlandir(bar);

    // The body is not in the column yet; yerlestir adds it once it has content.
    govde = new QWidget(ekran);
    izgara = new QGridLayout(govde);
    izgara->setContentsMargins(0, 0, 0, 0);
}

void ListeCercevesi::ciz(const QString& baslikMetni, bool kapat, bool secim) const
{
    baslik->setText(baslikMetni);
    geri->setText(kapat ? QStringLiteral("✕") : Ikonlar::geriIsareti());
    // Tooltip and accessible name change together, so pointer and screen reader users get the same
    // word.
    const QString ipucu = kapat ? DilGenel::inst().kapat() : DilGenel::inst().geri();
    geri->setToolTip(ipucu);
    geri->setAccessibleName(ipucu);
    sil->setVisible(secim);
}

QToolButton* ListeCercevesi::yerlestir(QWidget* liste, const QString& ekleIpucu, std::function<void()> ekle)
{
    // List and button share one grid cell. The list goes in first because Qt stacks later siblings
    // on top, which keeps the button above it.
    izgara->addWidget(liste, 0, 0);
    auto* d = ikonDugme(QStringLiteral("+"), ekleIpucu, std::move(ekle), govde);
    d->setObjectName(QStringLiteral("ekle"));
    d->setAutoRaise(false);
    // This minimum also sets the gap below the list: a size hint 40 high gives 56 + 8 = 64, one of
    // 70 gives 78.
    d->setMinimumSize(56, 56);
    izgara->addWidget(d, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    // The list ends above the button: its last row is never under it.
    if (auto* a = qobject_cast<AnimasyonluListe*>(liste))
        a->setAltBosluk(std::max(d->minimumHeight(), d->sizeHint().height()) + 8);
    // The stretch gives the body the height that the bar leaves over.
    sutun->addWidget(govde, 1);
    return d;
}

void ListeCercevesi::bitir(Gozlenebilir<bool>& mesgul, QWidget* odak)
{
    auto* yukleniyor = new Loader(ekran);
    yukleniyor->bagla(mesgul);
    // Uses the kept copy of the back action, so the keys and the bar's button do the same thing.
    NavigasyonGeri::kisayollariKur(ekran, _geri);
    EkranBase::ilkKontrolAta(ekran, odak);
}

}
