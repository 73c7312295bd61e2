/*
 * Draws a form as a grid with its fields and notices as pieces, and edits their place and size
 * directly in the form's records. guncelle() renders the grid and each piece, paintEvent() scales
 * and draws them, and mouse and keys end in alanSurukle(), alanBoyutla() or tikla(). Pieces point
 * into the lists of the form held in _form, so a form whose lists were changed must come through
 * guncelle() again before the pieces are used. Coroutines compare _nesil after each wait and drop
 * their work when a newer form has come. Two accessibility classes present the grid and its pieces
 * to assistive technology.
 */
#include "morvena/view/optik_form/alan/form_gorsel_duzenleme_widget.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "morvena/core/dil.h"
#include "morvena/view/optik_form/ayar/optik_form_ayar.h"
#include "morvena/view/optik_form/hesaplama/form_sabitleri.h"
#include "morvena/view/optik_form/hesaplama/koordinat_form.h"
#include "morvena/view/optik_form/hesaplama/resim_olusturucu.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>

#include <qcoro/qcorotimer.h>

#include <chrono>
#include <cmath>
#include <exception>

// A piece wraps either a field or a notice, and the position is read from that record in grid
// cells. With neither, it is 1.
int64_t FormAlan::x() const { return alan ? alan->o : (uyari ? uyari->e : 1); }
int64_t FormAlan::y() const { return alan ? alan->p : (uyari ? uyari->f : 1); }

// Writes through to the form's own record, so a move changes the form at once; a piece without a
// record ignores it.
void FormAlan::setX(int64_t deger)
{
    if (alan)
        alan->o = deger;
    else if (uyari)
        uyari->e = deger;
}

void FormAlan::setY(int64_t deger)
{
    if (alan)
        alan->p = deger;
    else if (uyari)
        uyari->f = deger;
}

// A field gives its own label. A notice has a general word for k 1 and 2, and the rest fall back
// to the name used for a form field.
QString FormAlan::etiket() const
{
    if (alan)
        return alan->k;
    if (uyari && uyari->k == 1)
        return DilGenel::inst().aciklama();
    if (uyari && uyari->k == 2)
        return DilGenel::inst().fotograf();
    return Dil::inst().optikFormAlan();
}

namespace {
// One piece of the grid for assistive technology: named by its kind and its label, placed where
// it is drawn, focused while the keyboard has it selected.
class ParcaErisimi : public QAccessibleInterface {
public:
    ParcaErisimi(FormGorselDuzenlemeWidget* w, int i) : _w(w), _i(i) {}
    // The index is fixed while the piece list comes and goes. An interface past the end stays
    // registered but reports itself invalid, and becomes usable again when the list is long
    // enough.
    bool isValid() const override { return _w && _i < int(_w->alanlar().size()); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return _w && _w->window() ? _w->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return _w ? QAccessible::queryAccessibleInterface(_w.data()) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const FormAlan& a = _w->alanlar()[_i];
        if (t == QAccessible::Name)
            return a.alan ? Dil::inst().optikFormAlan() + QStringLiteral(": ") + a.etiket() : a.etiket();
        if (t == QAccessible::Description) {
            // A piece at column 3, row 4 that is 5 wide and 6 high reads as "3, 4; 5 × 6", counted
            // in cells.
            const auto [g, y] = FormGorselDuzenlemeWidget::alanBoyut(a);
            return QStringLiteral("%1, %2; %3 × %4")
                .arg(DilBase::sayiYaz(a.x()), DilBase::sayiYaz(a.y()), DilBase::sayiYaz(g), DilBase::sayiYaz(y));
        }
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // alanKutusu() is relative to the widget, while accessibility wants screen coordinates, so
        // the corner is mapped and the size kept.
        const QRect r = _w->alanKutusu(_w->alanlar()[_i]).toRect();
        return QRect(_w->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.selectable = true;
        s.movable = true;
        // Selection survives the loss of keyboard focus; the focused state needs both.
        if (_w && _w->secili() == _i) {
            s.selected = true;
            s.focused = _w->hasFocus();
        }
        if (!isValid() || !_w->isVisible())
            s.invisible = true;
        return s;
    }

private:
    QPointer<FormGorselDuzenlemeWidget> _w;
    int _i;
};

// The grid itself, with its pieces as children.
class TasarimErisimi : public QAccessibleWidget {
public:
    explicit TasarimErisimi(FormGorselDuzenlemeWidget* w) : QAccessibleWidget(w, QAccessible::Canvas) {}
    FormGorselDuzenlemeWidget* tasarim() const { return static_cast<FormGorselDuzenlemeWidget*>(widget()); }
    int childCount() const override { return int(tasarim()->alanlar().size()); }
    QAccessibleInterface* child(int i) const override { return i >= 0 && i < childCount() ? tasarim()->parcaErisimi(i) : nullptr; }
    // Comparing pointers works because parcaErisimi() returns the same registered interface for
    // the same index each time.
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (tasarim()->parcaErisimi(i) == c)
                return i;
        return -1;
    }
};

// Qt asks the factory about objects of other classes too; null leaves those to the remaining
// factories.
QAccessibleInterface* tasarimFabrikasi(const QString&, QObject* nesne)
{
    if (auto* w = qobject_cast<FormGorselDuzenlemeWidget*>(nesne))
        return new TasarimErisimi(w);
    return nullptr;
}
}

// Registers interfaces on demand up to index i: with two present, asking for 4 adds 2, 3 and 4.
// The list does not shrink with the pieces, so an index keeps its interface. The index must not be
// negative.
QAccessibleInterface* FormGorselDuzenlemeWidget::parcaErisimi(int i)
{
    while (int(_erisimler.size()) <= i)
        _erisimler.push_back(QAccessible::registerAccessibleInterface(new ParcaErisimi(this, int(_erisimler.size()))));
    return QAccessible::accessibleInterface(_erisimler[size_t(i)]);
}

FormGorselDuzenlemeWidget::~FormGorselDuzenlemeWidget()
{
    // Qt's accessibility cache holds the registered interfaces, so they have to be removed by id
    // here or they would outlive the widget.
    for (QAccessible::Id id : _erisimler)
        QAccessible::deleteAccessibleInterface(id);
}

// Tells assistive technology which piece is chosen: as a focus change while the grid has the
// keyboard, otherwise as a selection. The child number is the piece's index, the same one
// TasarimErisimi::child() takes.
void FormGorselDuzenlemeWidget::seciliDuyur()
{
    if (_secili < 0 || _secili >= int(_alanlar.size()))
        return;
    QAccessibleEvent ev(this, hasFocus() ? QAccessible::Focus : QAccessible::Selection);
    ev.setChild(_secili);
    QAccessible::updateAccessibility(&ev);
}

FormGorselDuzenlemeWidget::FormGorselDuzenlemeWidget(FormGorselAkis* akis,
                                                     std::function<void(OptikFormAlanEntity&)> alanTikla,
                                                     std::function<void(OptikFormUyariEntity&)> uyariTikla,
                                                     QWidget* ebeveyn)
    : QWidget(ebeveyn), _alanTikla(std::move(alanTikla)), _uyariTikla(std::move(uyariTikla))
{
    // The static makes the factory go in once per process, however many of these widgets are
    // created.
    static const bool fabrika = [] {
        QAccessible::installFactory(&tasarimFabrikasi);
        return true;
    }();
    Q_UNUSED(fabrika);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(Dil::inst().optikFormAlan());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (akis)
        connect(akis, &FormGorselAkis::formGeldi, this, [this](std::shared_ptr<OptikFormEntity> f) {
            auto t = guncelle(std::move(f));
            Q_UNUSED(t);
        });
}

QCoro::Task<void> FormGorselDuzenlemeWidget::guncelle(std::shared_ptr<OptikFormEntity> form)
{
    const int nesil = ++_nesil;
    QPointer<FormGorselDuzenlemeWidget> bu(this);
    const bool yuksek = optik_form::Ayar().isOkumaPerformansiYuksek();
    // The pieces are dropped before the first wait because they point into the form being
    // replaced. Until the new ones are complete, clicks and keys find no piece.
    _alanlar.clear();
    _basilan = -1;
    _secili = -1;
    _surukleniyor = false;
    if (!form || form->d == 0 || form->e == 0) {
        update();
        co_return;
    }
    _form = form;
    std::vector<FormAlan> yeni;
    // One picture after another; a newer form arriving meanwhile ends this drawing.
    auto sirada = [&]() -> QCoro::Task<bool> {
        // A wait of zero gives the event loop a turn between pictures, so input is handled and a
        // newer form can arrive and end this run.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        co_return bu && _nesil == nesil;
    };
    try {
        const auto koordinat = KoordinatForm::getInstance(*form, formBuyutmeKatsayi);
        // The grid depends only on these three values, so a form that shares them reuses the
        // picture already drawn.
        const auto anahtar = std::make_tuple(form->d, form->e, yuksek);
        if (_izgara.isNull() || _izgaraAnahtar != anahtar) {
            auto t = ResimOlusturucu::getIsaretlemeAlaniCizgiliImage(form->d, form->e, yuksek, formBuyutmeKatsayi);
            QImage izgara = co_await t;
            if (!bu || _nesil != nesil)
                co_return;
            _izgara = std::move(izgara);
            _izgaraAnahtar = anahtar;
            // Tells paintEvent() that its scaled copy belongs to an older grid, even if the size
            // on screen is the same.
            ++_izgaraCizimSayisi;
        }
        _genislik = double(FormSabitleri::getIsaretlemeAlaniGenislik(form->d, form->e));
        _yukseklik = double(FormSabitleri::getIsaretlemeAlaniYukseklik(form->d, form->e));
        // The layout lists fields and notices in form order, leaving out any that failed.
        for (KoordinatAlan& ka : koordinat->alanlar) {
            auto s = sirada();
            if (!co_await s)
                co_return;
            // Finds the form's record for a laid-out field by its id. Records with id 0 cannot be
            // told apart that way, so their position in the list must agree too: of two such
            // fields, the second layout entry matches only the second record.
            OptikFormAlanEntity* kayit = nullptr;
            for (auto& a : form->alanlar)
                if (a.a == ka.optikFormAlanEntity.a && (a.a != 0 || &a - form->alanlar.data() == &ka - koordinat->alanlar.data()))
                    kayit = &a;
            if (!kayit)
                continue;
            auto t = ResimOlusturucu::getAlanImage(ka, 1, yuksek, true);
            QImage r = co_await t;
            if (!bu || _nesil != nesil)
                co_return;
            yeni.push_back({kayit, nullptr, r, double(r.width()), double(r.height())});
        }
        for (const KoordinatUyari& ku : koordinat->uyarilar) {
            auto s = sirada();
            if (!co_await s)
                co_return;
            OptikFormUyariEntity* kayit = nullptr;
            for (auto& u : form->uyarilar)
                if (u.a == ku.optikFormUyariEntity.a && (u.a != 0 || &u - form->uyarilar.data() == &ku - koordinat->uyarilar.data()))
                    kayit = &u;
            if (!kayit)
                continue;
            auto t = ResimOlusturucu::getUyariImage(ku, 1);
            QImage r = co_await t;
            if (!bu || _nesil != nesil)
                co_return;
            yeni.push_back({nullptr, kayit, r, double(r.width()), double(r.height())});
        }
    } catch (const std::exception& e) {
        ServisBildirim::hata(QString::fromUtf8(e.what()));
    }
    if (!bu || _nesil != nesil)
        co_return;
    // The pieces go in all at once. This is also reached after a reported error, and then the
    // pieces finished before it are shown.
    _alanlar = std::move(yeni);
    updateGeometry();
    update();
}

double FormGorselDuzenlemeWidget::gorunenGenislik() const { return std::max(0, width() - 2 * kenarBosluk); }

// The grid takes the full width between the margins and its height follows from the cell counts:
// 800 pixels for 80 by 40 cells gives 400. Before a form is loaded the height is 0.
QRectF FormGorselDuzenlemeWidget::izgaraKutusu() const
{
    const double W = gorunenGenislik();
    const double h = _genislik > 0 ? W * _yukseklik / _genislik : 0;
    return QRectF(kenarBosluk, kenarBosluk, W, h);
}

QRectF FormGorselDuzenlemeWidget::alanKutusu(const FormAlan& a) const
{
    const QRectF k = izgaraKutusu();
    // Scale from picture pixels to screen pixels. For positions the magnification cancels out:
    // with 80 cells over 800 pixels a cell is 10 wide, and x 3 lies 30 pixels from the grid's
    // edge.
    const double s = _genislik > 0 ? k.width() / (formBuyutmeKatsayi * _genislik) : 0;
    return QRectF(k.x() + double(a.x()) * formBuyutmeKatsayi * s, k.y() + double(a.y()) * formBuyutmeKatsayi * s,
                  a.w * s, a.h * s);
}

int FormGorselDuzenlemeWidget::alanBul(QPointF nokta) const
{
    // Searched from the end because later pieces are painted over earlier ones, so the topmost one
    // under the pointer is found. Pieces without a picture are not painted and cannot be hit.
    for (int i = int(_alanlar.size()) - 1; i >= 0; --i)
        if (!_alanlar[i].resim.isNull() && alanKutusu(_alanlar[i]).contains(nokta))
            return i;
    return -1;
}

// Expects the wanted top-left corner in screen pixels from the grid's own corner, without the
// margin. With 80 cells over 800 pixels, 37 becomes 37 * 80 / 800 = 3.7 and lands in cell 3.
void FormGorselDuzenlemeWidget::alanSurukle(FormAlan& alan, QPointF nokta)
{
    const double W = gorunenGenislik();
    if (W <= 0 || _genislik <= 0 || _yukseklik <= 0)
        return;
    // The point over the on-screen cell size, multiplied first: a drop on a cell boundary lands in
    // that cell rather than one cell before it by rounding.
    int64_t x = int64_t(std::trunc(nokta.x() * _genislik / W));
    // The width scale serves for y too, since cells are square on screen.
    int64_t y = int64_t(std::trunc(nokta.y() * _genislik / W));
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    const auto [gen, yuk] = alanBoyut(alan);
    const double aw = double(gen), ah = double(yuk);
    // Keeps the far edge inside: a piece 10 cells wide on an 80 cell grid stops at x 70.
    if (double(x) > _genislik - aw)
        x = int64_t(std::trunc(_genislik - aw));
    if (double(y) > _yukseklik - ah)
        y = int64_t(std::trunc(_yukseklik - ah));
    alan.setX(x);
    alan.setY(y);
    if (aw > _genislik || ah > _yukseklik)
        ServisBildirim::uyari(Dil::inst().itemAlanaSigmiyor(alan.etiket()));
    update();
}

// Size in cells: worked out from the counts for a field, stored directly in a notice.
std::pair<int64_t, int64_t> FormGorselDuzenlemeWidget::alanBoyut(const FormAlan& alan)
{
    if (alan.alan)
        return {FormSabitleri::getAlanGenislik(*alan.alan), FormSabitleri::getAlanYukseklik(*alan.alan)};
    if (alan.uyari)
        return {alan.uyari->g, alan.uyari->h};
    return {0, 0};
}

bool FormGorselDuzenlemeWidget::alanBoyutla(FormAlan& alan, int sutun, int satir)
{
    // One of the two is zero, so the sum is the signed step. The test below turns away calls that
    // give both directions or none.
    const int adim = sutun + satir;
    if ((sutun != 0) == (satir != 0) || _genislik <= 0)
        return false;
    const auto [g0, y0] = alanBoyut(alan);
    // Each count the editors let the teacher set, as a change to try: the one that moves the
    // asked side in the asked way and leaves the other side as it is wins.
    std::vector<int64_t*> sayilar;
    if (alan.alan) {
        // An answer field offers both counts, other fields only f, and a booklet field none, so
        // the last cannot be resized.
        if (alan.alan->m == FormSabitleri::alanCevap)
            sayilar.push_back(&alan.alan->e);
        if (alan.alan->m != FormSabitleri::alanKitapcik)
            sayilar.push_back(&alan.alan->f);
    } else if (alan.uyari) {
        // A picture notice's height follows from its picture.
        if (!sutun && alan.uyari->k != 1 && alan.uyari->k != 2)
            return false;
        sayilar.push_back(sutun ? &alan.uyari->g : &alan.uyari->h);
    }
    for (int64_t* sayi : sayilar) {
        // Each count is changed in place, measured and put back if it does not fit, so a refused
        // resize leaves the record as it was. Counts never go below 1.
        const int64_t once = *sayi;
        if (once + adim < 1)
            continue;
        *sayi = once + adim;
        const auto [g, y] = alanBoyut(alan);
        // The product is positive only when the side moved the asked way: from 10 to 12 with step
        // 1 gives 2, and from 10 to 8 with step -1 also gives 2.
        const bool uygun = sutun ? (y == y0 && (g - g0) * adim > 0) : (g == g0 && (y - y0) * adim > 0);
        // Only growth must fit the grid; a piece that already reaches past the edge may still be
        // made smaller.
        const bool sigar = adim < 0 || (double(alan.x() + g) <= _genislik && double(alan.y() + y) <= _yukseklik);
        if (uygun && sigar) {
            // The index is found by address, so alan must be an element of _alanlar and not a
            // copy. parcaCiz() takes an index because it can be checked again after a wait.
            for (int i = 0; i < int(_alanlar.size()); ++i)
                if (&_alanlar[i] == &alan) {
                    auto t = parcaCiz(i);
                    Q_UNUSED(t);
                }
            update();
            return true;
        }
        *sayi = once;
    }
    return false;
}

// Draws one piece again after its size changed; the old picture stays until the new one is there.
QCoro::Task<void> FormGorselDuzenlemeWidget::parcaCiz(int i)
{
    if (!_form || i < 0 || i >= int(_alanlar.size()))
        co_return;
    QPointer<FormGorselDuzenlemeWidget> bu(this);
    const int nesil = _nesil;
    // Each resize raises the piece's own counter, so with quick key presses only the last drawing
    // started for it is kept. gecerli() tests the widget first, since the other conditions read
    // its members.
    const int cizim = ++_alanlar[size_t(i)].cizim;
    const bool yuksek = optik_form::Ayar().isOkumaPerformansiYuksek();
    auto gecerli = [&] { return bu && _nesil == nesil && i < int(_alanlar.size()) && _alanlar[size_t(i)].cizim == cizim; };
    QImage r;
    try {
        const auto koordinat = KoordinatForm::getInstance(*_form, formBuyutmeKatsayi);
        const FormAlan& a = _alanlar[size_t(i)];
        if (a.alan) {
            // Position of the record in the form's list, needed for the same id 0 rule as in
            // guncelle().
            const size_t sira = size_t(a.alan - _form->alanlar.data());
            KoordinatAlan* bulunan = nullptr;
            for (KoordinatAlan& ka : koordinat->alanlar)
                if (ka.optikFormAlanEntity.a == a.alan->a && (a.alan->a != 0 || size_t(&ka - koordinat->alanlar.data()) == sira))
                    bulunan = &ka;
            if (!bulunan)
                co_return;
            auto t = ResimOlusturucu::getAlanImage(*bulunan, 1, yuksek, true);
            r = co_await t;
        } else if (a.uyari) {
            const size_t sira = size_t(a.uyari - _form->uyarilar.data());
            const KoordinatUyari* bulunan = nullptr;
            for (const KoordinatUyari& ku : koordinat->uyarilar)
                if (ku.optikFormUyariEntity.a == a.uyari->a && (a.uyari->a != 0 || size_t(&ku - koordinat->uyarilar.data()) == sira))
                    bulunan = &ku;
            if (!bulunan)
                co_return;
            auto t = ResimOlusturucu::getUyariImage(*bulunan, 1);
            r = co_await t;
        }
    } catch (const std::exception& e) {
        ServisBildirim::hata(QString::fromUtf8(e.what()));
        co_return;
    }
    if (!gecerli())
        co_return;
    // Looked up again after the wait and only once gecerli() has passed, because the list may have
    // been replaced meanwhile.
    FormAlan& a = _alanlar[size_t(i)];
    a.resim = r;
    a.w = double(r.width());
    a.h = double(r.height());
    // paintEvent() rescales when the sizes differ; emptying the copy makes it take the new picture
    // even if the size on screen did not change.
    a.gorunen = QImage();
    update();
    // The box on screen follows the new picture's size, so the chosen piece is announced again now
    // that it is right.
    if (i == _secili)
        seciliDuyur();
}

QSize FormGorselDuzenlemeWidget::sizeHint() const { return QSize(600, heightForWidth(600)); }

int FormGorselDuzenlemeWidget::heightForWidth(int w) const
{
    const double W = std::max(0, w - 2 * kenarBosluk);
    // Until a form gives its cell counts, a ratio of 36 to 55 stands in, so the layout reserves a
    // sensible height.
    const double oran = _genislik > 0 ? _yukseklik / _genislik : 36.0 / 55.0;
    return int(std::ceil(W * oran)) + 2 * kenarBosluk;
}

void FormGorselDuzenlemeWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Until Tab picks a piece the keys are on the whole grid: a ring round it shows so.
    const auto halka = [this, &p] {
        if (!hasFocus() || (_secili >= 0 && _secili < int(_alanlar.size())))
            return;
        p.setOpacity(1.0);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    };
    if (_izgara.isNull()) {
        halka();
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF kutu = izgaraKutusu();
    // Shrunk once per size with area averaging: a plain scaled draw drops most 1-pixel grid lines.
    const QSize boy = kutu.size().toSize();
    if (_gorunenIzgara.size() != boy || _gorunenIzgaraKaynak != _izgaraCizimSayisi) {
        _gorunenIzgara = boy.isEmpty() ? QImage() : _izgara.scaled(boy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        _gorunenIzgaraKaynak = _izgaraCizimSayisi;
    }
    p.drawImage(kutu.topLeft(), _gorunenIzgara);
    // Also the state while a new form's pieces are still being drawn, so the text can show for a
    // moment on a form that has fields.
    if (_alanlar.empty()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(kutu, Qt::AlignCenter, DilGenel::inst().itemBulunmuyor(Dil::inst().optikFormAlan()));
        halka();
        return;
    }
    for (int i = 0; i < int(_alanlar.size()); ++i) {
        FormAlan& a = _alanlar[i];
        if (a.resim.isNull())
            continue;
        const QRectF r = alanKutusu(a);
        if (a.gorunen.size() != r.size().toSize())
            a.gorunen = r.size().toSize().isEmpty()
                            ? QImage()
                            : a.resim.scaled(r.size().toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // While dragged, a piece stays faintly at its old place; the copy under the pointer is
        // drawn after the loop, above the others.
        p.setOpacity(_surukleniyor && i == _basilan ? 0.1 : 1.0);
        p.drawImage(r.topLeft(), a.gorunen);
        if (i == _secili && hasFocus()) {
            p.setOpacity(1.0);
            p.setPen(QPen(palette().color(QPalette::Highlight), 2));
            p.drawRect(alanKutusu(a));
        }
    }
    if (_surukleniyor && _basilan >= 0 && _basilan < int(_alanlar.size())) {
        const FormAlan& a = _alanlar[_basilan];
        QRectF r = alanKutusu(a);
        r.moveTopLeft(_imlec - _tutma);
        p.setOpacity(0.7);
        p.drawImage(r.topLeft(), a.gorunen);
    }
    halka();
}

void FormGorselDuzenlemeWidget::mousePressEvent(QMouseEvent* olay)
{
    _basilan = alanBul(olay->position());
    _surukleniyor = false;
    _baslangic = olay->position();
    _imlec = olay->position();
    if (_basilan >= 0) {
        // Where inside the piece it was taken hold of. A piece at 100, 50 pressed at 110, 55 gives
        // 10, 5, and a pointer at 210, 155 then puts its corner at 200, 150.
        _tutma = olay->position() - alanKutusu(_alanlar[_basilan]).topLeft();
        _secili = _basilan;
    }
}

void FormGorselDuzenlemeWidget::mouseMoveEvent(QMouseEvent* olay)
{
    if (_basilan < 0)
        return;
    _imlec = olay->position();
    // Below the platform's drag distance the press still counts as a click. Once passed, it stays
    // a drag even if the pointer returns to its start.
    if (!_surukleniyor && (_imlec - _baslangic).manhattanLength() >= QApplication::startDragDistance())
        _surukleniyor = true;
    if (_surukleniyor)
        update();
}

void FormGorselDuzenlemeWidget::mouseReleaseEvent(QMouseEvent* olay)
{
    const int i = _basilan;
    const bool surukleme = _surukleniyor;
    // Cleared before anything is called, so a callback that repaints or loads another form finds
    // no drag under way.
    _basilan = -1;
    _surukleniyor = false;
    if (i < 0 || i >= int(_alanlar.size()))
        return;
    if (surukleme) {
        // From widget coordinates to the piece's corner relative to the grid, as alanSurukle()
        // expects.
        const QPointF sol = olay->position() - _tutma - izgaraKutusu().topLeft();
        alanSurukle(_alanlar[i], sol);
    } else {
        tikla(i);
    }
}

void FormGorselDuzenlemeWidget::tikla(int i)
{
    // The callback gets the form's own record by reference. It may lead to a new form and so to
    // new pieces, which is why a is not used after the call.
    FormAlan& a = _alanlar[i];
    if (a.alan && _alanTikla)
        _alanTikla(*a.alan);
    else if (a.uyari && _uyariTikla)
        _uyariTikla(*a.uyari);
}

// Tab walks the pieces, Enter and Space tap the chosen one, the arrows move it a cell, Shift and
// the arrows resize it a step.
void FormGorselDuzenlemeWidget::keyPressEvent(QKeyEvent* olay)
{
    if (_secili < 0 || _secili >= int(_alanlar.size())) {
        QWidget::keyPressEvent(olay);
        return;
    }
    FormAlan& a = _alanlar[_secili];
    const QRectF k = izgaraKutusu();
    const double hucre = _genislik > 0 ? k.width() / _genislik : 0;
    // Aims at the middle of the piece's first cell, so truncation in alanSurukle() cannot slip to
    // a neighbour. With 10 pixel cells, x 3 gives 35, and one step right gives 45, cell 4.
    QPointF hedef(double(a.x()) * hucre + hucre / 2, double(a.y()) * hucre + hucre / 2);
    if (olay->modifiers() & Qt::ShiftModifier) {
        int sutun = 0, satir = 0;
        switch (olay->key()) {
        case Qt::Key_Left: sutun = -1; break;
        case Qt::Key_Right: sutun = 1; break;
        case Qt::Key_Up: satir = -1; break;
        case Qt::Key_Down: satir = 1; break;
        default: break;
        }
        if (sutun || satir) {
            // An arrow with Shift is used up even when the resize is refused, so it never moves
            // the piece. Shift with another key goes on to the switch below.
            if (alanBoyutla(a, sutun, satir))
                seciliDuyur();
            return;
        }
    }
    switch (olay->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        tikla(_secili);
        return;
    case Qt::Key_Left: hedef.rx() -= hucre; break;
    case Qt::Key_Right: hedef.rx() += hucre; break;
    case Qt::Key_Up: hedef.ry() -= hucre; break;
    case Qt::Key_Down: hedef.ry() += hucre; break;
    default:
        QWidget::keyPressEvent(olay);
        return;
    }
    alanSurukle(a, hedef);
    seciliDuyur();
}

// Tab goes from the whole grid through the pieces and on; Shift+Tab the same way back: in at
// the last piece, through the pieces to the whole grid, and out.
bool FormGorselDuzenlemeWidget::focusNextPrevChild(bool ileri)
{
    const int n = int(_alanlar.size());
    // Index -1 stands for the whole grid. With three pieces Tab goes -1, 0, 1, 2 and then leaves;
    // Shift+Tab goes 2, 1, 0, -1 and then leaves.
    if (hasFocus() && n > 0 && (ileri ? _secili + 1 < n : _secili >= 0)) {
        _secili += ileri ? 1 : -1;
        update();
        seciliDuyur();
        return true;
    }
    // Reset on the way out, so coming back with Tab starts at the whole grid again.
    _secili = -1;
    update();
    return QWidget::focusNextPrevChild(ileri);
}

void FormGorselDuzenlemeWidget::focusInEvent(QFocusEvent* olay)
{
    // Entering backwards starts at the last piece; other ways in keep the current choice.
    if (olay->reason() == Qt::BacktabFocusReason && !_alanlar.empty())
        _secili = int(_alanlar.size()) - 1;
    QWidget::focusInEvent(olay);
    update();
    seciliDuyur();
}

void FormGorselDuzenlemeWidget::focusOutEvent(QFocusEvent* olay)
{
    QWidget::focusOutEvent(olay);
    // The ring and the frame round the chosen piece are drawn only with focus, so they have to be
    // painted away here.
    update();
}
