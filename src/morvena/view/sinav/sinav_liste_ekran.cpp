/*
 * Shows the exam list as a screen: it builds the title bar, archive card, list and add button,
 * draws the rows, and turns mouse and keyboard input into calls on the controller. The controller
 * holds the state; its observables lead to a redraw, while clicks and keys start its coroutines
 * and leave their tasks unawaited. An open group is a single tall row of the list, so the
 * delegate's drawing and the screen's hit testing both work out where its exams lie. The two must
 * use the same row heights and font, or a press would reach another exam than the one drawn there.
 * The keyboard's place inside an open group is kept twice, in the screen and in the delegate, and
 * the key handler sets both together.
 */
#include "morvena/view/sinav/sinav_liste_ekran.h"

#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_ingilizce.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/yon_helper.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/liste_ekran_parcalari.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/menu_satir_dugmesi.h"
#include "arayuz/widget/tema.h"
#include "morvena/core/dil.h"
#include "morvena/view/okul/ekran_parcalari.h"
#include "morvena/view/sinav/sinav_sec_controller.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The cast is unchecked, so the list this screen shows may hold nothing but SinavItem rows; a null
// row stays null and callers test for it.
std::shared_ptr<SinavItem> sleSatir(const ListeOgesi& o) { return std::static_pointer_cast<SinavItem>(o); }

QFont sleBaslikFontu(QFont f, const sinav::Ayar& a)
{
    // Large text is 1.2 times the row's font and bold: 10 points become 12. Without the setting
    // the font passes through as it came.
    if (a.isBuyukYaziAktif()) {
        f.setPointSizeF(f.pointSizeF() * 1.2);
        f.setBold(true);
    }
    return f;
}

QFont sleKucukFont(QFont f, const sinav::Ayar& a)
{
    // The factor applies to the row's own font, not to the enlarged title font: at 10 points the
    // second line is 8.5, or 9.5 with large text.
    f.setPointSizeF(f.pointSizeF() * (a.isBuyukYaziAktif() ? 0.95 : 0.85));
    return f;
}

// Row heights: a header or exam row, and an exam inside an open group row; each at least as tall
// as its lines in the row's face (a face for Arabic letters stands taller than a Latin one).
int sleSatirlar(const sinav::Ayar& a, const QFont& f)
{
    // List view 1 is the single-line row; other values add the second line and the 4 pixels
    // between the two.
    const bool basit = a.listeGorunumType() == 1;
    return QFontMetrics(sleBaslikFontu(f, a)).height() + (basit ? 0 : 4 + QFontMetrics(sleKucukFont(f, a)).height());
}
// The fixed height is a floor and the font can raise it: lines of 20 + 4 + 16 give 40 + 24 = 64,
// so 72 stands, while 30 + 4 + 24 give 58 + 24 = 82, which wins. Sizing, painting and hit testing
// all take the header height from here.
int sleSatirBoyu(const sinav::Ayar& a, const QFont& f) { return std::max(a.listeGorunumType() == 1 ? 52 : 72, sleSatirlar(a, f) + 24); }
// Exams inside a group sit tighter, with 12 pixels of spare height instead of 24 and a lower
// floor.
int sleAltBoyu(const sinav::Ayar& a, const QFont& f) { return std::max(a.listeGorunumType() == 1 ? 40 : 56, sleSatirlar(a, f) + 12); }

// A count beside its noun ("12 kağıt"), joined the other way round under right-to-left languages,
// in the language's digits.
QString sleSayiMetni(qint64 sayi, const QString& ad)
{
    return ListeExtension::toDizDil(std::vector<QString>{SayiExtension::toStringDil(int64_t(sayi)), DilIngilizce::adetliItem(sayi, ad)});
}

QString sleKagitMetni(const SinavEntity& s) { return sleSayiMetni(s.kagitSayisi, Dil::inst().kagit()); }

// Draws the exam list's rows: exam cards, and group cards in their colour that list their exams
// under the header while open.
class SinavListeDelegate : public QStyledItemDelegate {
public:
    SinavListeDelegate(AnimasyonluListeState* state, SinavListeController* c, QObject* ebeveyn)
        : QStyledItemDelegate(ebeveyn), _state(state), _c(c)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& secenek, const QModelIndex& indeks) const override
    {
        const sinav::Ayar& a = _c->ayar();
        auto satir = sleSatir(_state->ogeAt(indeks.row()));
        int boy = sleSatirBoyu(a, secenek.font);
        // An open group grows by one inner row for each exam and 6 pixels at the bottom: with
        // heights of 72 and 56, three exams give 72 + 168 + 6 = 246.
        if (satir && satir->grup && satir->grup->isGenisletildi)
            boy += int(satir->grup->sinavlar.size()) * sleAltBoyu(a, secenek.font) + 6;
        // The view gives the row its width (a width of its own would run it under the scroll bar).
        return QSize(1, boy);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& secenek, const QModelIndex& indeks) const override
    {
        auto satir = sleSatir(_state->ogeAt(indeks.row()));
        const double olcek = _state->olcek(indeks.row());
        // A row scaled down to nothing has no height to draw in, so it is left before the
        // painter's state is touched.
        if (!satir || olcek <= 0.0)
            return;
        const sinav::Ayar& a = _c->ayar();
        p->save();
        const QRect alan = secenek.rect;
        // The clip is set before the move and the scaling, so it is in the view's coordinates and
        // covers just the part of the row that shows at this scale. After the two calls below,
        // drawing counts from the row's own top left corner.
        p->setClipRect(QRect(alan.left(), alan.top(), alan.width(), int(alan.height() * olcek)));
        p->translate(alan.left(), alan.top());
        p->scale(1.0, olcek);
        p->setRenderHint(QPainter::Antialiasing);
        // The card keeps 4 pixels free above and below, which leaves 8 between the cards of
        // neighbouring rows.
        const QRectF kart(8, 4, alan.width() - 16, alan.height() - 8);
        if (satir->sinav) {
            kartCiz(p, kart, satir->sinav->isSecildi, {}, true);
            AnimasyonluListeDelegate::odakCiz(p, secenek, kart, 10);
            sinavCiz(p, secenek, kart.adjusted(12, 0, -12, 0), *satir->sinav, a);
        } else {
            const GrupItem& g = *satir->grup;
            // A group without a colour gives an invalid QColor, which kartCiz takes as no tint.
            const QColor renk = g.grup->getRenk().value_or(QColor());
            kartCiz(p, kart, false, renk, true);
            // While the keyboard stands on an exam of this group, the header gives up its focus
            // frame and the exam gets one in the loop below, so one frame shows at a time. The
            // row's address is just compared, never followed.
            if (odak.first != satir.get() || odak.second < 0)
                AnimasyonluListeDelegate::odakCiz(p, secenek, QRectF(kart.left(), kart.top(), kart.width(), sleSatirBoyu(a, secenek.font) - 4), 10);
            const int ust = sleSatirBoyu(a, secenek.font);
            // The header is given the height of a closed card, ust - 8, so its text stays in place
            // when the group opens.
            grupBaslikCiz(p, secenek, QRectF(kart.left() + 12, kart.top(), kart.width() - 24, ust - 8), g, a);
            if (g.isGenisletildi) {
                const int alt = sleAltBoyu(a, secenek.font);
                for (size_t i = 0; i < g.sinavlar.size(); ++i) {
                    // kart.top() is 4, so the first exam starts exactly at ust, the same edge
                    // hedef() measures from. With heights of 72 and 56 the second exam is drawn
                    // from 128 to 180, and the 4 pixels after it still count as that exam for a
                    // press.
                    const QRectF r(kart.left() + 8, kart.top() + ust - 4 + double(i) * alt, kart.width() - 16, alt - 4);
                    kartCiz(p, r, g.sinavlar[i]->isSecildi, {}, false);
                    if (odak.first == satir.get() && odak.second == int(i)) {
                        p->setPen(QPen(WidgetTema::birincil(), 2));
                        p->drawRoundedRect(r, 8, 8);
                    }
                    sinavCiz(p, secenek, r.adjusted(10, 0, -10, 0), *g.sinavlar[i], a);
                }
            }
        }
        p->restore();
    }

private:
    static void kartCiz(QPainter* p, const QRectF& kart, bool secili, const QColor& renk, bool yukseltilmis)
    {
        QPainterPath yol;
        yol.addRoundedRect(kart, 10, 10);
        // The base colour goes down first, so a translucent group colour blends with the card and
        // not with the background. A selected card skips the tint, so its selection stays visible.
        p->fillPath(yol, secili ? WidgetTema::ikincilBaslik() : WidgetTema::kart());
        if (!secili && renk.isValid())
            p->fillPath(yol, renk);
        p->setPen(QPen(WidgetTema::ikincilBaslik(), yukseltilmis ? 1.5 : 0.8));
        p->drawPath(yol);
    }

    // The exam's row: the name at the start edge and its paper count at the end; below, the form
    // at the start and the date at the end.
    void sinavCiz(QPainter* p, const QStyleOptionViewItem& secenek, const QRectF& r, const SinavEntity& s,
                  const sinav::Ayar& a) const
    {
        const bool rtl = secenek.direction == Qt::RightToLeft;
        const bool basit = a.listeGorunumType() == 1;
        const QFont baslikFont = sleBaslikFontu(secenek.font, a);
        const QFont kucuk = sleKucukFont(secenek.font, a);
        const QFontMetrics fm(baslikFont);
        const QFontMetrics km(kucuk);
        const QColor soluk = secenek.palette.color(QPalette::PlaceholderText);
        // Centres the text block in the space given: 64 pixels with lines of 20 and 16 leave (64 -
        // 20 - 4 - 16) / 2 = 12 above it.
        const double ust = basit ? r.top() + (r.height() - fm.height()) / 2 : r.top() + (r.height() - fm.height() - 4 - km.height()) / 2;
        QRectF birinci(r.left(), ust, r.width(), fm.height());
        if (a.isKagitBilgileriniGoster()) {
            p->setFont(kucuk);
            p->setPen(soluk);
            const QString kagit = sleKagitMetni(s);
            // The count is measured in the form in which it is drawn and takes its room first; the
            // name then gets what is left, less a gap of 8, and is shortened to fit.
            const double gen = km.horizontalAdvance(YonHelper::cizim(kagit, rtl)) + 4;
            // Positions are worked out for left-to-right only; the direction and the whole row r
            // go along to YonHelper with each rectangle.
            YonHelper::yaz(*p, rtl, r, QRectF(r.right() - gen, ust, gen, fm.height()), Qt::AlignTrailing | Qt::AlignVCenter, kagit);
            birinci.setRight(r.right() - gen - 8);
        }
        p->setFont(baslikFont);
        p->setPen(secenek.palette.color(QPalette::Text));
        YonHelper::yaz(*p, rtl, r, birinci, Qt::AlignLeading | Qt::AlignVCenter, fm.elidedText(s.c, Qt::ElideRight, int(birinci.width())));
        if (basit)
            return;
        // The form is looked up on each paint, so this must stay cheap. A form that is not found
        // is shown with the language's text for a deleted one, so the row still draws.
        const auto form = _c->getOptikFormEntity(s.e);
        const QString formAdi = form ? form->c : DilGenel::inst().itemSilindi(Dil::inst().optikForm());
        p->setFont(kucuk);
        p->setPen(soluk);
        const double y = ust + fm.height() + 4;
        // The second line is split 70 to 30. At 300 pixels the form has 210 and is shortened at
        // 202, so it does not run into the date, which is not shortened.
        const QRectF sol(r.left(), y, r.width() * 0.7, km.height());
        const QRectF sag(r.left() + r.width() * 0.7, y, r.width() * 0.3, km.height());
        YonHelper::yaz(*p, rtl, r, sol, Qt::AlignLeading | Qt::AlignVCenter, km.elidedText(formAdi, Qt::ElideRight, int(sol.width()) - 8));
        YonHelper::yaz(*p, rtl, r, sag, Qt::AlignTrailing | Qt::AlignVCenter,
                       StringExtension::toStringDil(std::optional<QString>(ZamanHelper::getTarihKisaFromTimeSpan(s.l))));
    }

    // The group's header: the open/close arrow at the end edge, the name at the start and the
    // count of its exams below.
    void grupBaslikCiz(QPainter* p, const QStyleOptionViewItem& secenek, const QRectF& r, const GrupItem& g,
                       const sinav::Ayar& a) const
    {
        const bool rtl = secenek.direction == Qt::RightToLeft;
        const bool basit = a.listeGorunumType() == 1;
        const QFont baslikFont = sleBaslikFontu(secenek.font, a);
        const QFont kucuk = sleKucukFont(secenek.font, a);
        const QFontMetrics fm(baslikFont);
        const QFontMetrics km(kucuk);
        const QColor soluk = secenek.palette.color(QPalette::PlaceholderText);
        const double ust = basit ? r.top() + (r.height() - fm.height()) / 2 : r.top() + (r.height() - fm.height() - 4 - km.height()) / 2;
        // A closed group points to where its exams would open: the end edge of the text.
        const QString isaret = g.isGenisletildi ? QStringLiteral("▾") : (rtl ? QStringLiteral("◂") : QStringLiteral("▸"));
        p->setFont(baslikFont);
        p->setPen(secenek.palette.color(QPalette::Text));
        YonHelper::yaz(*p, rtl, r, QRectF(r.right() - 24, ust, 24, fm.height()), Qt::AlignTrailing | Qt::AlignVCenter, isaret);
        // The pen changes after the arrow is drawn, so the paler colour touches the name alone.
        p->setPen(g.grup->d == 1 ? soluk : secenek.palette.color(QPalette::Text));
        // Of the 56 pixels held back, 32 keep clear of the arrow and 24 are for the sign. The sign
        // is added after shortening, so a long name cannot cut it off.
        const QString ad = fm.elidedText(g.grup->c, Qt::ElideRight, int(r.width() - 56)) + QStringLiteral("  ❐");
        YonHelper::yaz(*p, rtl, r, QRectF(r.left(), ust, r.width() - 32, fm.height()), Qt::AlignLeading | Qt::AlignVCenter, ad);
        if (basit)
            return;
        p->setFont(kucuk);
        p->setPen(soluk);
        YonHelper::yaz(*p, rtl, r, QRectF(r.left(), ust + fm.height() + 4, r.width(), km.height()), Qt::AlignLeading | Qt::AlignVCenter,
                       sleSayiMetni(qint64(g.sinavlar.size()), Dil::inst().sinav()));
    }

public:
    // The exam inside an open group row that the keyboard stands on.
    std::pair<const SinavItem*, int> odak{nullptr, -1};

private:
    // Both pointers are borrowed: the list's state and the controller must live as long as the
    // delegate paints.
    AnimasyonluListeState* _state;
    SinavListeController* _c;
};

}

SinavListeEkran::SinavListeEkran(QWidget* ebeveyn) : SinavListeEkran(std::make_unique<SinavListeController>(), ebeveyn) {}

SinavListeEkran::SinavListeEkran(std::unique_ptr<SinavListeController> c, QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // Ownership passes to controllerAta and _c keeps a plain pointer. This has to come before
    // kur(), which reads the controller and binds to its observables.
    _c = controllerAta(std::move(c));
    kur();
}

// The pick screen is this same screen run by another controller, so a change to the layout or
// input handling here reaches both.
SinavSecimEkran::SinavSecimEkran(QWidget* ebeveyn) : SinavListeEkran(std::make_unique<SinavSecController>(), ebeveyn) {}

// Navigation opens these screens by route name, so this must run before either route is used. The
// factories build a new screen per call.
void SinavListeEkran::kaydet()
{
    Navigasyon& nav = Navigasyon::instance();
    nav.kaydet(SinavListeController::rota, [] { return new SinavListeEkran; });
    nav.kaydet(SinavSecController::rota, [] { return new SinavSecimEkran; });
}

void SinavListeEkran::kur()
{
    const DilGenel& dil = DilGenel::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    // Turns a controller coroutine into a button's handler. The task is dropped when the handler
    // returns, but a QCoro coroutine starts at once and carries on without its task, so the button
    // does not wait for the result.
    const auto gorev = [this](auto f) {
        return [this, f] {
            auto t = f(_c);
            Q_UNUSED(t);
        };
    };
    _geriDugme = ekran_parcalari::ikonDugme(Ikonlar::geriIsareti(), dil.geri(),
                                            gorev([](SinavListeController* c) { return c->geri(); }), this);
    _geriDugme->setObjectName(QStringLiteral("geri"));
    _tamamDugme = ekran_parcalari::ikonDugme(QStringLiteral("✔"), dil.tamam(),
                                             gorev([](SinavListeController* c) { return c->onTopluSecimTamam(); }), this);
    _tamamDugme->setObjectName(QStringLiteral("tamam"));
    _arsivDugme = ekran_parcalari::ikonDugme(QStringLiteral("⇩"), dil.arsivle(), gorev([](SinavListeController* c) {
        auto t = c->arsivDegistir(c->secilenSinavlar());
        // The task is moved into a parameter, so the coroutine's own frame keeps it while waiting.
        // As a capture it would die with the temporary lambda.
        return [](QCoro::Task<bool> t) -> QCoro::Task<void> { co_await t; }(std::move(t));
    }), this);
    _arsivDugme->setObjectName(QStringLiteral("arsiv"));
    _silDugme = ekran_parcalari::ikonDugme(QStringLiteral("⌫"), dil.sil(), gorev([](SinavListeController* c) {
        return c->onSilToplu(c->secilenSinavlar());
    }), this);
    _silDugme->setObjectName(QStringLiteral("sil"));
    auto* ara = ekran_parcalari::ikonDugme(QStringLiteral("⌕"), dil.ara(), [this] { _c->aramaModu.set(true); }, this);
    ara->setObjectName(QStringLiteral("ara"));
    auto* menuDugme = ekran_parcalari::ikonDugme(QStringLiteral("⋮"), dil.menuyuAc(), [] {}, this);
    menuDugme->setObjectName(QStringLiteral("menu"));
    // The button opens its menu when pressed, which is why its click handler is empty.
    menuDugme->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(menuDugme);
    // The number is what baslikMenusu() receives, not a position, so entries can be moved freely
    // as long as each keeps its number. It is also stored as the action's data.
    const auto menuEkle = [this](QMenu* m, const QString& metin, int deger) {
        QAction* e = m->addAction(metin, this, [this, deger] {
            auto t = _c->baslikMenusu(deger);
            Q_UNUSED(t);
        });
        e->setData(deger);
    };
    menuEkle(menu, dil.ayarlar(), 1);
    menuEkle(menu, dil.hepsiniSec(), 2);
    menuEkle(menu, Dil::inst().sinavGruplari(), 6);
    menuEkle(menu, Dil::inst().acikUcluSinav(), 5);
    if (GenelAyar::inst().isTurkce())
        menuEkle(menu, QStringLiteral("Puanları E-Okula Aktar"), 3);
    QMenu* diger = menu->addMenu(dil.diger());
    menuEkle(diger, Dil::inst().kagitResimleriniSil(), 4);
    menuDugme->setMenu(menu);

    _baslik = new QLabel(this);
    _baslik->setObjectName(QStringLiteral("baslik"));
    // The bar shares aramaModu with the search button above, which opens the search by setting it;
    // typed text goes to the controller, which does the filtering.
    auto* bar = new AppBarArama([this](QString m) {
        auto t = _c->onTextDegisti(m);
        Q_UNUSED(t);
    }, _baslik, _c->aramaModu,
                                {.hint = dil.ara(), .leading = _geriDugme,
                                 .actions = {_tamamDugme, _arsivDugme, _silDugme, ara, menuDugme}, .elevation = std::nullopt},
                                this);
    sutun->addWidget(bar);
    liste_ekrani::aramaCubugunuAdlandir(bar);

    _arsivKarti = new MenuSatirDugmesi(QIcon(), std::nullopt, QStringLiteral("⇩  ") + dil.arsivlenmis(), {}, this);
    _arsivKarti->setObjectName(QStringLiteral("arsivKarti"));
    // The accessible name leaves out the arrow sign that the visible text starts with.
    _arsivKarti->setAccessibleName(dil.arsivlenmis());
    _arsivKarti->setMinimumHeight(48);
    _arsivKarti->layout()->setContentsMargins(16, 0, 16, 0);
    connect(_arsivKarti, &QPushButton::clicked, this, [this] {
        auto t = _c->arsivModunuDegistir();
        Q_UNUSED(t);
    });
    sutun->addWidget(_arsivKarti);

    auto* govde = new QWidget(this);
    auto* izgara = new QGridLayout(govde);
    izgara->setContentsMargins(0, 0, 0, 0);
    // These values go to the list widget; the cards themselves are painted by SinavListeDelegate,
    // which reads the row directly.
    _liste = new AnimasyonluListe([](const ListeOgesi& o) {
        const auto s = sleSatir(o);
        SatirGorunum g;
        if (s->sinav) {
            g.baslik = s->sinav->c;
            g.secili = s->sinav->isSecildi;
        } else {
            g.baslik = s->grup->grup->c;
            g.arkaplan = s->grup->grup->getRenk().value_or(QColor());
        }
        return g;
    }, _c->listeAnahtari, {.itemAd = _c->itemAd, .bosGorunum = nullptr, .altCizgi = false}, govde);
    QListView* gorunum = _liste->gorunum();
    gorunum->setAccessibleName(Dil::inst().sinavlar());
    // Open groups are taller than other rows. With uniform sizes the view would apply one row's
    // height to them all.
    gorunum->setUniformItemSizes(false);
    _delegate = new SinavListeDelegate(_liste->state(), _c, gorunum);
    gorunum->setItemDelegate(_delegate);
    gorunum->setFocusPolicy(Qt::StrongFocus);
    // Two filters are needed: mouse presses arrive at the viewport, key presses at the view
    // itself.
    gorunum->viewport()->installEventFilter(this);
    gorunum->installEventFilter(this);
    connect(gorunum->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int deger) { _c->kaydirmaDegisti(double(deger)); });
    // Rows coming and going change only the title; a whole listing ends with one layout.
    connect(_liste->state(), &QAbstractItemModel::rowsInserted, _baslik, [this] { baslikCiz(); });
    // The title label is the context of these connections, so they end with it and cannot write to
    // a destroyed label while the screen is torn down.
    connect(_liste->state(), &QAbstractItemModel::rowsRemoved, _baslik, [this] { baslikCiz(); });
    connect(_liste->state(), &QAbstractItemModel::modelReset, _baslik, [this] { baslikCiz(); });
    // The signal names a row but not the exam inside an open group, so the target comes from the
    // point that eventFilter() stored at the press.
    connect(_liste, &AnimasyonluListe::tiklandi, this, [this](ListeOgesi) { tikla(hedef(_basilanNokta), false); });
    connect(_liste, &AnimasyonluListe::uzunTiklandi, this, [this](ListeOgesi) { tikla(hedef(_basilanNokta), true); });
    izgara->addWidget(_liste, 0, 0);

    _ekle = ekran_parcalari::ikonDugme(QStringLiteral("+"),
                                       StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemEkle(_c->itemAd)), [this] {
                                           auto t = _c->onEkleEkrani();
                                           Q_UNUSED(t);
                                       }, govde);
    _ekle->setObjectName(QStringLiteral("ekle"));
    _ekle->setAutoRaise(false);
    _ekle->setMinimumSize(56, 56);
    _ekleKap = new GizlenebilirWidget(_ekle, _c->ayar().isEylemDugmesiKaydirilabilir(), 2, govde);
    // The button shares the list's grid cell and is created after the list, so it floats above the
    // rows in the corner.
    izgara->addWidget(_ekleKap, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    sutun->addWidget(govde, 1);

    auto* yukleniyor = new Loader(this);
    yukleniyor->bagla(_c->mesgul, &_c->mesgulMesaji, true, [this] { _c->mesgul.set(false); });

    // The parameter is generic because the observables below carry both bool and int values; the
    // value is ignored and the screen is drawn from the controller's current state.
    const auto cizdir = [this](auto) { ciz(); };
    _c->secimModu.bagla(_baslik, cizdir);
    _c->secilenSayisi.bagla(_baslik, cizdir);
    _c->arsivModu.bagla(_baslik, cizdir);
    _c->arsivDugmeGorunum.bagla(_baslik, cizdir);
    _c->tekliSecimModu.bagla(_baslik, cizdir);
    _c->cokluSecimModu.bagla(_baslik, cizdir);
    _c->kisitliListe.bagla(_baslik, cizdir);
    _c->degisim.bagla(_baslik, cizdir);
    _c->ayar.bagla(_baslik, [this](const sinav::Ayar&) { ciz(); });
    NavigasyonGeri::kisayollariKur(this, [this] {
        auto t = _c->geri();
        Q_UNUSED(t);
    });
    // Focus given to the screen goes on to the list, where the key handling in eventFilter() is
    // attached.
    setFocusProxy(gorunum);
}

void SinavListeEkran::ciz()
{
    baslikCiz();
    // Row heights follow the list view and the open group rows.
    _liste->gorunum()->doItemsLayout();
    // A changed selection alters colours but not sizes, so a repaint is requested besides the
    // layout.
    _liste->gorunum()->viewport()->update();
}

void SinavListeEkran::baslikCiz()
{
    const DilGenel& dil = DilGenel::inst();
    _baslik->setText(_c->ekranBasligi());
    // Both bulk selection and the pick modes turn the leading button into a close button; its
    // click still goes to geri(), which decides what to leave.
    const bool kapat = _c->secimModu() || _c->isSecimModu();
    _geriDugme->setText(kapat ? QStringLiteral("✕") : Ikonlar::geriIsareti());
    const QString ipucu = kapat ? dil.kapat() : dil.geri();
    _geriDugme->setToolTip(ipucu);
    _geriDugme->setAccessibleName(ipucu);
    _tamamDugme->setVisible(_c->cokluSecimModu());
    // Picking several exams for another screen offers the confirm button alone; archiving and
    // deleting belong to bulk selection outside that mode.
    const bool topluDugmeler = _c->secimModu() && !_c->cokluSecimModu();
    _arsivDugme->setVisible(topluDugmeler);
    _silDugme->setVisible(topluDugmeler);
    const QString arsivIpucu = _c->arsivModu() ? dil.arsivdenCikart() : dil.arsivle();
    _arsivDugme->setText(_c->arsivModu() ? QStringLiteral("⇧") : QStringLiteral("⇩"));
    _arsivDugme->setToolTip(arsivIpucu);
    _arsivDugme->setAccessibleName(arsivIpucu);
    _arsivKarti->setVisible(_c->arsivDugmeGorunum());
    _ekleKap->setVisible(!_c->kisitliListe());
}

SinavListeEkran::Hedef SinavListeEkran::hedef(QPoint nokta) const
{
    QListView* g = _liste->gorunum();
    const QModelIndex i = g->indexAt(nokta);
    // A row that is animating away can still lie under the pointer, so it is treated as empty
    // space and cannot be acted on.
    if (!i.isValid() || _liste->state()->isKaybolan(i.row()))
        return {};
    auto satir = sleSatir(_liste->state()->ogeAt(i.row()));
    if (!satir)
        return {};
    if (satir->sinav)
        return {satir, satir->sinav};
    const sinav::Ayar& a = _c->ayar();
    // Distance below the header. With heights of 72 and 56, a press 150 pixels into the row gives
    // 78, and 78 / 56 = 1 is the second exam.
    const int y = nokta.y() - g->visualRect(i).top() - sleSatirBoyu(a, g->font());
    // The sign must be tested before dividing: integer division rounds towards zero, so -10 / 56
    // is 0 and a press on the header would hit the first exam.
    if (y >= 0 && satir->grup->isGenisletildi) {
        const size_t konum = size_t(y / sleAltBoyu(a, g->font()));
        // The 6 pixels under the last exam give an index past the end; such a press counts as one
        // on the group.
        if (konum < satir->grup->sinavlar.size())
            return {satir, satir->grup->sinavlar[konum]};
    }
    return {satir, nullptr};
}

void SinavListeEkran::tikla(const Hedef& h, bool uzun)
{
    if (!h.satir)
        return;
    // An empty target has already returned, so without an exam the row is a group, whose handler
    // takes the long press as a flag.
    QCoro::Task<void> t = h.sinav ? (uzun ? _c->onItemUzunTiklandi(h.sinav) : _c->onItemTiklandi(h.sinav))
                                  : _c->onItemTiklandiGrup(h.satir, uzun);
    Q_UNUSED(t);
}

SinavListeEkran::Hedef SinavListeEkran::klavyeHedefi() const
{
    const QModelIndex i = _liste->gorunum()->currentIndex();
    if (!i.isValid() || _liste->state()->isKaybolan(i.row()))
        return {};
    auto satir = sleSatir(_liste->state()->ogeAt(i.row()));
    if (!satir)
        return {};
    if (satir->sinav)
        return {satir, satir->sinav};
    // The position is checked against the present list, because exams can leave the group while
    // the keyboard stands on one; a stale position falls back to the group.
    if (satir->grup->isGenisletildi && _altKonum >= 0 && size_t(_altKonum) < satir->grup->sinavlar.size())
        return {satir, satir->grup->sinavlar[size_t(_altKonum)]};
    return {satir, nullptr};
}

bool SinavListeEkran::eventFilter(QObject* nesne, QEvent* olay)
{
    QListView* g = _liste ? _liste->gorunum() : nullptr;
    if (g && nesne == g->viewport() && olay->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(olay);
        // The point is stored before the view handles the press, so it is ready when the list
        // reports a click or long press. A left press then goes on to the view as usual.
        _basilanNokta = m->position().toPoint();
        // The right button stands for the rows' more action: the item or group menu.
        if (m->button() == Qt::RightButton) {
            const Hedef h = hedef(_basilanNokta);
            if (h.sinav) {
                auto t = _c->itemDialog(h.sinav);
                Q_UNUSED(t);
            } else if (h.satir) {
                auto t = _c->itemDialogGrup(h.satir);
                Q_UNUSED(t);
            }
            // The right press ends here, so the view neither moves its current row nor starts a
            // click from it.
            return true;
        }
    }
    if (g && nesne == g && olay->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(olay);
        const QModelIndex i = g->currentIndex();
        auto satir = i.isValid() ? sleSatir(_liste->state()->ogeAt(i.row())) : nullptr;
        const bool acikGrup = satir && satir->grup && satir->grup->isGenisletildi;
        const int adet = acikGrup ? int(satir->grup->sinavlar.size()) : 0;
        // Sets the screen's position and the delegate's frame together; -1 stands for the header
        // and clears the delegate's row. Capturing satir by reference is fine because the lambda
        // is used only within this call.
        const auto odakla = [this, g, &satir](int konum) {
            _altKonum = konum;
            static_cast<SinavListeDelegate*>(_delegate)->odak = {konum >= 0 ? satir.get() : nullptr, konum};
            g->viewport()->update();
        };
        switch (k->key()) {
        case Qt::Key_Down:
            // In an open group with three exams, Down goes from the header (-1) through 0, 1 and
            // 2. The next press resets to -1 and returns false, so the view itself moves on to the
            // following row.
            if (acikGrup && _altKonum + 1 < adet) {
                odakla(_altKonum + 1);
                return true;
            }
            odakla(-1);
            return false;
        case Qt::Key_Up:
            // Up from the first exam returns to the header, and from there the view moves to the
            // row above. An open group entered from below therefore starts at its header, not at
            // its last exam.
            if (acikGrup && _altKonum >= 0) {
                odakla(_altKonum - 1);
                return true;
            }
            odakla(-1);
            return false;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: {
            // With no current row the first one becomes current and is acted on by the same key
            // press; in an empty list the target stays empty and nothing happens.
            if (!i.isValid() && _liste->state()->rowCount() > 0)
                g->setCurrentIndex(_liste->state()->index(0));
            // Ctrl makes the key act as a long press.
            const bool uzun = k->modifiers().testFlag(Qt::ControlModifier);
            tikla(klavyeHedefi(), uzun);
            return true;
        }
        // The menu key opens the same menus as the right mouse button, for the exam or group the
        // keyboard stands on.
        case Qt::Key_Menu: {
            const Hedef h = klavyeHedefi();
            if (h.sinav) {
                auto t = _c->itemDialog(h.sinav);
                Q_UNUSED(t);
            } else if (h.satir) {
                auto t = _c->itemDialogGrup(h.satir);
                Q_UNUSED(t);
            }
            return true;
        }
        default: break;
        }
    }
    return EkranBase::eventFilter(nesne, olay);
}
