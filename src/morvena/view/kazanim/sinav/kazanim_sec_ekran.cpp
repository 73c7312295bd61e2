/*
 * Builds the picker's page and wires it to KazanimSecController. Typing and group choices go to
 * the controller, whose filtered rows appear in the animated list; a click, a long click or the
 * keyboard hands the row to onSecildi. Group entries travel the other way: grupSurumu refills the
 * combo box and seciliGrupIndeks moves its selection.
 */
#include "morvena/view/kazanim/sinav/kazanim_sec_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/erisim.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "morvena/core/dil.h"
#include "morvena/view/okul/ekran_parcalari.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QToolButton>
#include <QVBoxLayout>

KazanimSecEkran::KazanimSecEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    setObjectName(QStringLiteral("kazanimSecEkran"));
    // The unique_ptr is handed over here; _c is a plain pointer that the lambdas below copy.
    _c = controllerAta(std::make_unique<KazanimSecController>());
    KazanimSecController* c = _c;
    const DilGenel& genel = DilGenel::inst();
    const Dil& dil = Dil::inst();
    // Shared by the back button and the shortcuts, so both close open overlays before leaving the
    // page.
    auto geri = [] {
        Navigasyon::instance().overlaylariKapat();
        Navigasyon::instance().pop();
    };

    auto* geriDugme = ekran_parcalari::ikonDugme(Ikonlar::geriIsareti(), genel.geri(), geri, this);
    geriDugme->setObjectName(QStringLiteral("geri"));
    auto* ekle = ekran_parcalari::ikonDugme(QStringLiteral("+"), genel.yeniItem(dil.kazanim()), [c] {
        auto t = c->onKazanimEkle();
        Q_UNUSED(t);
    }, this);
    ekle->setObjectName(QStringLiteral("ekle"));
    auto* baslik = new QLabel(genel.sec());
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setTextFormat(Qt::PlainText);
    baslik->setStyleSheet(QStringLiteral("color: white;"));
    AppBarOzel::Secenek secenek;
    secenek.leading = geriDugme;
    secenek.actions = {ekle};
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->addWidget(new AppBarOzel(baslik, secenek, this));
    NavigasyonGeri::kisayollariKur(this, geri);

    auto* kart = new QWidget;
    auto* izgara = new QGridLayout(kart);
    _arama = new QLineEdit(kart);
    _arama->setObjectName(QStringLiteral("arama"));
    _arama->setPlaceholderText(dil.kazanim());
    _arama->setAccessibleName(dil.kazanim());
    Erisim::temizlemeDugmesi(_arama, DilGenel::inst().temizle());
    _grup = new QComboBox(kart);
    _grup->setObjectName(QStringLiteral("grup"));
    _grup->setAccessibleName(dil.kazanimGrup());
    _grup->setToolTip(dil.kazanimGrup());
    _grup->setPlaceholderText(dil.kazanimGrup());
    // Takes focus by Tab and click but not by the wheel, unlike a combo box's default.
    _grup->setFocusPolicy(Qt::StrongFocus);
    // Sizes the box for 16 characters rather than its longest entry, so a long group name cannot
    // widen the page.
    _grup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    _grup->setMinimumContentsLength(16);
    _aramaHatasi = new QLabel(kart);
    _aramaHatasi->setObjectName(QStringLiteral("aramaHatasi"));
    // Plain text keeps characters such as < from being read as markup.
    _aramaHatasi->setTextFormat(Qt::PlainText);
    _aramaHatasi->setStyleSheet(QStringLiteral("color: #c62828;"));
    _aramaHatasi->hide();
    izgara->addWidget(_arama, 0, 0);
    izgara->addWidget(_grup, 0, 1);
    izgara->addWidget(_aramaHatasi, 1, 0, 1, 2);
    izgara->setColumnStretch(0, 1);
    izgara->setColumnStretch(1, 1);
    sutun->addWidget(new Cerceve(QString(), kart, nullptr, false, this));

    // The list hands out untyped items; the cast holds because this controller's rows are
    // outcomes. The group's name is looked up when the row is built.
    _liste = new AnimasyonluListe(
        [c](const ListeOgesi& o) {
            const KazanimEntity& k = *std::static_pointer_cast<KazanimEntity>(o);
            SatirGorunum g;
            g.baslik = k.c;
            g.altBaslik = c->altBaslik(k);
            return g;
        },
        c->listeAnahtari, {.itemAd = dil.kazanim()}, this);
    _liste->gorunum()->setAccessibleName(dil.kazanimlar());
    sutun->addWidget(_liste, 1);
    // Click and long click pick alike, as the picker has no row menu.
    auto sec = [c](const ListeOgesi& o) { c->onSecildi(std::static_pointer_cast<KazanimEntity>(o)); };
    connect(_liste, &AnimasyonluListe::tiklandi, this, sec);
    connect(_liste, &AnimasyonluListe::uzunTiklandi, this, sec);
    ekran_parcalari::satirKlavyesi(_liste->gorunum(), [this, sec](int satir, bool) {
        ListeOgesi o = _liste->state()->ogeAt(satir);
        // The keyboard can land on a row that has no item or that the list reports as isKaybolan;
        // neither may be picked.
        if (o && !_liste->state()->isKaybolan(satir))
            sec(o);
    });

    connect(_arama, &QLineEdit::textChanged, this, [this, c](const QString& m) {
        const QString hata = KazanimSecController::aramaHatasi(m);
        _aramaHatasi->setText(hata);
        _aramaHatasi->setVisible(!hata.isEmpty());
        // The filter runs even while the message about the length is showing; the message does not
        // block the search.
        auto t = c->onFiltrele(m);
        Q_UNUSED(t);
    });
    c->grupSurumu.bagla(_grup, [this, c](int) {
        // Clearing and filling would emit index changes for states nobody chose. The index is set
        // last, since adding to an empty box can select its first entry.
        const QSignalBlocker b(_grup);
        _grup->clear();
        for (const KazanimGrupEntity& g : c->grupSecenekleri)
            _grup->addItem(g.c);
        _grup->setCurrentIndex(c->seciliGrupIndeks());
    });
    c->seciliGrupIndeks.bagla(_grup, [this](int i) {
        const QSignalBlocker b(_grup);
        // An index beyond the entries shows no selection: with 3 entries, 2 is the last valid one
        // and 3 becomes -1.
        _grup->setCurrentIndex(i < _grup->count() ? i : -1);
    });
    // activated comes from the user alone, so the setCurrentIndex calls above do not loop back
    // into the controller.
    connect(_grup, &QComboBox::activated, this, [c](int i) {
        auto t = c->onGrupSecildi(i);
        Q_UNUSED(t);
    });

    auto* yukleniyor = new Loader(this);
    yukleniyor->bagla(c->mesgul, &c->mesgulMesaji, true, [c] { c->mesgul.set(false); });
    // Focus given to the page lands in the search field, ready for typing.
    setFocusProxy(_arama);
}
