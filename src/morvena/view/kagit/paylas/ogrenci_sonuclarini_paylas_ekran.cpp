/*
 * Lays out the result sharing screen and keeps its rows in step with the controller. The list base
 * fills the model in _state; its insert, remove and reset signals lead to _esitle, which matches
 * the row widgets to the model on the next event loop turn, while dataChanged leads to _yenile,
 * which redraws the channels of the rows already there. Clicks travel the other way: each channel
 * widget starts a coroutine of the controller and reads the share log back from it. Row widgets
 * are keyed by the address of their shared row object, so a widget is kept as long as that same
 * object stays in the model.
 */
#include "morvena/view/kagit/paylas/ogrenci_sonuclarini_paylas_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/motor/varlik_paketi.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/tema.h"
#include "morvena/core/dil.h"
#include "morvena/view/okul/ekran_parcalari.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The WhatsApp picture at 24 by 24, in its own colours or grey.
QIcon ospeWhatsappIkon(bool gecerli)
{
    // A new pixmap starts with undefined pixels, so it is cleared before anything is drawn on it.
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    // When the asset can't be read the pixmap stays transparent, and the button gets a blank icon
    // of the usual size.
    if (const auto bayt = VarlikPaketi::bayt(QStringLiteral("_standart/svg/whatsapp.svg"))) {
        QSvgRenderer r(*bayt);
        // The painter lives in this block only: painting has to end before the pixmap is read or
        // copied below.
        QPainter ciz(&p);
        r.render(&ciz);
    }
    if (gecerli)
        return QIcon(p);
    QImage gri = p.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < gri.height(); ++y)
        for (int x = 0; x < gri.width(); ++x) {
            const QColor c = gri.pixelColor(x, y);
            // Grey comes from the weighted brightness and the alpha is halved, so a solid pure
            // green (0, 255, 0) becomes grey 127 at alpha 127, while a transparent pixel stays
            // transparent.
            const int g = qGray(c.rgb());
            gri.setPixelColor(x, y, QColor(g, g, g, c.alpha() / 2));
        }
    return QIcon(QPixmap::fromImage(gri));
}

// The default serves the plain share channel, and would also serve `whatsapp`, which the rows
// don't offer.
QString ospeKanalBasligi(SonucPaylasimType tur)
{
    const DilGenel& g = DilGenel::inst();
    switch (tur) {
    case SonucPaylasimType::whatsappAnne:
        return g.anne();
    case SonucPaylasimType::whatsappBaba:
        return g.baba();
    case SonucPaylasimType::whatsappOgrenci:
        return g.ogrenci();
    default:
        return g.paylas();
    }
}

}

namespace paylas {

// The row is moved into _satir, so the body must read _satir and not the emptied parameter.
SonucPaylasimWidget::SonucPaylasimWidget(OgrenciSonuclariniPaylasController* c,
                                         OgrenciSonuclariniPaylasController::Oge satir, SonucPaylasimType tur,
                                         QWidget* ebeveyn)
    : QWidget(ebeveyn), _c(c), _satir(std::move(satir)), _tur(tur)
{
    const DilGenel& g = DilGenel::inst();
    const QString baslik = ospeKanalBasligi(tur);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(2);
    _paylas = ekran_parcalari::ikonDugme(QString(), baslik + QStringLiteral(" - ") + g.paylas(), [this] {
        // The coroutine starts running at the call, and dropping its task handle doesn't cancel
        // it. It takes the row by value, so it holds its own share of it.
        auto t = _c->onPaylas(_satir, _tur);
        Q_UNUSED(t);
    }, this);
    _paylas->setObjectName(QStringLiteral("paylas"));
    _paylas->setIconSize(QSize(24, 24));
    if (tur == SonucPaylasimType::paylasim) {
        _paylas->setText(QStringLiteral("⇪"));
    } else {
        _paylas->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // isGecerli reads _satir and _tur, which the initialiser list has already set.
        _paylas->setIcon(ospeWhatsappIkon(isGecerli()));
    }
    _gecmis = ekran_parcalari::ikonDugme(QString(), baslik + QStringLiteral(" - ") + g.itemTarihi(g.islem()), [this] {
        // The log is looked up at the click, so records stored after the row was built are
        // included.
        auto t = _c->gonderildiBilgisi(_c->getGonderimler(*_satir, _tur));
        Q_UNUSED(t);
    }, this);
    _gecmis->setObjectName(QStringLiteral("gecmis"));
    for (QToolButton* d : {_paylas, _gecmis}) {
        QFont f = d->font();
        f.setPointSizeF(f.pointSizeF() * 1.5);
        d->setFont(f);
        d->setMinimumSize(36, 32);
    }
    duzen->addWidget(_paylas, 0, Qt::AlignHCenter);
    duzen->addWidget(_gecmis, 0, Qt::AlignHCenter);
    // Has to come after both buttons exist, since it fills in the history button.
    yenile();
}

// Decides the looks only. The share button stays enabled for an invalid phone, and onPaylas then
// gives the warning.
bool SonucPaylasimWidget::isGecerli() const { return _satir && _satir->isNumaraGecerli(_tur); }

void SonucPaylasimWidget::yenile()
{
    const bool kayitVar = _satir && !_c->getGonderimler(*_satir, _tur).empty();
    const QColor renk = isGecerli() ? WidgetTema::birincil() : palette().color(QPalette::Disabled, QPalette::Text);
    // The clock of a sent history, the dash of none.
    if (kayitVar) {
        // Each branch clears what the other one sets, because a channel can change state between
        // two calls and would otherwise show both the clock and the dash.
        _gecmis->setText(QString());
        _gecmis->setIcon(QIcon(WidgetTema::boyaliIkon(Ikonlar::gecmis(), renk, 48)));
        _gecmis->setIconSize(QSize(24, 24));
    } else {
        _gecmis->setIcon(QIcon());
        _gecmis->setText(QStringLiteral("–"));
    }
    _gecmis->setStyleSheet(QStringLiteral("QToolButton { color: %1; }").arg(renk.name()));
    // Keeps the state readable from outside without comparing icons or texts.
    _gecmis->setProperty("kayitVar", kayitVar);
}

// The labels are filled once here from the paper; a later yenile goes to the channel widgets
// alone.
KagitWidget::KagitWidget(OgrenciSonuclariniPaylasController* c, OgrenciSonuclariniPaylasController::Oge satir,
                         QWidget* ebeveyn)
    : QWidget(ebeveyn), _satir(std::move(satir))
{
    setObjectName(QStringLiteral("kagitSatiri"));
    auto* kart = new QFrame(this);
    kart->setFrameShape(QFrame::StyledPanel);
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(8, 4, 8, 4);
    dis->addWidget(kart);
    auto* duzen = new QVBoxLayout(kart);
    auto* ad = new QLabel(_satir->kagit.d, kart);
    ad->setObjectName(QStringLiteral("ad"));
    QFont f = ad->font();
    f.setWeight(QFont::Medium);
    f.setPointSizeF(f.pointSizeF() * 1.15);
    ad->setFont(f);
    duzen->addWidget(ad);
    auto* ikinci = new QHBoxLayout;
    _numara = new QLabel(StringExtension::toStringDil(std::optional<QString>(_satir->kagit.f)), kart);
    _numara->setObjectName(QStringLiteral("numara"));
    _sinif = new QLabel(_satir->kagit.e.value_or(QString()), kart);
    _sinif->setObjectName(QStringLiteral("sinif"));
    ikinci->addWidget(_numara);
    ikinci->addStretch(1);
    ikinci->addWidget(_sinif);
    duzen->addLayout(ikinci);
    auto* cizgi = new QFrame(kart);
    cizgi->setFrameShape(QFrame::HLine);
    cizgi->setFrameShadow(QFrame::Sunken);
    duzen->addWidget(cizgi);
    auto* kanallar = new QHBoxLayout;
    // One column per offered channel, all with stretch 1 so that they share the width equally.
    // _kanallar ends up in the same order as sonucPaylasimKanallari.
    for (const SonucPaylasimType tur : sonucPaylasimKanallari) {
        auto* sutun = new QVBoxLayout;
        auto* baslik = new QLabel(ospeKanalBasligi(tur), kart);
        baslik->setAlignment(Qt::AlignHCenter);
        auto* k = new SonucPaylasimWidget(c, _satir, tur, kart);
        sutun->addWidget(baslik);
        sutun->addWidget(k);
        kanallar->addLayout(sutun, 1);
        _kanallar.push_back(k);
    }
    duzen->addLayout(kanallar);
    setAccessibleName(_satir->kagit.d);
}

void KagitWidget::yenile()
{
    for (SonucPaylasimWidget* k : _kanallar)
        k->yenile();
}

}

// Ties the route name to a factory, so it has to run before the route is first opened. Each
// opening builds a new screen.
void OgrenciSonuclariniPaylasEkran::kaydet()
{
    Navigasyon::instance().kaydet(OgrenciSonuclariniPaylasController::rota, [] { return new OgrenciSonuclariniPaylasEkran; });
}

OgrenciSonuclariniPaylasEkran::OgrenciSonuclariniPaylasEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // The unique pointer hands the controller over to the base; _c is only a borrowed pointer to
    // it.
    _c = controllerAta(std::make_unique<OgrenciSonuclariniPaylasController>());
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    auto* kapat = ekran_parcalari::ikonDugme(QStringLiteral("✕"), g.kapat(), [] { Navigasyon::instance().pop(); }, this);
    kapat->setObjectName(QStringLiteral("geri"));
    _ayar = ekran_parcalari::ikonDugme(QStringLiteral("⚙"), g.ayarlar(), [this] {
        auto t = _c->ayarDialog();
        Q_UNUSED(t);
    }, this);
    _ayar->setObjectName(QStringLiteral("ayarlar"));
    auto* baslik = new QLabel(dil.sonucRaporunuPaylas(), this);
    baslik->setObjectName(QStringLiteral("baslik"));
    sutun->addWidget(new AppBarOzel(baslik, {.leading = kapat, .actions = {_ayar}}, this));

    auto* govde = new QWidget(this);
    // The list and the empty notice share cell 0, 0 of the grid, and _esitle decides which of them
    // is visible.
    auto* izgara = new QGridLayout(govde);
    izgara->setContentsMargins(0, 0, 0, 0);
    _kaydirma = new QScrollArea(govde);
    _kaydirma->setObjectName(QStringLiteral("satirlar"));
    _kaydirma->setWidgetResizable(true);
    // No stop of its own for Tab: it scrolls to the control that has the focus.
    _kaydirma->setFocusPolicy(Qt::NoFocus);
    _kaydirma->setFrameShape(QFrame::NoFrame);
    auto* ic = new QWidget(_kaydirma);
    _satirDuzen = new QVBoxLayout(ic);
    _satirDuzen->setContentsMargins(0, 4, 0, 4);
    // The stretch stays last and pushes the rows to the top; _esitle inserts them by index in
    // front of it.
    _satirDuzen->addStretch(1);
    _kaydirma->setWidget(ic);
    izgara->addWidget(_kaydirma, 0, 0);
    _bos = new KayitBulunmuyor(g.itemBulunmuyor(dil.kagit()), govde);
    izgara->addWidget(_bos, 0, 0);
    sutun->addWidget(govde, 1);

    // The rows' model: the list base fills it, the rows follow it.
    _state = new AnimasyonluListeState(this);
    _c->listeAnahtari.bagla(_state);
    // These two signals have the same signature and fit in one loop. modelReset carries no
    // arguments, so it is connected separately.
    for (auto sinyal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(_state, sinyal, this, [this] { _esitle(); });
    connect(_state, &QAbstractItemModel::modelReset, this, [this] { _esitle(); });
    connect(_state, &QAbstractItemModel::dataChanged, this, [this] { _yenile(); });
    // Sets the first visibility of list and notice, before any model signal has come.
    _esitle();

    // A load that ends without rows may bring no model signal, yet the empty notice must appear
    // once the controller is no longer busy.
    _c->mesgul.bagla(this, [this](bool) { _esitle(); });
    auto* yukleniyor = new Loader(this);
    yukleniyor->bagla(_c->mesgul);
    NavigasyonGeri::kisayollariKur(this, [] { Navigasyon::instance().pop(); });
    setFocusProxy(_kaydirma);
}

void OgrenciSonuclariniPaylasEkran::_esitle()
{
    // A pass is already queued and will read the model as it is then, so 50 signals in one turn
    // cost one rebuild.
    if (_esitlemeBekliyor)
        return;
    _esitlemeBekliyor = true;
    // Once per turn however many rows came in.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the work, so a change signalled during this pass queues another one.
        _esitlemeBekliyor = false;
        // The key is the row object's address, not its equality: a new object for the same paper
        // gets a new widget. Each widget shares ownership of its row, so an address in the map
        // can't be taken over by another row.
        std::map<const void*, paylas::KagitWidget*> yeni;
        int konum = 0;
        for (const ListeOgesi& o : _state->gosterilenler()) {
            auto it = _widgetlar.find(o.get());
            paylas::KagitWidget* w = nullptr;
            if (it != _widgetlar.end()) {
                w = it->second;
                // Taking reused widgets out leaves only the rows that are gone in _widgetlar.
                _widgetlar.erase(it);
            } else {
                w = new paylas::KagitWidget(_c, std::static_pointer_cast<SonucPaylasimData>(o), _satirDuzen->parentWidget());
            }
            // Inserting a widget the layout already holds moves it. With A, B, C shown and C, A
            // wanted, C goes to 0 and A to 1, and B is left over for removal below.
            _satirDuzen->insertWidget(konum++, w);
            yeni[o.get()] = w;
        }
        for (auto& [_, w] : _widgetlar) {
            // Hidden at once, while the deletion waits for the event loop, since the widget may
            // still be handling an event of its own.
            w->hide();
            w->deleteLater();
        }
        _widgetlar = std::move(yeni);
        const bool bos = _widgetlar.empty();
        // An empty list that is still loading shows neither the rows nor the notice.
        _bos->setVisible(bos && !_c->mesgul());
        _kaydirma->setVisible(!bos);
    });
}

void OgrenciSonuclariniPaylasEkran::_yenile()
{
    for (auto& [_, w] : _widgetlar)
        w->yenile();
}

std::vector<paylas::KagitWidget*> OgrenciSonuclariniPaylasEkran::satirlar() const
{
    std::vector<paylas::KagitWidget*> s;
    // Walks the layout because the map is sorted by address, not by position. The stretch has no
    // widget, so the cast gives null and it is skipped.
    for (int i = 0; i < _satirDuzen->count(); ++i)
        if (auto* w = qobject_cast<paylas::KagitWidget*>(_satirDuzen->itemAt(i)->widget()))
            s.push_back(w);
    return s;
}
