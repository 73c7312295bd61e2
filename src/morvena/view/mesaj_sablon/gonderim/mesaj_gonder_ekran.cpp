/*
 * Builds the screen for the exam messages: a bar, a class box, the row list and a panel that sends
 * to the mother, father or student. Clicks and keys call the controller, and its observables and
 * the list model's signals bring changes back through basligiYaz, siniflariYaz and alicilariYaz.
 * The panel has no row of its own: painting and clicks both ask seciliSatir, so they agree on the
 * recipient. Recipients are numbered 0 mother, 1 father, 2 student, and channels 0 SMS, 1
 * WhatsApp, in the button arrays and helpers alike. kaydet has to run before the route can be
 * opened.
 */
#include "morvena/view/mesaj_sablon/gonderim/mesaj_gonder_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/motor/varlik_paketi.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/liste_ekran_parcalari.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"
#include "morvena/core/dil.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The button shows only an icon, so the hint doubles as its accessible name. StrongFocus lets it
// take the focus by Tab as well as by click.
QToolButton* mesajGonderAliciDugmesi(const QString& ad, const QString& ipucu, QWidget* ebeveyn)
{
    auto* d = new QToolButton(ebeveyn);
    d->setObjectName(ad);
    d->setAutoRaise(true);
    d->setIconSize(QSize(24, 24));
    d->setToolTip(ipucu);
    d->setAccessibleName(ipucu);
    d->setFocusPolicy(Qt::StrongFocus);
    return d;
}

// Gives a reference into the row, valid only as long as the row lives. Any recipient number other
// than 0 and 1 means the student.
const std::vector<SmsGonderimEntity>& mesajGonderListe(const MesajData& m, int alici, bool sms)
{
    switch (alici) {
    case 0:
        return sms ? m.anneSms : m.anneWhatsapp;
    case 1:
        return sms ? m.babaSms : m.babaWhatsapp;
    default:
        return sms ? m.ogrenciSms : m.ogrenciWhatsapp;
    }
}

const std::optional<QString>& mesajGonderTelefon(const MesajData& m, int alici)
{
    // The three branches are members of the same type, so the conditional yields a reference to
    // the member and not to a temporary.
    return alici == 0 ? m.anneTelefon : alici == 1 ? m.babaTelefon : m.ogrenciTelefon;
}

}

void MesajGonderEkran::kaydet()
{
    // Only the factory is stored here; the screen and its controller are created when the
    // navigation calls it.
    Navigasyon::instance().kaydet(MesajGonderController::rota, [] { return new MesajGonderEkran; });
}

QIcon MesajGonderEkran::whatsappIkonu()
{
    // Drawn once, on the first call, and then reused. If the picture is absent or cannot be
    // parsed, a plain symbol takes its place, and that choice is kept for the whole run as well.
    static QIcon ikon = [] {
        const auto bayt = VarlikPaketi::bayt(QStringLiteral("_standart/svg/whatsapp.svg"));
        if (!bayt)
            return Ikonlar::sembol(QStringLiteral("◔"));
        QSvgRenderer r(*bayt);
        if (!r.isValid())
            return Ikonlar::sembol(QStringLiteral("◔"));
        // Drawn at 48 pixels, twice the 24 of the recipient buttons, so the icon is scaled down
        // there and not up.
        QPixmap p(48, 48);
        p.fill(Qt::transparent);
        QPainter ciz(&p);
        r.render(&ciz, QRectF(0, 0, 48, 48));
        // The painter must let go of the pixmap before the icon takes its copy.
        ciz.end();
        return QIcon(p);
    }();
    return ikon;
}

MesajGonderEkran::MesajGonderEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // Comes first because the widgets and callbacks below read _c while they are being built or
    // connected.
    _c = controllerAta(std::make_unique<MesajGonderController>());
    const DilGenel& dil = DilGenel::inst();
    const Dil& udil = Dil::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    auto* kapat = liste_ekrani::barDugmesi(Ikonlar::kapat(), dil.kapat(), this);
    kapat->setObjectName(QStringLiteral("kapat"));
    connect(kapat, &QToolButton::clicked, this, [] { Navigasyon::instance().pop(); });
    _baslik = new QLabel(this);
    _baslik->setObjectName(QStringLiteral("ekranBasligi"));
    _baslik->setStyleSheet(QStringLiteral("color: white; font-size: 18px;"));
    _mesajlar = liste_ekrani::barDugmesi(Ikonlar::mesaj(), dil.itemGoster(dil.mesaj()), this);
    _mesajlar->setObjectName(QStringLiteral("mesajlariGoster"));
    _mesajlar->setCheckable(true);
    // A checkable button flips itself on a click, but the controller's flag decides: the
    // mesajlariGoster binding below sets the checked state from it.
    connect(_mesajlar, &QToolButton::clicked, this, [this] { _c->mesajlariGosterDegistir(); });
    auto* ayarDugme = liste_ekrani::barDugmesi(Ikonlar::disli(), dil.ayarlar(), this);
    ayarDugme->setObjectName(QStringLiteral("ayarlar"));
    connect(ayarDugme, &QToolButton::clicked, this, [this] {
        auto t = _c->ayarDialog();
        Q_UNUSED(t);
    });
    sutun->addWidget(new AppBarOzel(_baslik, {.leading = kapat, .actions = {_mesajlar, ayarDugme}}, this));

    _sinifSatiri = new QWidget(this);
    auto* sinifDuzen = new QHBoxLayout(_sinifSatiri);
    sinifDuzen->setContentsMargins(16, 8, 16, 8);
    auto* sinifEtiket = new QLabel(udil.sinif(), _sinifSatiri);
    _sinif = new QComboBox(_sinifSatiri);
    _sinif->setObjectName(QStringLiteral("sinif"));
    _sinif->setAccessibleName(udil.sinif());
    _sinif->setFocusPolicy(Qt::StrongFocus);
    sinifEtiket->setBuddy(_sinif);
    sinifDuzen->addWidget(sinifEtiket);
    sinifDuzen->addWidget(_sinif, 1);
    // activated fires for a user's choice and not for a change made in code. The position can
    // index sinifSecenekleri directly, because siniflariYaz adds the options in that order; the
    // range test covers an index that no longer fits.
    connect(_sinif, &QComboBox::activated, this, [this](int i) {
        if (_sinifYaziliyor || i < 0 || i >= int(_c->sinifSecenekleri.size()))
            return;
        auto t = _c->onSinifDegisti(_c->sinifSecenekleri[size_t(i)]);
        Q_UNUSED(t);
    });
    sutun->addWidget(_sinifSatiri);

    _liste = new AnimasyonluListe(
        [this](const ListeOgesi& o) {
            const auto& m = *std::static_pointer_cast<MesajData>(o);
            const DilGenel& d = DilGenel::inst();
            QStringList alt;
            const QString etiketler[3] = {d.anne(), d.baba(), d.ogrenci()};
            for (int a = 0; a < 3; ++a) {
                // One mark stands for both channels: a single SMS or WhatsApp record is enough. A
                // recipient without a number and without records shows the label followed by a
                // dash.
                const bool gonderildi = !mesajGonderListe(m, a, true).empty() || !mesajGonderListe(m, a, false).empty();
                alt << etiketler[a] + QStringLiteral(": ") + mesajGonderTelefon(m, a).value_or(QStringLiteral("-")) +
                           (gonderildi ? QStringLiteral(" ✔") : QString());
            }
            return SatirGorunum{_c->satirBasligi(m), alt.join(QStringLiteral("   ")), Ikonlar::mesaj(), m.isSecildi};
        },
        _c->listeAnahtari, {.itemAd = dil.ogrenci()}, this);
    _liste->gorunum()->setAccessibleName(Dil::inst().mesajOlarakGonder());
    _liste->gorunum()->setFocusPolicy(Qt::StrongFocus);
    _liste->gorunum()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(_liste->gorunum(), &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { satirMenusu(p); });
    // Tap, long tap and the keys share this one action. The row goes along as a shared pointer, so
    // the dialog can outlive a rebuild of the list.
    const auto dialogAc = [this](ListeOgesi o) {
        auto t = _c->itemDialog(std::static_pointer_cast<MesajData>(o));
        Q_UNUSED(t);
    };
    connect(_liste, &AnimasyonluListe::tiklandi, this, dialogAc);
    connect(_liste, &AnimasyonluListe::uzunTiklandi, this, dialogAc);
    // Enter and Space tap the current row; the menu key opens its send menu.
    liste_ekrani::satirTuslari(_liste->gorunum(), [this, dialogAc](int satir, bool menu) {
        ListeOgesi o = _liste->state()->ogeAt(satir);
        // Rows for which isKaybolan holds still have a position in the model, so they are ruled
        // out here as they are in seciliSatir.
        if (!o || _liste->state()->isKaybolan(satir))
            return;
        // A key press has no pointer position, so the middle of the current row stands in for it;
        // satirMenusu finds the same row again from that point.
        if (menu)
            satirMenusu(_liste->gorunum()->visualRect(_liste->gorunum()->currentIndex()).center());
        else
            dialogAc(o);
    }, false);
    sutun->addWidget(_liste, 1);

    // The recipients of the current row.
    _alicilar = new QWidget(this);
    _alicilar->setObjectName(QStringLiteral("alicilar"));
    auto* izgara = new QGridLayout(_alicilar);
    izgara->setContentsMargins(16, 8, 16, 8);
    const QString etiketler[3] = {dil.anne(), dil.baba(), dil.ogrenci()};
    const char* adlar[3] = {"anne", "baba", "ogrenci"};
    for (int a = 0; a < 3; ++a) {
        _aliciEtiket[a] = new QLabel(etiketler[a], _alicilar);
        _aliciEtiket[a]->setAlignment(Qt::AlignCenter);
        // Each recipient takes two of the six columns, with the label across both. Sends are in
        // row 1 and histories in row 2, so the father's WhatsApp button (a = 1, k = 1) lands in
        // column 3.
        izgara->addWidget(_aliciEtiket[a], 0, a * 2, 1, 2);
        for (int k = 0; k < 2; ++k) {
            const int64_t kanal = k == 0 ? MesajKanal::sms : MesajKanal::whatsapp;
            const QString kanalAd = k == 0 ? QStringLiteral("Sms") : QStringLiteral("Whatsapp");
            const QString ipucu = etiketler[a] + QStringLiteral(" - ") + (k == 0 ? QStringLiteral("SMS") : QStringLiteral("WhatsApp"));
            // The object names are put together from both indexes: a = 1 and k = 1 give
            // babaWhatsapp here and babaWhatsappGecmis for the history button.
            _gonder[a][k] = mesajGonderAliciDugmesi(QString::fromLatin1(adlar[a]) + kanalAd, ipucu, _alicilar);
            _gecmis[a][k] = mesajGonderAliciDugmesi(QString::fromLatin1(adlar[a]) + kanalAd + QStringLiteral("Gecmis"),
                                                    ipucu + QStringLiteral(" - ") + dil.itemTarihi(dil.islem()), _alicilar);
            izgara->addWidget(_gonder[a][k], 1, a * 2 + k, Qt::AlignCenter);
            izgara->addWidget(_gecmis[a][k], 2, a * 2 + k, Qt::AlignCenter);
            connect(_gonder[a][k], &QToolButton::clicked, this, [this, a, kanal] {
                // The row is looked up at the moment of the click and not when the button is made,
                // so the button follows the current row.
                auto s = seciliSatir();
                if (!s)
                    return;
                const std::optional<QString> tel = mesajGonderTelefon(*s, a);
                auto t = kanal == MesajKanal::sms ? _c->smsGondermeEkrani(s, tel) : _c->whatsappGondermeEkrani(s, tel);
                Q_UNUSED(t);
            });
            connect(_gecmis[a][k], &QToolButton::clicked, this, [this, a, kanal] {
                auto s = seciliSatir();
                if (!s)
                    return;
                auto t = _c->gonderildiBilgisi(mesajGonderListe(*s, a, kanal == MesajKanal::sms));
                Q_UNUSED(t);
            });
        }
    }
    sutun->addWidget(_alicilar);

    auto* yukleniyor = new Loader(this);
    // Follows the controller's busy flag, which is set while the papers load and while a link is
    // being opened.
    yukleniyor->bagla(_c->mesgul, &_c->mesgulMesaji);

    _c->kaydirmaKaynagi = [this] { return double(_liste->gorunum()->verticalScrollBar()->value()); };
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        QScrollBar* b = _liste->gorunum()->verticalScrollBar();
        // With a maximum of 0 there is nothing to scroll. Otherwise the scroll bar limits the
        // value to its own range, so a list that has become shorter ends up at its last position.
        if (s == Qt::ApplicationActive && b->maximum() > 0)
            b->setValue(int(_c->kaydirmaKonumu));
    });

    // Title and panel are written together, since a change in the rows can alter both the count in
    // the title and the row the panel stands for.
    const auto yaz = [this] {
        basligiYaz();
        alicilariYaz();
    };
    _c->baslik.bagla(this, [yaz](const QString&) { yaz(); });
    _c->ayarNesli.bagla(this, [this, yaz](int) {
        siniflariYaz();
        yaz();
    });
    _c->mesajlariGoster.bagla(this, [this](bool g) {
        _mesajlar->setChecked(g);
        _mesajlar->setIcon(QIcon(WidgetTema::boyaliIkon(
            g ? Ikonlar::mesaj() : Ikonlar::sembol(QStringLiteral("✉̸")), Qt::white, 24)));
        // The row titles depend on this flag through satirBasligi, so the rows are refreshed too
        // and not only the button.
        auto t = _c->guncelle();
        Q_UNUSED(t);
    });
    AnimasyonluListeState* s = _liste->state();
    connect(s, &QAbstractItemModel::rowsInserted, this, yaz);
    connect(s, &QAbstractItemModel::rowsRemoved, this, yaz);
    connect(s, &QAbstractItemModel::modelReset, this, yaz);
    // Changed data leaves the number of rows alone, so the title need not be written again; the
    // panel must be, as the current row's numbers or records may differ.
    connect(s, &QAbstractItemModel::dataChanged, this, [this] { alicilariYaz(); });
    connect(_liste->gorunum()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { alicilariYaz(); });

    NavigasyonGeri::kisayollariKur(this, [] { Navigasyon::instance().pop(); });
    // Focus given to the screen goes to the list, so the row keys work without a click first.
    setFocusProxy(_liste->gorunum());
}

QToolButton* MesajGonderEkran::gonderDugmesi(int alici, int64_t kanal) const
{
    // The recipient indexes the array directly and must be from 0 to 2. Any channel other than sms
    // picks the WhatsApp column.
    return _gonder[alici][kanal == MesajKanal::sms ? 0 : 1];
}

QToolButton* MesajGonderEkran::gecmisDugmesi(int alici, int64_t kanal) const
{
    return _gecmis[alici][kanal == MesajKanal::sms ? 0 : 1];
}

// Returns the current row, or the first listed row when there is no current one or it is on its
// way out. Null therefore means an empty list, and callers have to test for it.
MesajGonderController::Oge MesajGonderEkran::seciliSatir() const
{
    const QModelIndex i = _liste->gorunum()->currentIndex();
    AnimasyonluListeState* s = _liste->state();
    if (i.isValid() && !s->isKaybolan(i.row()))
        if (ListeOgesi o = s->ogeAt(i.row()))
            return std::static_pointer_cast<MesajData>(o);
    const auto liste = _c->liste();
    return liste.empty() ? nullptr : liste.front();
}

void MesajGonderEkran::basligiYaz()
{
    _baslik->setText(_c->ekranBasligi());
}

void MesajGonderEkran::siniflariYaz()
{
    _sinifSatiri->setVisible(_c->ayar.isGonderimGruplandir());
    // Raised while the box is refilled, so that the handler in the constructor ignores anything
    // the refill sets off.
    _sinifYaziliyor = true;
    _sinif->clear();
    int secili = -1;
    for (size_t i = 0; i < _c->sinifSecenekleri.size(); ++i) {
        const AdDeger& a = _c->sinifSecenekleri[i];
        _sinif->addItem(a.ad);
        // Matched by value and not by position, since the options are written anew each time. A
        // first choice without a valid value matches none of them and leaves -1.
        if (_c->seciliSinif.deger.isValid() && a.deger == _c->seciliSinif.deger)
            secili = int(i);
    }
    // Adding an item to an empty box makes Qt select it, so -1 has to be set explicitly to show
    // that no class is chosen.
    _sinif->setCurrentIndex(secili);
    _sinifYaziliyor = false;
}

namespace {
// The same picture while the recipients wait for a row: the style's faded one would not read.
QIcon okunurIkon(const QPixmap& resim)
{
    QIcon i(resim);
    i.addPixmap(resim, QIcon::Disabled);
    return i;
}
}

// Repaints the panel for the row that seciliSatir gives. It runs on many signals, also before
// there are rows; then the panel is disabled and dashes stand in for the numbers.
void MesajGonderEkran::alicilariYaz()
{
    const auto satir = seciliSatir();
    _alicilar->setEnabled(bool(satir));
    // Dark enough to read on the panel.
    const QColor gri(60, 60, 60);
    for (int a = 0; a < 3; ++a) {
        const std::optional<QString> tel = satir ? mesajGonderTelefon(*satir, a) : std::nullopt;
        // Validity changes only the colours and the property. The buttons stay enabled for a
        // number that fails the test, as setEnabled above depends on the row alone.
        const bool gecerli = InternetHelper::isNumaraGecerli(tel);
        const QString etiket = a == 0 ? DilGenel::inst().anne() : a == 1 ? DilGenel::inst().baba() : DilGenel::inst().ogrenci();
        _aliciEtiket[a]->setText(etiket + QStringLiteral("\n") + tel.value_or(QStringLiteral("-")));
        _aliciEtiket[a]->setProperty("gecerli", gecerli);
        for (int k = 0; k < 2; ++k) {
            const QColor renk = !gecerli ? gri : k == 0 ? WidgetTema::ikincil() : QColor(37, 211, 102);
            QToolButton* g = _gonder[a][k];
            g->setProperty("gecerli", gecerli);
            if (k == 0)
                g->setIcon(okunurIkon(WidgetTema::boyaliIkon(Ikonlar::mesaj(), renk, 24)));
            else
                g->setIcon(gecerli ? whatsappIkonu() : okunurIkon(WidgetTema::boyaliIkon(whatsappIkonu(), gri, 24)));
            // Depends on stored records and not on the number: a recipient whose number is not
            // valid still shows the history symbol, in grey, if something was sent.
            const bool var = satir && !mesajGonderListe(*satir, a, k == 0).empty();
            QToolButton* h = _gecmis[a][k];
            h->setProperty("gecmisVar", var);
            h->setIcon(okunurIkon(WidgetTema::boyaliIkon(Ikonlar::sembol(var ? QStringLiteral("⟲") : QStringLiteral("–")),
                                                         gecerli ? WidgetTema::ikincil() : gri, 24)));
        }
    }
}

void MesajGonderEkran::satirMenusu(const QPoint& konum)
{
    // konum is in viewport coordinates, which both indexAt and the mapToGlobal call at the end
    // expect.
    const QModelIndex i = _liste->gorunum()->indexAt(konum);
    if (!i.isValid())
        return;
    // Has to come before seciliSatir, which reads the current index. It also makes the panel below
    // switch to the row that was clicked.
    _liste->gorunum()->setCurrentIndex(i);
    auto s = seciliSatir();
    if (!s)
        return;
    const DilGenel& dil = DilGenel::inst();
    auto* menu = new QMenu(this);
    // popup returns at once, so the menu cannot be deleted at the end of this method; it frees
    // itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The action holds the row itself, so the message and number stay those of the clicked row if
    // another one becomes current. The menu covers SMS to the parents; the other sends are on the
    // panel.
    menu->addAction(dil.anneyeGonder(), this, [this, s] {
        auto t = _c->smsGondermeEkrani(s, s->anneTelefon);
        Q_UNUSED(t);
    });
    menu->addAction(dil.babayaGonder(), this, [this, s] {
        auto t = _c->smsGondermeEkrani(s, s->babaTelefon);
        Q_UNUSED(t);
    });
    menu->popup(_liste->gorunum()->viewport()->mapToGlobal(konum));
}
