/*
 * Builds the student list screen as a view over `OgrenciListeController`: observables such as the
 * settings, the selection and the modes redraw the title and filter bar, while clicks, keys and
 * menu entries start controller coroutines. Those calls are not awaited; the returned task is
 * dropped and the coroutine runs on by itself, so results come back through the observables. The
 * filter bar mirrors the controller's school and class choices by index. Menus are built on demand
 * from the current language and modes. An event filter on the list view and its viewport handles
 * photo clicks and the row action keys before the list does.
 */
#include "morvena/view/ogrenci/ogrenci_liste_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/yon_helper.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/liste_ekran_parcalari.h"
#include "morvena/core/dil.h"
#include "morvena/view/ogrenci/ogrenci_widget.h"
#include "morvena/view/ogrenci/quilora_hesap.h"
#include "morvena/view/okul/ekran_parcalari.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The cast has no runtime check, so the list may only ever be fed `OgrenciEntity` rows.
std::shared_ptr<OgrenciEntity> ogrEkranOgrenci(const ListeOgesi& o) { return std::static_pointer_cast<OgrenciEntity>(o); }

// The keys that stand in for a row's slide actions, as the row's description names them.
QString satirTuslariMetni()
{
    const DilGenel& dil = DilGenel::inst();
    const std::pair<QString, Qt::Key> tuslar[] = {
        {dil.sil(), Qt::Key_Delete}, {dil.guncelle(), Qt::Key_F2}, {dil.menuyuAc(), Qt::Key_Menu}};
    QStringList s;
    for (const auto& [eylem, tus] : tuslar)
        s << eylem + QStringLiteral(": ") + QKeySequence(tus).toString(QKeySequence::NativeText);
    return s.join(QStringLiteral(", "));
}

// The main menu's entry of a sub-menu, and the sub-menu's title.
QString ogrEkranAltMenuBasligi(OgrenciListeEkran::AltMenu tur)
{
    const DilGenel& dil = DilGenel::inst();
    switch (tur) {
    case OgrenciListeEkran::AltMenu::eokul: return QStringLiteral("E-Okul");
    case OgrenciListeEkran::AltMenu::excel: return dil.itemIslemleri(QStringLiteral("Excel"));
    case OgrenciListeEkran::AltMenu::diger: return dil.diger();
    case OgrenciListeEkran::AltMenu::quilora: return QStringLiteral("Quilora");
    case OgrenciListeEkran::AltMenu::tyt: return QStringLiteral("TYT Netleri");
    }
    // Reached only for a value outside the enum. The switch has no default, which lets the
    // compiler warn when a new sub-menu lacks a title.
    return {};
}

// Every entry lets its menu close first, then acts.
template <class F>
QAction* ogrEkranGiris(QMenu* menu, const QString& metin, QObject* baglam, F eylem)
{
    QAction* a = menu->addAction(metin);
    // The zero timer puts the action off to the next turn of the event loop, after the menu has
    // finished handling the click. Both the connection and the timer hang on `baglam`, so a
    // pending action is dropped if that object dies first, and it still runs if only the menu is
    // gone.
    QObject::connect(a, &QAction::triggered, baglam, [baglam, eylem] {
        QTimer::singleShot(0, baglam, [eylem] { eylem(); });
    });
    return a;
}
}

OkulSinifFiltre::OkulSinifFiltre(OgrenciListeController* c, QWidget* ebeveyn) : QWidget(ebeveyn), _c(c)
{
    setObjectName(QStringLiteral("okulSinifFiltre"));
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(8, 6, 8, 6);
    _okul = new QComboBox(this);
    _okul->setObjectName(QStringLiteral("okul"));
    _sinif = new QComboBox(this);
    _sinif->setObjectName(QStringLiteral("sinif"));
    // Each field carries its label above it, as an outlined field does.
    const std::pair<QComboBox*, QString> alanlar[] = {{_okul, DilGenel::inst().okul()}, {_sinif, Dil::inst().sinif()}};
    for (const auto& [k, etiket] : alanlar) {
        auto* sutun = new QVBoxLayout;
        sutun->setSpacing(2);
        auto* l = new QLabel(etiket, this);
        l->setObjectName(k->objectName() + QStringLiteral("Etiketi"));
        l->setForegroundRole(QPalette::PlaceholderText);
        l->setBuddy(k);
        k->setAccessibleName(etiket);
        k->setToolTip(etiket);
        k->setFocusPolicy(Qt::StrongFocus);
        // The ignored width hint keeps a long school or class name from widening the bar; the
        // equal stretch of the two columns then shares the width evenly.
        k->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        sutun->addWidget(l);
        sutun->addWidget(k);
        satir->addLayout(sutun, 1);
    }
    // `activated` fires only when the user picks an entry. The refill in `ciz` moves the index
    // from code, which does not emit it, so a redraw never starts a school change.
    connect(_okul, &QComboBox::activated, this, [this](int i) {
        const auto& s = _c->okulSecenekleri();
        // A row of the combo is an index into the controller's choices, since `ciz` adds them in
        // the same order. The bound check covers a choice list that has become shorter than the
        // index.
        if (i < 0 || size_t(i) >= s.size())
            return;
        // The selection is published before the handler is called with the school's id, so the
        // handler can already read the new school from `seciliOkul`.
        _c->seciliOkul.set(s[size_t(i)]);
        auto t = _c->onOkulDegisti(s[size_t(i)]->a);
        Q_UNUSED(t);
    });
    connect(_sinif, &QComboBox::activated, this, [this](int i) {
        const auto& s = _c->sinifSecenekleri();
        if (i < 0 || size_t(i) >= s.size())
            return;
        auto t = _c->onSinifDegisti(s[size_t(i)]);
        Q_UNUSED(t);
    });
    _c->okulSecenekleri.bagla(this, [this](const auto&) { ciz(); });
    _c->sinifSecenekleri.bagla(this, [this](const auto&) { ciz(); });
    _c->seciliOkul.bagla(this, [this](const auto&) { ciz(); });
    _c->seciliSinif.bagla(this, [this](const auto&) { ciz(); });
    // The bar shows only while the setting is 0; any other value hides it without touching the
    // selected school or class.
    _c->ayar.bagla(this, [this](const ogrenci::Ayar& a) { setVisible(a.okulVeSinifFiltresi() == 0); });
}

// Refills both combos from the controller's lists. Four observables lead here, so one school
// change may run it several times; each run starts from empty combos and ends in the same state.
void OkulSinifFiltre::ciz()
{
    // A nested call returns at once, so a half-filled combo is not cleared from inside its own
    // refill.
    if (_ciziliyor)
        return;
    _ciziliyor = true;
    _okul->clear();
    int okulIndeks = -1;
    const auto& okullar = _c->okulSecenekleri();
    for (size_t i = 0; i < okullar.size(); ++i) {
        _okul->addItem(okullar[i]->c);
        // The match is by pointer, not by id: the selected school must be the very object held in
        // the choices. An equal school loaded again as a new object leaves the index at -1, and
        // the combo then shows no selection.
        if (okullar[i] == _c->seciliOkul())
            okulIndeks = int(i);
    }
    _okul->setCurrentIndex(okulIndeks);
    _sinif->clear();
    int sinifIndeks = -1;
    const auto& siniflar = _c->sinifSecenekleri();
    for (size_t i = 0; i < siniflar.size(); ++i) {
        _sinif->addItem(siniflar[i]->ad);
        if (siniflar[i] == _c->seciliSinif())
            sinifIndeks = int(i);
    }
    _sinif->setCurrentIndex(sinifIndeks);
    _ciziliyor = false;
}

OgrenciListeEkran::OgrenciListeEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // The controller's ownership moves into `controllerAta`; `_c` is a plain pointer for use and
    // must not be deleted here.
    _c = controllerAta(std::make_unique<OgrenciListeController>());
    const DilGenel& dil = DilGenel::inst();
    ekran_parcalari::ListeCercevesi cer(this, _c, [this] { geri(); }, dil.menuyuAc());
    _menu = new QMenu(cer.menuDugme);
    _menu->setObjectName(QStringLiteral("anaMenu"));
    // Built each time it opens: the language may have changed.
    connect(_menu, &QMenu::aboutToShow, this, [this] { menuyuKur(); });
    cer.menuDugme->setMenu(_menu);
    menuyuKur();
    _baslik = cer.baslik;

    // The frame is captured by copy because this lambda outlives the constructor, where `cer` is a
    // local. A reference would dangle on the first later mode change.
    const auto ciz = [this, cer] {
        cer.ciz(_c->ekranBasligi(), _c->secimModu() || _c->isSec(), _c->secimModu());
    };
    _c->secimModu.bagla(_baslik, [ciz](bool) { ciz(); });
    _c->isSec.bagla(_baslik, [ciz](bool) { ciz(); });
    _c->secilenSayisi.bagla(_baslik, [ciz](int) { ciz(); });
    _c->ayar.bagla(_baslik, [ciz](const ogrenci::Ayar&) { ciz(); });

    _filtre = new OkulSinifFiltre(_c, this);
    cer.sutun->addWidget(_filtre);

    // The empty state: under Turkish with the school and e-Okul buttons.
    auto* bos = new QWidget;
    bos->setObjectName(QStringLiteral("bosDurum"));
    auto* bosSutun = new QVBoxLayout(bos);
    bosSutun->addStretch(1);
    bosSutun->addWidget(new KayitBulunmuyor(dil.itemBulunmuyor(dil.ogrenci()), bos));
    // The language is looked at once, while the screen is being built, unlike the menus, which ask
    // again on each build.
    if (GenelAyar::inst().isTurkce()) {
        const std::pair<QString, std::function<void()>> dugmeler[] = {
            {dil.itemEkle(dil.okul()), [this] { auto t = _c->onOkulEkle(); Q_UNUSED(t); }},
            {QStringLiteral("Öğrencileri Eokuldan Al"), [this] { auto t = _c->eokuldanAl(); Q_UNUSED(t); }},
            {QStringLiteral("E-Okul Gizlilik Politikamız"), [this] { auto t = _c->eokulGizlilikSayfasiniAc(); Q_UNUSED(t); }},
        };
        for (const auto& [metin, eylem] : dugmeler) {
            auto* d = new QPushButton(metin, bos);
            d->setFlat(true);
            d->setAccessibleName(metin);
            d->setFocusPolicy(Qt::StrongFocus);
            connect(d, &QPushButton::clicked, this, eylem);
            bosSutun->addWidget(d, 0, Qt::AlignHCenter);
        }
    }
    bosSutun->addStretch(1);

    _liste = new AnimasyonluListe(
        [](const ListeOgesi& o) {
            // The accessible description joins the row's subtitle with the action keys, because
            // the slide actions have no spoken counterpart. It is composed whenever a row is
            // described, so it follows the current language.
            SatirGorunum g = OgrenciWidget::satirGorunum(*ogrEkranOgrenci(o));
            g.erisimAciklama = g.altBaslik + QStringLiteral(". ") + satirTuslariMetni();
            return g;
        },
        _c->listeAnahtari, {.itemAd = dil.ogrenci(), .bosGorunum = bos, .altCizgi = false}, cer.govde);
    _liste->gorunum()->setAccessibleName(dil.ogrenciler());
    liste_ekrani::satirlarDegisince(_liste->state(), _baslik, ciz);
    ekran_parcalari::satirKlavyesi(_liste->gorunum(), liste_ekrani::satirlariBagla<OgrenciEntity>(_liste, this, _c));
    // A click on a row's photo is the photo's, not the row's; the slide actions' keys.
    _liste->gorunum()->viewport()->installEventFilter(this);
    // Two filters are needed because Qt sends an item view's mouse events to the viewport and its
    // key events to the view itself. Qt asks the filter installed last first, so this screen
    // decides before any filter put on these widgets earlier.
    _liste->gorunum()->installEventFilter(this);
    cer.yerlestir(_liste, dil.itemEkle(dil.ogrenci()), [this] {
        auto t = _c->onEkleEkrani();
        Q_UNUSED(t);
    });
    cer.bitir(_c->mesgul, _liste->gorunum());
}

QMenu* OgrenciListeEkran::menu()
{
    // Returns the same menu object each time, refilled. It belongs to the menu button, so callers
    // must not delete it, and actions taken from an earlier call are no longer valid.
    menuyuKur();
    return _menu;
}

void OgrenciListeEkran::menuyuKur()
{
    const DilGenel& dil = DilGenel::inst();
    const bool turkce = GenelAyar::inst().isTurkce();
    OgrenciListeController* c = _c;
    // Clearing deletes the actions the menu owns; without it, each opening would append the whole
    // set again.
    _menu->clear();
    ogrEkranGiris(_menu, dil.ayarlar(), this, [c] { auto t = c->ayarDialog(); Q_UNUSED(t); });
    ogrEkranGiris(_menu, dil.okullar(), this, [c] { auto t = c->okullarEkrani(); Q_UNUSED(t); });
    ogrEkranGiris(_menu, dil.hepsiniSec(), this, [c] { auto t = c->hepsiniSec(); Q_UNUSED(t); });
    // A sub-menu opens on its own at the screen's top trailing corner once the main menu has closed.
    const auto altMenuGirisi = [this](AltMenu tur) {
        liste_ekrani::altMenuGirisiYap(ogrEkranGiris(_menu, ogrEkranAltMenuBasligi(tur), this, [this, tur] {
            QMenu* m = altMenu(tur);
            // Each opening builds a new menu as a child of the screen, so it must delete itself on
            // closing or they would pile up until the screen goes. The chosen entry still runs,
            // because its delayed call is tied to the screen and not to the menu.
            m->setAttribute(Qt::WA_DeleteOnClose);
            liste_ekrani::altMenuAc(this, m);
        }));
    };
    if (turkce)
        altMenuGirisi(AltMenu::eokul);
    altMenuGirisi(AltMenu::excel);
    altMenuGirisi(AltMenu::diger);
    altMenuGirisi(AltMenu::quilora);
    // The net calculations need both conditions: the Turkish language and the trial-defaults mode.
    // The mode is read on each build, so the entry appears once the mode is on.
    if (turkce && c->isDenemeVarsayilanlari())
        altMenuGirisi(AltMenu::tyt);
}

QMenu* OgrenciListeEkran::altMenu(AltMenu tur)
{
    const DilGenel& dil = DilGenel::inst();
    const Dil& uyg = Dil::inst();
    const bool turkce = GenelAyar::inst().isTurkce();
    OgrenciListeController* c = _c;
    // The screen is only the fallback parent. A caller that shows the menu must also arrange for
    // its deletion, as the main menu's entry does.
    auto* m = new QMenu(ogrEkranAltMenuBasligi(tur), this);
    switch (tur) {
    case AltMenu::eokul:
        m->setObjectName(QStringLiteral("eokulMenu"));
        ogrEkranGiris(m, QStringLiteral("Gizlilik Politikamız"), this, [c] { auto t = c->eokulGizlilikSayfasiniAc(); Q_UNUSED(t); });
        ogrEkranGiris(m, QStringLiteral("E-Okul Şifre Hatırlat"), this, [c] { auto t = c->eokulSifreHatirlat(); Q_UNUSED(t); });
        ogrEkranGiris(m, QStringLiteral("Öğrenci Bilgilerini Al"), this, [c] { auto t = c->eokuldanAl(); Q_UNUSED(t); });
        break;
    case AltMenu::excel:
        m->setObjectName(QStringLiteral("excelMenu"));
        ogrEkranGiris(m, dil.exceleAktar(), this, [c] { auto t = c->exceleAktar(); Q_UNUSED(t); });
        ogrEkranGiris(m, dil.bosSablon(), this, [c] { auto t = c->exceleAktar(true); Q_UNUSED(t); });
        ogrEkranGiris(m, dil.exceldenAl(), this, [c] { auto t = c->exceldenAl(); Q_UNUSED(t); });
        break;
    case AltMenu::diger:
        m->setObjectName(QStringLiteral("digerMenu"));
        ogrEkranGiris(m, dil.itemGuncelle(uyg.sinif()), this, [c] { auto t = c->siniflariGuncelle(); Q_UNUSED(t); });
        ogrEkranGiris(m, dil.smsGonder(), this, [c] { auto t = c->smsGonder(); Q_UNUSED(t); });
        if (turkce)
            ogrEkranGiris(m, QStringLiteral("Toplu Sms İle Mesaj Gönder"), this, [c] { auto t = c->smsApiIleMesajGonder(); Q_UNUSED(t); });
        break;
    case AltMenu::quilora: {
        m->setObjectName(QStringLiteral("quiloraMenu"));
        using Islem = std::function<QCoro::Task<void>(QuiloraHesap&)>;
        // The flag says whether the busy overlay covers the operation; only the explanation runs
        // without it.
        const std::tuple<QString, Islem, bool> quilora[] = {
            {dil.aciklama(), [](QuiloraHesap& h) { return h.aciklama(); }, false},
            {dil.uygulamayiPaylas(), [](QuiloraHesap& h) { return h.davetiyeGonder(); }, true},
            {dil.hesaplariKontrolEt(), [](QuiloraHesap& h) { return h.kontrolEt(); }, true},
            {dil.otomatikHesapOlustur(), [](QuiloraHesap& h) { return h.olustur(false); }, true},
            {dil.hesapOlustur(), [](QuiloraHesap& h) { return h.olustur(true); }, true},
            {dil.sifreGuncelle(), [](QuiloraHesap& h) { return h.sifreGuncelle(); }, true},
        };
        for (const auto& [metin, islem, mesgulle] : quilora) {
            // The loop's bindings refer to a local array that is gone by the time an entry is
            // chosen, so the operation and its flag are copied into the closure.
            ogrEkranGiris(m, metin, this, [c, islem = islem, mesgulle = mesgulle]() {
                // The inner lambda captures nothing and takes all it needs as parameters.
                // Parameters are copied into the coroutine's frame, whereas captures would live in
                // `calis`, which is destroyed as soon as the outer call returns at the first
                // suspension.
                auto calis = [](QPointer<OgrenciListeController> c, Islem islem, bool mesgulle) -> QCoro::Task<void> {
                    // The students are those selected when the entry runs. `h` sits in the
                    // coroutine frame, so the reference given to the operation stays valid across
                    // the await.
                    QuiloraHesap h(c->secilenler());
                    if (mesgulle)
                        c->mesgul.set(true);
                    auto t = islem(h);
                    co_await t;
                    // The screen may be closed while the operation waits. The `QPointer` is then
                    // null and the flag is left alone.
                    if (c && mesgulle)
                        c->mesgul.set(false);
                };
                auto t = calis(QPointer<OgrenciListeController>(c), islem, mesgulle);
                Q_UNUSED(t);
            });
        }
        break;
    }
    case AltMenu::tyt: {
        m->setObjectName(QStringLiteral("tytMenu"));
        const std::pair<QString, TytNetHesaplamaType> turler[] = {
            {QStringLiteral("Yapılan Denemelerin Ortalaması Olarak Hesapla"), TytNetHesaplamaType::ortalama},
            {QStringLiteral("Yapılan Denemelerin En Başarılısı Olarak Hesapla"), TytNetHesaplamaType::enYuksek},
            {QStringLiteral("Yapılan Denemelerin En Başarısızı Olarak Hesapla"), TytNetHesaplamaType::enDusuk},
        };
        for (const auto& [metin, tytTur] : turler)
            ogrEkranGiris(m, metin, this, [c, tytTur = tytTur] { auto g = c->tytNetHesapla(tytTur); Q_UNUSED(g); });
        break;
    }
    }
    return m;
}

std::shared_ptr<OgrenciEntity> OgrenciListeEkran::resimdeki(QPoint nokta) const
{
    const QModelIndex i = _liste->gorunum()->indexAt(nokta);
    // A row that the list reports as `isKaybolan` is not a valid target, although it still has an
    // index and a place on the screen.
    if (!i.isValid() || _liste->state()->isKaybolan(i.row()))
        return nullptr;
    const QRect satir = _liste->gorunum()->visualRect(i);
    const bool rtl = _liste->gorunum()->layoutDirection() == Qt::RightToLeft;
    // The icon area is passed through `ayna` with the layout direction, so the hit test follows
    // the photo when the list runs right to left.
    if (!YonHelper::ayna(AnimasyonluListeDelegate::ikonAlani(satir), satir, rtl).contains(nokta))
        return nullptr;
    return ogrEkranOgrenci(_liste->state()->ogeAt(i.row()));
}

bool OgrenciListeEkran::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == _liste->gorunum() && olay->type() == QEvent::KeyPress) {
        // The slide actions of the focused row: delete and more from its start side, edit from its end.
        const int tus = static_cast<QKeyEvent*>(olay)->key();
        // These three keys are consumed even when there is no current row or it is vanishing, so
        // the list never gives them a second meaning. Other keys fall through to the base class.
        if (tus == Qt::Key_Delete || tus == Qt::Key_F2 || tus == Qt::Key_Menu) {
            const QModelIndex i = _liste->gorunum()->currentIndex();
            if (!i.isValid() || _liste->state()->isKaybolan(i.row()))
                return true;
            const auto o = ogrEkranOgrenci(_liste->state()->ogeAt(i.row()));
            if (!o)
                return true;
            auto t = tus == Qt::Key_Delete ? _c->onSil(o) : tus == Qt::Key_F2 ? _c->onGuncelleEkrani(o) : _c->itemDialog(o);
            Q_UNUSED(t);
            return true;
        }
    }
    const bool bas = olay->type() == QEvent::MouseButtonPress;
    // Press and release are both taken. Consuming the press keeps the list from treating it as the
    // start of a row click, and the photo opens only on release.
    if (nesne == _liste->gorunum()->viewport() && (bas || olay->type() == QEvent::MouseButtonRelease)) {
        auto* m = static_cast<QMouseEvent*>(olay);
        // Clicks with another button or with a modifier held go on to the list, even over the
        // photo.
        if (m->button() == Qt::LeftButton && m->modifiers() == Qt::NoModifier)
            if (const auto o = resimdeki(m->position().toPoint())) {
                // Without a photo the tap does nothing.
                if (!bas)
                    OgrenciWidget::resmiAc(*o);
                return true;
            }
    }
    return EkranBase::eventFilter(nesne, olay);
}

void OgrenciListeEkran::geri()
{
    // One press undoes one layer, and the order matters: search first, then pick mode, then
    // multiple selection, and only then the screen itself. In pick mode with the search open, the
    // first press closes the search and the second leaves through `kapat` with no student.
    if (_c->aramaModu()) {
        _c->aramaModu.set(false);
        return;
    }
    if (_c->isSec()) {
        _c->kapat();
        return;
    }
    if (_c->secimModu()) {
        _c->secimModunuDegistir();
        return;
    }
    Navigasyon::instance().pop();
}
