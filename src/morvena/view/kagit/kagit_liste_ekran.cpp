/*
 * Shows the paper list and turns taps, clicks, keys and menu choices into calls on
 * KagitListeController. kur builds the bar, the list and the floating buttons and binds them to
 * the controller's observables; changes there come back through ciz or baslikCiz. The rows are
 * painted by a delegate of their own, and the ids in _acik decide which of them are open, which
 * the delegate reads for height and content. Menu operations go through sonra and so wait for the
 * load. Row clicks with the right button, the expand arrow and the keys are handled in
 * eventFilter.
 */
#include "morvena/view/kagit/kagit_liste_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/motor/varlik_paketi.h"
#include "arayuz/core/yon_helper.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/liste_ekran_parcalari.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/ogretici_base.h"
#include "arayuz/widget/tema.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/edit/kagit_edit_ekran.h"
#include "morvena/view/okul/ekran_parcalari.h"
#include "morvena/view/rapor/sinav/sinav_rapor_controller_argument.h"

#include <QEvent>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The per-exam report menu, opened by name.
const QString kleSinavRaporRota = QStringLiteral("SinavRaporEkran");

// The list state hands out rows by their base type. The cast is unchecked and relies on this list
// being filled with KagitEntity objects; a null row stays null.
KagitListeController::Oge kleSatir(const ListeOgesi& o) { return std::static_pointer_cast<KagitEntity>(o); }

bool kleAcikUcluForm(int64_t formId) { return formId >= 100 && formId <= 104; }

// Heights: the two text lines, one per-course result line and the totals box.
int kleSatirBoyu(const kagit::Ayar& a) { return a.isBuyukYaziAktif() ? 72 : 60; }
// These two heights are used both for the room sizeHint reserves and for the drawing in
// sonuclarCiz. If the two methods stopped agreeing, the results would run over the card or leave a
// gap.
constexpr int kleSonucBoyu = 24;
constexpr int kleToplamBoyu = 34;
// The expand arrow's width at the row's end.
constexpr int kleOkGenislik = 44;


// The list's coach marks: reading by camera on the camera button, by scanner and from pictures
// on the add button.
class OgreticiListe : public OgreticiBase {
public:
    OgreticiListe() : OgreticiBase(Qt::black) {}
    QString ogreticiAd() const override { return QStringLiteral("ogretici_kagit_liste"); }
    // Builds the steps anew at each call, so they take the buttons standing at that moment and the
    // texts of the current language.
    QCoro::Task<void> initTargets() override
    {
        hedefler.clear();
        const Dil& dil = Dil::inst();
        const QColor sari(0xFFC107);
        const auto adim = [&](const char* kimlik, QWidget* kontrol, const char* resim, QString baslik, QString aciklama) {
            OgreticiHedef h;
            h.kimlik = QString::fromLatin1(kimlik);
            h.kontrol = kontrol;
            h.sekil = OgreticiHedef::Sekil::daire;
            h.altta = false;
            h.resimYolu = VarlikPaketi::kok() + QStringLiteral("/images/") + QString::fromLatin1(resim);
            h.satirlar = {{.metin = std::move(baslik), .renk = sari, .boy = 25, .kalin = true},
                          {.metin = std::move(aciklama), .renk = Qt::white, .boy = 20, .ustBosluk = 10}};
            hedefler.push_back(std::move(h));
        };
        adim("kamera", kamera, "kamera.svg", dil.kameradanOku(), dil.kameradanOkuOgretici());
        adim("tarayici", ekle, "tarayici.svg", dil.tarayicidanOku(), dil.tarayicidanOkuOgretici());
        adim("resim", ekle, "gallery.svg", dil.resimlerdenOku(), dil.resimlerdenOkuOgretici());
        co_return;
    }
    // dugmeleriKur may delete the buttons and make new ones. The guarded pointers turn null then,
    // instead of pointing at a deleted button.
    QPointer<QWidget> kamera;
    QPointer<QWidget> ekle;
};

// Draws a paper row: the name (with a globe for papers of the online exam), the number and the
// class, and when open the per-course results and the totals.
class KagitListeDelegate : public QStyledItemDelegate {
public:
    KagitListeDelegate(AnimasyonluListeState* state, KagitListeController* c, const KagitListeEkran* ekran,
                       QObject* ebeveyn)
        : QStyledItemDelegate(ebeveyn), _state(state), _c(c), _ekran(ekran)
    {
    }

    // A closed row has the fixed height. An open one adds a heading line, a line per course and
    // the totals box: with three courses in normal text, 60 + 4 × 24 + 34 + 8 = 198.
    QSize sizeHint(const QStyleOptionViewItem& secenek, const QModelIndex& indeks) const override
    {
        const auto k = kleSatir(_state->ogeAt(indeks.row()));
        int boy = kleSatirBoyu(_c->ayar());
        if (k && _ekran->isGenisletildi(k->a))
            boy += int(k->sonuclar.size() + 1) * kleSonucBoyu + kleToplamBoyu + 8;
        // The view gives the row its width (a width of its own would run it under the scroll bar).
        return QSize(1, boy);
    }

    // Draws in the row's own coordinates, with the origin at its top left corner, and squeezes the
    // height by the scale taken from the list state; at a scale of 0 nothing is drawn.
    void paint(QPainter* p, const QStyleOptionViewItem& secenek, const QModelIndex& indeks) const override
    {
        const auto k = kleSatir(_state->ogeAt(indeks.row()));
        const double olcek = _state->olcek(indeks.row());
        if (!k || olcek <= 0.0)
            return;
        const kagit::Ayar& a = _c->ayar();
        const bool buyuk = a.isBuyukYaziAktif();
        p->save();
        const QRect alan = secenek.rect;
        // The clip is set while the painter still uses the view's coordinates; after the
        // translation the row's offset would be counted twice. At a scale of 0.5 a row of 60 is
        // clipped to 30.
        p->setClipRect(QRect(alan.left(), alan.top(), alan.width(), int(alan.height() * olcek)));
        p->translate(alan.left(), alan.top());
        p->scale(1.0, olcek);
        p->setRenderHint(QPainter::Antialiasing);
        const QRectF kart(8, 3, alan.width() - 16, alan.height() - 6);
        QPainterPath yol;
        yol.addRoundedRect(kart, 8, 8);
        p->fillPath(yol, k->isSecildi ? WidgetTema::ikincilBaslik() : WidgetTema::kart());
        p->setPen(QPen(WidgetTema::ikincilBaslik(), 1));
        p->drawPath(yol);
        AnimasyonluListeDelegate::odakCiz(p, secenek, kart, 8);

        QFont ad = secenek.font;
        QFont kucuk = secenek.font;
        // The factors work on the point size, which Qt reports as -1 for a font set in pixels, so
        // the view's font must be given in points.
        if (buyuk) {
            ad.setPointSizeF(ad.pointSizeF() * 1.3);
            kucuk.setPointSizeF(kucuk.pointSizeF() * 1.05);
        } else {
            ad.setWeight(QFont::Medium);
            kucuk.setPointSizeF(kucuk.pointSizeF() * 0.85);
        }
        const QFontMetrics am(ad);
        const QFontMetrics km(kucuk);
        const QColor soluk = secenek.palette.color(QPalette::Disabled, QPalette::Text);
        // Boxes are laid as under left to right and mirrored inside the row under right to left:
        // the mark and the name at the start edge, the arrow at the end.
        const bool rtl = secenek.direction == Qt::RightToLeft;
        const QRectF satir(0, 0, alan.width(), alan.height());
        // A selected row starts its text at 40 instead of 14, because the tick takes the room from
        // 14 to 30.
        const double sol = kart.left() + (k->isSecildi ? 40 : 14);
        const double sag = kart.right() - kleOkGenislik;
        // Centres the two lines and the 4 pixels between them in the closed card, 54 high in
        // normal text, so the text stays put when the row opens. With line heights of 18 and 15
        // the top lies (54 - 37) / 2 = 8.5 below the card's edge.
        const double ust = kart.top() + (kleSatirBoyu(a) - 6 - am.height() - km.height() - 4) / 2.0;
        if (k->isSecildi) {
            p->setPen(QPen(WidgetTema::birincil(), 2.5));
            const double y = ust + am.height() / 2.0;
            // Each point is mirrored on its own as an empty rectangle, so under right to left the
            // tick's shape is turned along with its place.
            const auto nokta = [&](double x, double yy) { return YonHelper::ayna(QRectF(x, yy, 0, 0), satir, rtl).topLeft(); };
            p->drawPolyline(QPolygonF{nokta(kart.left() + 14, y), nokta(kart.left() + 20, y + 6), nokta(kart.left() + 30, y - 6)});
        }
        double adSag = sag;
        const QString adMetni = YonHelper::cizim(k->d, rtl);
        if (k->h != 0) {
            const QPixmap& kure = kureResmi(secenek.palette.color(QPalette::Text));
            // The globe follows the name by 6 pixels, but 24 are kept free for it before the
            // arrow. In a width of 250, a name of 100 puts it at 106; a name of 300 puts it at 226
            // and is cut short there.
            const double genislik = std::min<double>(am.horizontalAdvance(adMetni) + 6, sag - sol - 24);
            p->drawPixmap(YonHelper::ayna(QRectF(sol + genislik, ust + (am.height() - 18) / 2.0, 18, 18), satir, rtl).topLeft(), kure);
            adSag = sol + genislik;
        }
        p->setFont(ad);
        p->setPen(secenek.palette.color(QPalette::Text));
        const QRectF adAlan(sol, ust, adSag - sol, am.height());
        // Drawn as right-to-left text keeps them: a class code such as "9-A" and a number read in
        // their own order.
        YonHelper::yaz(*p, rtl, satir, adAlan, Qt::AlignLeading | Qt::AlignVCenter, am.elidedText(k->d, Qt::ElideRight, int(adAlan.width())));
        p->setFont(kucuk);
        p->setPen(soluk);
        const QRectF ikinci(sol, ust + am.height() + 4, sag - sol, km.height());
        YonHelper::yaz(*p, rtl, satir, ikinci, Qt::AlignLeading | Qt::AlignVCenter, StringExtension::toStringDil(std::optional<QString>(k->f)));
        YonHelper::yaz(*p, rtl, satir, ikinci, Qt::AlignTrailing | Qt::AlignVCenter, k->e.value_or(QString()));
        const bool acik = _ekran->isGenisletildi(k->a);
        p->setPen(secenek.palette.color(QPalette::Text));
        // Placed by the closed height, so the arrow keeps its spot beside the name when the row is
        // open.
        YonHelper::yaz(*p, rtl, satir, QRectF(sag, kart.top(), kleOkGenislik, kleSatirBoyu(a) - 6), Qt::AlignCenter,
                       acik ? QStringLiteral("▴") : QStringLiteral("▾"));
        if (acik)
            sonuclarCiz(p, secenek, QRectF(kart.left() + 14, kart.top() + kleSatirBoyu(a) - 4, kart.width() - 28, 0), *k);
        p->restore();
    }

private:
    // The globe, looked up and tinted once per text colour rather than on every paint of a row.
    const QPixmap& kureResmi(const QColor& renk) const
    {
        // One pixmap is kept, for the last colour asked; another text colour makes it anew. The
        // returned reference is to that pixmap, so its content holds only until the next change of
        // colour.
        if (!_kureHazir || renk != _kureRengi) {
            _kure = WidgetTema::boyaliIkon(Ikonlar::kure(), renk, 18);
            _kureRengi = renk;
            _kureHazir = true;
        }
        return _kure;
    }

    // The per-course results table (headings tinted, rows striped), then the totals box.
    void sonuclarCiz(QPainter* p, const QStyleOptionViewItem& secenek, QRectF r, const KagitEntity& k) const
    {
        const DilGenel& dil = DilGenel::inst();
        const bool rtl = secenek.direction == Qt::RightToLeft;
        // The same table as the screen reader text uses, so what is seen and what is read agree.
        // Its first row is the heading.
        const std::vector<QStringList> tablo = KagitListeEkran::sonucTablosu(*_c, k);
        QFont f = secenek.font;
        f.setPointSizeF(f.pointSizeF() * 0.9);
        QFont kalin = f;
        kalin.setBold(true);
        const QColor ana = secenek.palette.color(QPalette::Highlight);
        // The heading sets the column count, so the table needs at least that row with one column
        // in it; the width is split evenly.
        const int sutunSayisi = int(tablo.front().size());
        const double genislik = r.width() / sutunSayisi;
        double y = r.top();
        for (size_t i = 0; i < tablo.size(); ++i) {
            QColor zemin = ana;
            zemin.setAlpha(i == 0 ? 150 : (i % 2 == 1 ? 20 : 60));
            const QRectF satir(r.left(), y, r.width(), kleSonucBoyu);
            p->fillRect(satir, zemin);
            p->setFont(i == 0 ? kalin : f);
            p->setPen(secenek.palette.color(QPalette::Text));
            // A row with fewer cells than the heading leaves its last columns blank, and cells
            // beyond the heading are not drawn.
            for (int j = 0; j < sutunSayisi && j < tablo[i].size(); ++j) {
                const QRectF hucre(r.left() + j * genislik, y, genislik, kleSonucBoyu);
                // The cell text keeps 4 pixels free on each side, which is the 8 taken from the
                // width for shortening. A table 320 wide with five columns gives cells of 64 and
                // texts of at most 56.
                YonHelper::yaz(*p, rtl, r, hucre.adjusted(4, 0, -4, 0), Qt::AlignCenter,
                               QFontMetrics(p->font()).elidedText(tablo[i][j], Qt::ElideRight, int(genislik) - 8));
            }
            y += kleSonucBoyu;
        }
        // Takes 28 of the 34 pixels set aside, 4 below the table. In the row of 198 it ends at
        // 187, inside the card's lower edge at 195.
        const QRectF kutu(r.left(), y + 4, r.width(), kleToplamBoyu - 6);
        p->setPen(QPen(secenek.palette.color(QPalette::Disabled, QPalette::Text), 1));
        p->drawRoundedRect(kutu, 4, 4);
        p->setFont(kalin);
        const QString net = dil.toplamItem(dil.net()) + QStringLiteral(" : ") + KagitListeEkran::toplamMetni(k.getToplamNet());
        const QString puan = dil.toplamItem(dil.puan()) + QStringLiteral(" : ") + KagitListeEkran::toplamMetni(k.getToplamPuan());
        const QRectF yari(kutu.left(), kutu.top(), kutu.width() / 2, kutu.height());
        YonHelper::yaz(*p, rtl, kutu, yari, Qt::AlignCenter, net);
        YonHelper::yaz(*p, rtl, kutu, yari.translated(kutu.width() / 2, 0), Qt::AlignCenter, puan);
    }

    AnimasyonluListeState* _state;
    KagitListeController* _c;
    const KagitListeEkran* _ekran;
    mutable QPixmap _kure;
    mutable QColor _kureRengi;
    mutable bool _kureHazir = false;
};

}  // namespace

QString KagitListeEkran::toplamMetni(double deger)
{
    const double yuvarlak = MatematikHelper::yuvarla(deger, 2);
    return SayiExtension::toStringDil(yuvarlak);
}

// Course names come from dersAdlari, which init fills near its end, so a row opened earlier has to
// be drawn again after the load. Without a working set or answer service the form test counts as
// false.
std::vector<QStringList> KagitListeEkran::sonucTablosu(const KagitListeController& c, const KagitEntity& kagit)
{
    const auto& cs = c.kagitServis ? c.kagitServis->cevapServis : nullptr;
    return KagitSonuclarWidget::metinler(cs && cs->optikForm.f == 2, kagit, c.dersAdlari);
}

// Gives for example "name, 12, 9-A"; a missing or empty class is left out with its comma.
QString KagitListeEkran::erisimAdi(const KagitEntity& k)
{
    QStringList parcalar{k.d, StringExtension::toStringDil(std::optional<QString>(k.f))};
    if (k.e && !k.e->isEmpty())
        parcalar << *k.e;
    return parcalar.join(QStringLiteral(", "));
}

// With headings H1 and H2 and a course row A, 5 the text reads "H1 A, H2 5", and full stops part
// the courses and the totals. A cell without a heading is skipped.
QString KagitListeEkran::erisimAciklamasi(const KagitListeController& c, const KagitEntity& k)
{
    const DilGenel& dil = DilGenel::inst();
    const std::vector<QStringList> tablo = sonucTablosu(c, k);
    QStringList satirlar;
    // Each course's row as heading and value pairs, then the totals as the box shows them.
    for (size_t i = 1; i < tablo.size(); ++i) {
        QStringList hucreler;
        for (int j = 0; j < tablo[i].size() && j < tablo.front().size(); ++j)
            hucreler << tablo.front()[j] + QLatin1Char(' ') + tablo[i][j];
        satirlar << hucreler.join(QStringLiteral(", "));
    }
    satirlar << dil.toplamItem(dil.net()) + QStringLiteral(" : ") + toplamMetni(k.getToplamNet())
             << dil.toplamItem(dil.puan()) + QStringLiteral(" : ") + toplamMetni(k.getToplamPuan());
    return satirlar.join(QStringLiteral(". "));
}

KagitListeEkran::KagitListeEkran(QWidget* ebeveyn) : KagitListeEkran(std::make_unique<KagitListeController>(), ebeveyn) {}

// The controller is handed over first, since kur reads its settings and binds to its observables
// through `_c`.
KagitListeEkran::KagitListeEkran(std::unique_ptr<KagitListeController> c, QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::move(c));
    kur();
}

// kur has already made the coach marks when the base constructor returns, so they are removed
// here; init then finds none and starts no timer.
KagitListeOzelEkran::KagitListeOzelEkran(QWidget* ebeveyn)
    : KagitListeEkran(std::make_unique<KagitListeOzelController>(), ebeveyn)
{
    // The report-opened list leaves the coach marks and their key alone.
    c()->ogretici.reset();
}

void KagitListeEkran::kaydet()
{
    Navigasyon& nav = Navigasyon::instance();
    nav.kaydet(KagitListeController::rota, [] { return new KagitListeEkran; });
    nav.kaydet(KagitListeOzelController::rota, [] { return new KagitListeOzelEkran; });
}

// The zero timer lets the menu's own event finish before the operation opens a dialog or another
// screen. Tied to the controller, it is dropped if that goes first.
void KagitListeEkran::sonra(std::function<void(KagitListeController*)> islem)
{
    // Chosen while the exam still loads, it runs once the whole exam is there.
    QTimer::singleShot(0, _c, [c = _c, islem = std::move(islem)] { c->tamYuklenince([c, islem] { islem(c); }); });
}

// The order of the steps counts: the buttons need the layout of _govde, the coach marks need the
// buttons, and the closing ciz needs all the widgets.
void KagitListeEkran::kur()
{
    const DilGenel& dil = DilGenel::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    // In selection mode the first press only leaves the mode; the next one closes the list.
    _geriDugme = ekran_parcalari::ikonDugme(Ikonlar::geriIsareti(), dil.geri(), [this] {
        if (_c->secimModu())
            _c->secimModunuDegistir();
        else
            _c->kapat();
    }, this);
    _geriDugme->setObjectName(QStringLiteral("geri"));
    _silDugme = ekran_parcalari::ikonDugme(QStringLiteral("⌫"), dil.sil(), [this] {
        auto t = _c->onSilToplu(_c->secilenler());
        Q_UNUSED(t);
    }, this);
    _silDugme->setObjectName(QStringLiteral("sil"));
    _inceleDugme = ekran_parcalari::ikonDugme(QStringLiteral("⎙"), Dil::inst().kagitlariIncele(), [this] {
        auto t = _c->kagitlariIncele(true);
        Q_UNUSED(t);
    }, this);
    _inceleDugme->setObjectName(QStringLiteral("incele"));
    auto* ara = ekran_parcalari::ikonDugme(QStringLiteral("⌕"), dil.ara(), [this] { _c->aramaModu.set(true); }, this);
    ara->setObjectName(QStringLiteral("ara"));
    // The click handler is empty because InstantPopup opens the menu on the press itself.
    _menuDugme = ekran_parcalari::ikonDugme(QStringLiteral("⋮"), dil.menuyuAc(), [] {}, this);
    _menuDugme->setObjectName(QStringLiteral("menu"));
    _menuDugme->setPopupMode(QToolButton::InstantPopup);
    _menu = new QMenu(_menuDugme);
    _diger = new QMenu(this);
    // The entries follow the exam, its online state and the language at the moment the menu opens.
    connect(_menu, &QMenu::aboutToShow, this, [this] { listeMenusu(); });
    connect(_diger, &QMenu::aboutToShow, this, [this] { digerMenusu(); });
    _menuDugme->setMenu(_menu);
    // The report-opened list has no menu: its settings stand in its place.
    _ayarDugme = ekran_parcalari::ikonDugme(QStringLiteral("⚙"), dil.ayarlar(), [this] { _c->ayarDialog(); }, this);
    _ayarDugme->setObjectName(QStringLiteral("ayarlar"));

    _baslik = new QLabel(this);
    _baslik->setObjectName(QStringLiteral("baslik"));
    auto* bar = new AppBarArama([this](QString m) {
        auto t = _c->onTextDegisti(m);
        Q_UNUSED(t);
    }, _baslik, _c->aramaModu,
                                {.hint = dil.ara(), .leading = _geriDugme,
                                 .actions = {_silDugme, _inceleDugme, ara, _menuDugme, _ayarDugme}, .elevation = std::nullopt},
                                this);
    sutun->addWidget(bar);
    liste_ekrani::aramaCubugunuAdlandir(bar);

    _govde = new QWidget(this);
    auto* izgara = new QGridLayout(_govde);
    izgara->setContentsMargins(0, 0, 0, 0);
    _liste = new AnimasyonluListe([this](const ListeOgesi& o) {
        const auto k = kleSatir(o);
        SatirGorunum g;
        g.baslik = k->d;
        g.altBaslik = k->f;
        g.secili = k->isSecildi;
        // Read as the row shows it: closed, the name, number and class; open, its results too.
        g.erisimAdi = erisimAdi(*k);
        if (isGenisletildi(k->a))
            g.erisimAciklama = erisimAciklamasi(*_c, *k);
        return g;
    }, _c->listeAnahtari, {.itemAd = _c->itemAd, .bosGorunum = nullptr, .altCizgi = false}, _govde);
    QListView* gorunum = _liste->gorunum();
    gorunum->setAccessibleName(Dil::inst().kagitlar());
    // Open rows are taller than closed ones; with uniform sizes the view would give every row the
    // height of the first.
    gorunum->setUniformItemSizes(false);
    gorunum->setItemDelegate(new KagitListeDelegate(_liste->state(), _c, this, gorunum));
    gorunum->setFocusPolicy(Qt::StrongFocus);
    // Mouse events arrive at the viewport and key events at the view, so the filter has to sit on
    // both.
    gorunum->viewport()->installEventFilter(this);
    gorunum->installEventFilter(this);
    // A bulk insertion tells each row on its own: the count in the title is written once per turn
    // of the event loop, not once per row.
    const auto sayiDegisti = [this] {
        if (_baslikBekliyor)
            return;
        _baslikBekliyor = true;
        QTimer::singleShot(0, _baslik, [this] {
            _baslikBekliyor = false;
            baslikCiz();
        });
    };
    // With the label as context the connections end when it goes, so a row change during closing
    // cannot write to a deleted label.
    connect(_liste->state(), &QAbstractItemModel::rowsInserted, _baslik, sayiDegisti);
    connect(_liste->state(), &QAbstractItemModel::rowsRemoved, _baslik, sayiDegisti);
    connect(_liste->state(), &QAbstractItemModel::modelReset, _baslik, sayiDegisti);
    connect(_liste, &AnimasyonluListe::tiklandi, this, [this](ListeOgesi o) {
        // The task starts at once and goes on by itself after the local handle is gone; the slot
        // does not wait for it. The other slots that drop a task work the same way.
        auto t = _c->onItemTiklandi(kleSatir(o));
        Q_UNUSED(t);
    });
    connect(_liste, &AnimasyonluListe::uzunTiklandi, this, [this](ListeOgesi o) {
        auto t = _c->onItemUzunTiklandi(kleSatir(o));
        Q_UNUSED(t);
    });
    // The list and the floating buttons share this one cell, which is how the buttons come to lie
    // over the rows.
    izgara->addWidget(_liste, 0, 0);
    sutun->addWidget(_govde, 1);
    dugmeleriKur();

    // dugmeleriKur could not fill in the buttons on its first run, as there was no object yet; on
    // later runs it updates them itself.
    auto ogretici = std::make_unique<OgreticiListe>();
    ogretici->kamera = _kamera;
    ogretici->ekle = _ekle;
    ogretici->baglam = this;
    _c->ogretici = std::move(ogretici);

    auto* yukleniyor = new Loader(this);
    // Cancel only hides the overlay; the operation goes on.
    yukleniyor->bagla(_c->mesgul, &_c->mesgulMesaji, true, [this] { _c->mesgul.set(false); });

    const auto cizdir = [this](auto) { ciz(); };
    _c->secimModu.bagla(_baslik, cizdir);
    _c->secilenSayisi.bagla(_baslik, cizdir);
    _c->baslik.bagla(_baslik, cizdir);
    _c->isOzel.bagla(_baslik, cizdir);
    // The exam's count is in the title with its first rows, before the whole exam is read.
    _c->onizlemeSayisi.bagla(_baslik, [this](int) { baslikCiz(); });
    // A row opened meanwhile takes its per-course results' height.
    connect(_c, &KagitListeController::tamYuklemeBitti, this, [this] {
        if (!_acik.empty())
            ciz();
    });
    // Large text changes the row heights, so ciz follows. It also hides a newly built button box
    // again on a read-only list.
    _c->ayar.bagla(_baslik, [this](const kagit::Ayar&) {
        dugmeleriKur();
        ciz();
    });
    NavigasyonGeri::kisayollariKur(this, [this] {
        if (_c->secimModu())
            _c->secimModunuDegistir();
        else
            _c->kapat();
    });
    // Focus given to the screen goes to the list, so the keys reach eventFilter without a click
    // first.
    setFocusProxy(gorunum);
    ciz();
}

// Runs after every change of the settings but rebuilds only when the scrolling choice differs from
// the one stored as a property on the box, so the buttons are not replaced for nothing.
void KagitListeEkran::dugmeleriKur()
{
    const bool kaydirilabilir = _c->ayar().isEylemDugmesiKaydirilabilir();
    if (_dugmeKap) {
        if (_dugmeKap->property("kaydirilabilir").toBool() == kaydirilabilir)
            return;
        // Hidden at once but deleted only when the event loop runs again, so that a call still
        // going on inside the old buttons finds them alive.
        _dugmeKap->hide();
        _dugmeKap->deleteLater();
        _dugmeKap = nullptr;
    }
    auto* cift = new QWidget;
    auto* s = new QVBoxLayout(cift);
    s->setContentsMargins(0, 0, 16, 16);
    s->setSpacing(12);
    _kamera = ekran_parcalari::ikonDugme(QStringLiteral("📷"), Dil::inst().kameradanOku(), [this] { _c->kameradanOku(); }, cift);
    _kamera->setObjectName(QStringLiteral("kamera"));
    _ekle = ekran_parcalari::ikonDugme(QStringLiteral("+"), DilGenel::inst().ekle(), [this] {
        auto t = _c->ekleDialog();
        Q_UNUSED(t);
    }, cift);
    _ekle->setObjectName(QStringLiteral("ekle"));
    for (QToolButton* d : {_kamera, _ekle}) {
        d->setAutoRaise(false);
        d->setMinimumSize(56, 56);
        s->addWidget(d, 0, Qt::AlignRight);
    }
    _dugmeKap = new GizlenebilirWidget(cift, kaydirilabilir, 2, _govde);
    _dugmeKap->setObjectName(QStringLiteral("dugmeKap"));
    _dugmeKap->setProperty("kaydirilabilir", kaydirilabilir);
    static_cast<QGridLayout*>(_govde->layout())->addWidget(_dugmeKap, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    if (auto* o = dynamic_cast<OgreticiListe*>(_c->ogretici.get())) {
        o->kamera = _kamera;
        o->ekle = _ekle;
    }
}

// Fills the menu anew at each opening. QMenu::clear deletes the old actions and their connections
// with them, so entries do not pile up.
QMenu* KagitListeEkran::listeMenusu()
{
    const DilGenel& dil = DilGenel::inst();
    const Dil& d = Dil::inst();
    _menu->clear();
    const auto ekle = [this](QMenu* m, const QIcon& ikon, const QString& metin, auto islem) {
        QAction* e = m->addAction(ikon, metin);
        connect(e, &QAction::triggered, this, [this, islem] { sonra(islem); });
        return e;
    };
    const SinavPtr sinav = _c->kagitServis->sinav;
    ekle(_menu, Ikonlar::esitleme(), dil.itemDegistir(d.sinav()), [](KagitListeController* c) {
        auto t = c->sinavSec();
        Q_UNUSED(t);
    });
    ekle(_menu, Ikonlar::disli(), dil.ayarlar(), [](KagitListeController* c) { c->ayarDialog(); });
    ekle(_menu, Ikonlar::hepsiniSec(), dil.hepsiniSec(), [](KagitListeController* c) { c->secimDegistir(true); });
    if (sinav && kleAcikUcluForm(sinav->e)) {
        ekle(_menu, Ikonlar::grafik(), d.acikUcluSinavAnaliz(), [](KagitListeController* c) {
            auto t = c->acikUcluSinavRapor();
            Q_UNUSED(t);
        });
    } else {
        const QColor renk = WidgetTema::ikon().isValid() ? WidgetTema::ikon() : QColor(Qt::white);
        const QIcon rapor(WidgetTema::boyaliIkon(QIcon(VarlikPaketi::kok() + QStringLiteral("/svg/raporlar.svg")), renk, 21));
        // Reads the exam when it runs, not when the menu opened, since the load that sonra waited
        // for may have set another one.
        ekle(_menu, rapor, dil.raporlar(), [](KagitListeController* c) {
            const SinavPtr s = c->kagitServis->sinav;
            Navigasyon::instance().push(kleSinavRaporRota, SinavRaporControllerArgument{s});
        });
    }
    if (sinav && sinav->m != 0)
        ekle(_menu, Ikonlar::kure(), dil.simdiEsitle(), [](KagitListeController* c) {
            auto t = c->simdiEsitle();
            Q_UNUSED(t);
        });
    QAction* diger = liste_ekrani::altMenuGirisiYap(_menu->addAction(dil.diger()));
    diger->setObjectName(QStringLiteral("diger"));
    // Opened one turn later, when the first menu's event is over. It does not go through sonra:
    // the submenu may open during a load, and only its entries wait.
    connect(diger, &QAction::triggered, this, [this] {
        QTimer::singleShot(0, this, [this] {
            liste_ekrani::altMenuAc(this, digerMenusu());
        });
    });
    return _menu;
}

QMenu* KagitListeEkran::digerMenusu()
{
    const DilGenel& dil = DilGenel::inst();
    const Dil& d = Dil::inst();
    _diger->clear();
    const auto ekle = [this](const QIcon& ikon, const QString& metin, auto islem) {
        QAction* e = _diger->addAction(ikon, metin);
        connect(e, &QAction::triggered, this, [this, islem] { sonra(islem); });
    };
    // Wraps an operation that returns a task into one that returns nothing, as sonra expects; the
    // task goes on by itself.
    const auto gorev = [](auto f) {
        return [f](KagitListeController* c) {
            auto t = f(c);
            Q_UNUSED(t);
        };
    };
    ekle(Ikonlar::ara(), d.kagitlariIncele(), gorev([](KagitListeController* c) { return c->kagitlariIncele(false); }));
    ekle(Ikonlar::disli(), dil.itemAyarlari(d.tarama()),
         gorev([](KagitListeController* c) { return c->kagitServis->kagitTaramaAyarDialog(); }));
    ekle(Ikonlar::paylas(), dil.disariAktar(), gorev([](KagitListeController* c) { return c->kagitlariDisariAktar(); }));
    ekle(Ikonlar::dondur(), d.kagitBilgileriniOgrencilerdenGuncelle(),
         gorev([](KagitListeController* c) { return c->kagitlariOgrencilerdenGuncelle(); }));
    ekle(Ikonlar::esitleme(), d.kagitlariTekrarDegerlendir(),
         gorev([](KagitListeController* c) { return c->kagitlariTekrarDegerlendir(); }));
    ekle(Ikonlar::yukari(), d.kagitlariBaskaSinavaAktar(), gorev([](KagitListeController* c) { return c->kagitlariBaskaSinavaAktar(); }));
    if (GenelAyar::inst().isTurkce())
        ekle(Ikonlar::mesaj(), QStringLiteral("Sonuçları Toplu Sms İle Gönder"),
             [](KagitListeController* c) { c->sonuclariSmsApiIleGonder(); });
    ekle(Ikonlar::liste(), d.topluBosKagitEkle(), gorev([](KagitListeController* c) { return c->topluBosKagitEkle(); }));
    return _diger;
}

// doItemsLayout makes the view ask sizeHint again; a repaint alone would keep the old heights
// after a row opens or the text size changes.
void KagitListeEkran::ciz()
{
    baslikCiz();
    _liste->gorunum()->doItemsLayout();
    _liste->gorunum()->viewport()->update();
}

// Selection comes first: with three papers selected the title is just 3. Otherwise the title
// stands alone or, if the settings ask for it, with the count in brackets, which is the whole
// exam's while only its first rows are shown.
void KagitListeEkran::baslikCiz()
{
    const DilGenel& dil = DilGenel::inst();
    const bool secim = _c->secimModu();
    if (secim)
        _baslik->setText(SayiExtension::toStringDil(_c->secilenSayisi()));
    else if (_c->ayar().isKayitSayisiniGoster())
        _baslik->setText(_c->baslik() + QStringLiteral(" (") + SayiExtension::toStringDil(_c->baslikSayisi()) +
                         QStringLiteral(")"));
    else
        _baslik->setText(_c->baslik());
    _geriDugme->setText(secim ? QStringLiteral("✕") : Ikonlar::geriIsareti());
    const QString ipucu = secim ? dil.kapat() : dil.geri();
    _geriDugme->setToolTip(ipucu);
    _geriDugme->setAccessibleName(ipucu);
    _silDugme->setVisible(secim);
    _inceleDugme->setVisible(secim);
    const bool ozel = _c->isOzel();
    _menuDugme->setVisible(!ozel);
    _ayarDugme->setVisible(ozel);
    if (_dugmeKap)
        _dugmeKap->setVisible(!ozel);
}

// A row on its way out can still be under the pointer; it counts as no paper, so a click does
// nothing for a row being removed.
KagitListeController::Oge KagitListeEkran::hedef(QPoint nokta) const
{
    const QModelIndex i = _liste->gorunum()->indexAt(nokta);
    if (!i.isValid() || _liste->state()->isKaybolan(i.row()))
        return nullptr;
    return kleSatir(_liste->state()->ogeAt(i.row()));
}

// The id is remembered, not the object, so a row stays open when a reload brings new objects. The
// rows are then searched by object, to report the change for the paper meant.
void KagitListeEkran::genislet(const KagitListeController::Oge& kagit, bool acik)
{
    if (!kagit)
        return;
    if (acik)
        _acik.insert(kagit->a);
    else
        _acik.erase(kagit->a);
    AnimasyonluListeState* st = _liste->state();
    for (int i = 0; i < st->rowCount(); ++i)
        if (kleSatir(st->ogeAt(i)) == kagit)
            st->satirDegisti(i);
    ciz();
}

// Returning true keeps the event from the list view. A release that hits no row is passed on, as
// is whatever the branches below do not handle.
bool KagitListeEkran::eventFilter(QObject* nesne, QEvent* olay)
{
    QListView* g = _liste ? _liste->gorunum() : nullptr;
    if (g && nesne == g->viewport() && olay->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(olay);
        const QPoint nokta = m->position().toPoint();
        const auto k = hedef(nokta);
        if (!k)
            return false;
        const QRect r = g->visualRect(g->indexAt(nokta));
        const bool okta = nokta.y() - r.top() < kleSatirBoyu(_c->ayar()) && nokta.x() > r.right() - kleOkGenislik - 8;
        if (okta && m->button() == Qt::LeftButton) {
            genislet(k, !isGenisletildi(k->a));
            return true;
        }
        if (m->button() == Qt::RightButton) {
            // The right button stands for the row's more action.
            if (!_c->isOzel()) {
                auto t = _c->itemDialog(k);
                Q_UNUSED(t);
            }
            return true;
        }
    }
    if (g && nesne == g->viewport() && olay->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(olay);
        _basilanNokta = m->position().toPoint();
        // The right button acts on release, so its press is kept from the view, which would
        // otherwise take it as a press of its own.
        if (m->button() == Qt::RightButton)
            return true;
        const QRect r = g->visualRect(g->indexAt(_basilanNokta));
        if (_basilanNokta.y() - r.top() < kleSatirBoyu(_c->ayar()) && _basilanNokta.x() > r.right() - kleOkGenislik - 8)
            return true;
    }
    if (g && nesne == g && olay->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(olay);
        const QModelIndex i = g->currentIndex();
        const auto kagit = i.isValid() ? kleSatir(_liste->state()->ogeAt(i.row())) : nullptr;
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: {
            if (!kagit)
                return true;
            // Control with one of these keys stands for a long press, which gives the keyboard a
            // way into selection mode.
            auto t = k->modifiers().testFlag(Qt::ControlModifier) ? _c->onItemUzunTiklandi(kagit) : _c->onItemTiklandi(kagit);
            Q_UNUSED(t);
            return true;
        }
        case Qt::Key_Right:
        case Qt::Key_Left:
            if (kagit) {
                // The arrow pointing along the reading direction opens, the other closes. Left to
                // right, Right gives true != false and opens; right to left, Right gives true !=
                // true and closes, while Left gives false != true and opens.
                genislet(kagit, (k->key() == Qt::Key_Right) != GenelAyar::inst().isRtl());
                return true;
            }
            return false;
        case Qt::Key_Menu:
            if (kagit && !_c->isOzel()) {
                auto t = _c->itemDialog(kagit);
                Q_UNUSED(t);
            }
            return true;
        // Acts on the current row, not on the selection; on the read-only list the key is
        // swallowed and nothing is deleted.
        case Qt::Key_Delete:
            if (kagit && !_c->isOzel()) {
                auto t = _c->onSil(kagit);
                Q_UNUSED(t);
            }
            return true;
        case Qt::Key_F2:
            if (kagit && !_c->isOzel()) {
                auto t = _c->onGuncelleEkrani(kagit);
                Q_UNUSED(t);
            }
            return true;
        default: break;
        }
    }
    return EkranBase::eventFilter(nesne, olay);
}
