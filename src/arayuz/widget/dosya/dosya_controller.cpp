/*
 * Shows a list of files handed over as navigation arguments and carries out what the user does
 * with them: search, select, open, share, or zip and share. The controller keeps the full list in
 * dosyalar and hands its base class the rows to show, while the screen binds to the controller's
 * observables and redraws its bar when they change. Opening, sharing and archiving go through
 * three static functions that the controller's constructor fills when they are empty. Button slots
 * start coroutines without awaiting them, so the sharing path reports its own failures, and the
 * two share commands check that the controller still exists after waiting.
 */
#include "arayuz/widget/dosya/dosya_controller.h"

#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/isolate/isolate_zip.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/liste_ekran_parcalari.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/motor/navigasyon_geri.h"

#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Takes the place of an opener or sharer that is not set: a task that ends with false, so callers
// have something to await.
QCoro::Task<bool> yok()
{
    co_return false;
}
QString ad(const DosyaData& d)
{
    return d.ad.value_or(QString());
}

void uyari(const QString& metin)
{
    Bildirim::uyari(metin);
}

// Saves or shares; a failure is logged and told in the teacher's words (a full disk, a folder
// that cannot be written), never dropped with the task.
QCoro::Task<bool> paylasVeBildir(QList<DosyaData> l)
{
    // The call itself stands inside the try as well as the co_await, so an exception thrown while
    // the task is being made is reported the same way as one from the running task.
    try {
        auto t = DosyaController::paylasici ? DosyaController::paylasici(std::move(l)) : yok();
        co_return co_await t;
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("DosyaController->paylas"));
        // The general "could not be done" text goes along as the second argument; the false below
        // tells the caller that nothing was shared.
        Bildirim::hata(FileHelper::hataMetni(e, DilGenel::inst().islemGerceklestirilemedi()));
        co_return false;
    }
}
}

DosyaController::DosyaController() : baslik(DilGenel::inst().dosyalar())
{
    // Filled only when empty, so a function put in place before the controller is made stays. The
    // three are static: what is filled in here also serves every later controller.
    if (!paylasici)
        paylasici = [](QList<DosyaData> l) { return FileHelper::paylasVeyaIndir(std::move(l)); };
    if (!acici)
        acici = [](DosyaData d) { return FileHelper::dosyaAc(std::move(d)); };
    if (!arsivleyici)
        arsivleyici = [](QList<DosyaData> l) { return IsolateZip::tekArsiv(std::move(l)); };
}

QCoro::Task<void> DosyaController::yuklendi()
{
    // Without arguments the screen stays as constructed: no rows, the general title and a count of
    // "0".
    const auto* arg = argumentAs<DosyaControllerArguments>();
    if (!arg)
        co_return;
    // Each file is copied once into a shared object. The list rows and dosyalar then point to the
    // same objects, so a row found again by a search is the same one that was selected before.
    for (const DosyaData& d : arg->dosyalar)
        dosyalar.push_back(std::make_shared<DosyaData>(d));
    // The count is that of all files and is set just here; a search does not change it.
    adetMetin.set(DilBase::sayiYaz(qint64(dosyalar.size())));
    auto t = ekleToplu(dosyalar);
    co_await t;
    if (arg->baslik)
        baslik.set(*arg->baslik);
}

QString DosyaController::ekranBasligi() const
{
    // With a title "Dosyalar" and 12 files the bar reads "Dosyalar (12)"; once selection mode is
    // on with three rows selected, only the 3 is left.
    if (secimModu())
        return DilBase::sayiYaz(secilenSayisi());
    return baslik() + QStringLiteral(" (") + adetMetin() + QStringLiteral(")");
}

QCoro::Task<void> DosyaController::onTextDegisti(QString metin)
{
    // Each search starts from dosyalar and not from the rows now shown, so deleting a letter
    // brings rows back. An empty text keeps everything, nameless files too; any other text drops
    // the nameless. Both sides are upper-cased, so "rap" finds "Rapor.pdf". The sort runs for the
    // empty text as well and leaves equal names in their order in dosyalar.
    std::vector<Oge> sonuc;
    const QString aranan = metin.toUpper();
    for (const Oge& d : dosyalar)
        if (metin.isEmpty() || (d->ad && d->ad->toUpper().contains(aranan)))
            sonuc.push_back(d);
    // By code units, a missing name as an empty text.
    std::stable_sort(sonuc.begin(), sonuc.end(), [](const Oge& a, const Oge& b) { return ad(*a) < ad(*b); });
    auto t = filtrele(std::move(sonuc));
    co_await t;
}

QCoro::Task<void> DosyaController::onItemTiklandi(Oge dosya)
{
    // In selection mode a click only turns the row's selection over; the menu of actions belongs
    // to the normal mode.
    if (secimModu()) {
        secimiCevir(dosya);
        co_return;
    }
    auto t = itemDialog(dosya);
    co_await t;
}

QCoro::Task<void> DosyaController::onItemUzunTiklandi(Oge dosya)
{
    // The mode is switched on before the row is turned over, so the first long press both enters
    // selection mode and selects its row. Later ones only turn their row over.
    if (!secimModu())
        secimModu.set(true);
    secimiCevir(dosya);
    co_return;
}

QCoro::Task<void> DosyaController::itemDialog(Oge dosya)
{
    // The menu's actions run after this point, when the row or the controller may be gone, so they
    // hold a copy of the file and no pointer to either.
    const DosyaData kopya = *dosya;
    BottomDialogSecenek s;
    s.itemListe = {
        {.icon = Ikonlar::sembol(QStringLiteral("❐")), .baslik = DilGenel::inst().dosyaAc(),
         .eylem = [kopya] {
             // Closed before the file is opened: the other way round, closing the overlays could
             // also take down one that the opener has just put up.
             Navigasyon::instance().overlaylariKapat();
             auto t = acici ? acici(kopya) : yok();
             Q_UNUSED(t);
         }},
        {.icon = Ikonlar::sembol(QStringLiteral("⤴")), .baslik = DilGenel::inst().paylas(),
         .eylem = [kopya] {
             Navigasyon::instance().overlaylariKapat();
             // Not awaited, since the action is a plain function. The task runs on by itself, and
             // paylasVeBildir tells of a failure, so only the bool is lost.
             auto t = paylasVeBildir({kopya});
             Q_UNUSED(t);
         }},
    };
    auto t = BottomDialog::goster(ad(kopya), s);
    co_await t;
}

QCoro::Task<void> DosyaController::secimYokUyarisi()
{
    DialogSecenek s;
    s.baslik = DilGenel::inst().uyari();
    s.mesaj = DilGenel::inst().uzerineUzunBasarakDosyalariSecin();
    s.olumluYazi = DilGenel::inst().tamam();
    auto t = Dialoglar::goster(s);
    co_await t;
}

QCoro::Task<void> DosyaController::paylas()
{
    const auto secili = secilenler();
    // The share button can be pressed outside selection mode too, so an empty selection is an
    // ordinary case, answered with a hint on how to select.
    if (secili.empty()) {
        auto t = secimYokUyarisi();
        co_await t;
        co_return;
    }
    QList<DosyaData> l;
    for (const Oge& d : secili)
        l.push_back(*d);
    // The screen can be closed while the share is under way, taking the controller with it, hence
    // the check before the last call. The result of the share is not looked at: the selection mode
    // is changed after a failed share as well.
    QPointer<DosyaController> self(this);
    auto t = paylasVeBildir(l);
    co_await t;
    if (self)
        secimModunuDegistir();
}

QCoro::Task<void> DosyaController::sikistirVePaylas()
{
    // The selection is taken before the name dialog opens, so the archive holds what was selected
    // when the command was given. The shared pointers keep those files alive until their contents
    // are copied below.
    const auto secili = secilenler();
    if (secili.empty()) {
        auto t = secimYokUyarisi();
        co_await t;
        co_return;
    }
    QPointer<DosyaController> self(this);
    auto at = Dialoglar::adDialog(QString(), DilGenel::inst().itemAd(DilGenel::inst().dosya()));
    const std::optional<QString> girilen = co_await at;
    if (!self)
        co_return;
    // No value and an empty text both fall back to the general name, and the archiving goes on in
    // either case.
    const QString arsivAdi = girilen && !girilen->isEmpty() ? *girilen : DilGenel::inst().dosyalar();
    QList<DosyaData> l;
    for (const Oge& d : secili)
        l.push_back(*d);
    auto zt = arsivleyici(l);
    const std::optional<QByteArray> arsiv = co_await zt;
    if (!self)
        co_return;
    // The selection stays as it is here, so the user can try again without choosing the files
    // anew.
    if (!arsiv) {
        uyari(DilGenel::inst().islemGerceklestirilemedi());
        co_return;
    }
    auto pt = paylasVeBildir({DosyaData::fromByteArray(arsivAdi, *arsiv, QStringLiteral("zip"))});
    co_await pt;
    if (self)
        secimModunuDegistir();
}

// The desktop rows have no swipe actions: the tour says what a click, a right-click and Ctrl do.
QCoro::Task<void> DosyaOgretici::initTargets()
{
    // Emptied first, so that a second call does not add the same target again.
    hedefler.clear();
    // The first row's place is computed, not asked from the list: in a 400 wide window the marked
    // area runs from x 15 to 395 and from y 112 to 152. A change to the height of the bar or of
    // the rows has to be followed here.
    const double genislik = baglam ? baglam->window()->width() : 400;
    hedefler.push_back({.kimlik = QStringLiteral("keyIlkItem"),
                        .alan = QRectF(15, 112, genislik - 20, 40),
                        .metin = DilGenel::inst().dosyayaTiklayinSagTiklayarakSecin(),
                        .koseYaricapi = 5});
    co_return;
}

// --- screen ---

DosyaEkran::DosyaEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // Comes before the widgets, because the bindings and slots below all go through _c. The
    // screen's base receives the object; _c is only a plain pointer to it.
    _c = controllerAta(std::make_unique<DosyaController>());
    const DilGenel& dil = DilGenel::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    auto* baslik = new QLabel(this);
    // Back, or in selection mode the close button that leaves it.
    auto* bas = new QWidget(this);
    // Both buttons lie in one stacked layout, which shows one at a time, so the title does not
    // move when selection mode starts or ends.
    auto* basYigin = new QStackedLayout(bas);
    basYigin->setContentsMargins(0, 0, 0, 0);
    auto* geri = liste_ekrani::barDugmesi(Ikonlar::geri(), dil.geri(), bas);
    geri->setObjectName(QStringLiteral("geri"));
    connect(geri, &QToolButton::clicked, this, [this] { NavigasyonGeri::geriGit(this); });
    auto* kapat = liste_ekrani::barDugmesi(Ikonlar::kapat(), dil.kapat(), bas);
    kapat->setObjectName(QStringLiteral("secimKapat"));
    connect(kapat, &QToolButton::clicked, this, [this] { _c->secimModunuDegistir(); });
    basYigin->addWidget(geri);
    basYigin->addWidget(kapat);
    auto* ara = liste_ekrani::barDugmesi(Ikonlar::sembol(QStringLiteral("⌕")), dil.ara(), this);
    ara->setObjectName(QStringLiteral("ara"));
    connect(ara, &QToolButton::clicked, this, [this] { _c->aramaModu.set(true); });
    auto* paylas = liste_ekrani::barDugmesi(Ikonlar::sembol(QStringLiteral("⤴")), dil.paylas(), this);
    paylas->setObjectName(QStringLiteral("paylas"));
    connect(paylas, &QToolButton::clicked, this, [this] { auto t = _c->paylas(); Q_UNUSED(t); });
    auto* menuDugme = liste_ekrani::barDugmesi(Ikonlar::sembol(QStringLiteral("⋮")), dil.menuyuAc(), this);
    menuDugme->setObjectName(QStringLiteral("menu"));
    menuDugme->setPopupMode(QToolButton::InstantPopup);
    // The button is made the parent because setMenu does not take ownership of the menu.
    auto* menu = new QMenu(menuDugme);
    menu->addAction(Ikonlar::onayDairesi(), dil.hepsiniSec(), this, [this] { _c->secimDegistir(true); });
    menu->addAction(Ikonlar::sembol(QStringLiteral("⤴")), dil.sikistirVePaylas(), this,
                    [this] { auto t = _c->sikistirVePaylas(); Q_UNUSED(t); });
    menuDugme->setMenu(menu);
    auto* bar = new AppBarArama([this](QString m) { auto t = _c->onTextDegisti(m); Q_UNUSED(t); }, baslik,
                                _c->aramaModu, {.hint = dil.ara(), .leading = bas, .actions = {ara, paylas, menuDugme}},
                                this);
    liste_ekrani::aramaCubugunuAdlandir(bar);
    // Writes title and leading button together. It is bound to all four observables that
    // ekranBasligi reads; one left out would leave an old title standing after that value changed.
    const auto basligiYaz = [this, baslik, basYigin, geri, kapat] {
        baslik->setText(_c->ekranBasligi());
        basYigin->setCurrentWidget(_c->secimModu() ? kapat : geri);
    };
    _c->baslik.bagla(baslik, [basligiYaz](const QString&) { basligiYaz(); });
    _c->adetMetin.bagla(baslik, [basligiYaz](const QString&) { basligiYaz(); });
    _c->secilenSayisi.bagla(baslik, [basligiYaz](int) { basligiYaz(); });
    _c->secimModu.bagla(baslik, [basligiYaz](bool) { basligiYaz(); });
    sutun->addWidget(bar);
    _liste = new AnimasyonluListe(
        [](const ListeOgesi& o) {
            // The list hands its items over without their type; the cast holds because this list
            // is filled with DosyaData only. A nameless file gets the "undefined" text here,
            // though it is sorted as an empty one.
            const auto& d = *std::static_pointer_cast<DosyaData>(o);
            return SatirGorunum{.baslik = d.ad.value_or(DilGenel::inst().tanimsiz()), .altBaslik = d.boyut,
                                .ikon = d.getIcon(), .secili = d.isSecildi};
        },
        _c->listeAnahtari, {.itemAd = dil.dosya()}, this);
    _liste->gorunum()->setAccessibleName(dil.dosyalar());
    const auto satir = liste_ekrani::satirlariBagla<DosyaData>(_liste, this, _c);
    liste_ekrani::satirTuslari(_liste->gorunum(), satir);
    // A desktop row selects with the right button or Ctrl and a click, where a phone presses long.
    _liste->gorunum()->viewport()->installEventFilter(this);
    sutun->addWidget(_liste, 1);
    // One step back at a time: with a search open during a selection, the first press closes the
    // search, the second ends the selection and the third leaves the screen.
    NavigasyonGeri::kisayollariKur(this, [this] {
        if (_c->aramaModu())
            _c->aramaModu.set(false);
        else if (_c->secimModu())
            _c->secimModunuDegistir();
        else
            NavigasyonGeri::geriGit(this);
    });
    // Focus given to the screen goes on to the list, so the keys work on the rows without a click
    // first.
    setFocusProxy(_liste->gorunum());
}

bool DosyaEkran::eventFilter(QObject* nesne, QEvent* olay)
{
    // Item views receive the mouse on their viewport, so both the filter and the position given to
    // indexAt refer to it and not to the view.
    if (_liste && nesne == _liste->gorunum()->viewport() &&
        (olay->type() == QEvent::MouseButtonPress || olay->type() == QEvent::MouseButtonRelease)) {
        auto* m = static_cast<QMouseEvent*>(olay);
        const bool secer = m->button() == Qt::RightButton ||
                           (m->button() == Qt::LeftButton && (m->modifiers() & Qt::ControlModifier));
        if (secer) {
            const QModelIndex i = _liste->gorunum()->indexAt(m->position().toPoint());
            // The row is turned over on release only. A click below the last row, or on a row the
            // list marks as isKaybolan, changes nothing.
            if (olay->type() == QEvent::MouseButtonRelease && i.isValid() && !_liste->state()->isKaybolan(i.row()))
                if (ListeOgesi o = _liste->state()->ogeAt(i.row())) {
                    auto t = _c->onItemUzunTiklandi(std::static_pointer_cast<DosyaData>(o));
                    Q_UNUSED(t);
                }
            // Press and release are both swallowed, so the view does not also take a selecting
            // click for an ordinary one and open the row's menu.
            return true;
        }
    }
    return EkranBase::eventFilter(nesne, olay);
}

void DosyaEkran::showEvent(QShowEvent* olay)
{
    EkranBase::showEvent(olay);
    // A widget is shown again whenever it comes back from being hidden; the flag keeps the tour to
    // the first time.
    if (_gosterildi)
        return;
    _gosterildi = true;
    // The wait gives the screen time to be laid out before it is pointed at. With the screen as
    // the timer's context, nothing runs if it is closed within the 600 ms. baglam is set before
    // the start because initTargets takes the window's width from it.
    QTimer::singleShot(600, this, [this] {
        _ogretici.baglam = this;
        auto t = _ogretici.goster();
        Q_UNUSED(t);
    });
}
