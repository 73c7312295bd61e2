/*
 * Builds the screen that edits one custom answer: its kind, its content and its points. Input goes
 * straight to the controller's setters, and the controller's signals and observables bring the
 * state back into the widgets, so the screen holds no answer data of its own. The answer area
 * follows the kind and the form field: a row of option bubbles, a numeric field with its symbol
 * bar, or nothing. Bubbles and links are built again on each redraw, while the numeric field
 * outlives redraws for the same entry. The controller needs a working entry before the area is
 * drawn.
 */
#include "morvena/view/cevap/ozel_cevap_edit_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/erisim.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPushButton* ozelCevapBaglanti(const QString& ad, const QString& metin, QWidget* ebeveyn)
{
    auto* d = new QPushButton(metin, ebeveyn);
    d->setObjectName(ad);
    d->setFlat(true);
    d->setFocusPolicy(Qt::StrongFocus);
    d->setAccessibleName(metin);
    Erisim::dugme(d, [d] { d->click(); }, metin);
    d->setStyleSheet(QStringLiteral("color: %1; text-decoration: underline; border: none;")
                         .arg(CevapRenkleri::yesil().name()));
    return d;
}

}  // namespace

// Listens to `clicked`, which setChecked does not emit, so yenile can set the buttons without
// calling back into the controller.
OzelCevap::OzelCevap(OzelCevapEditController* c, QWidget* ebeveyn) : QWidget(ebeveyn), _c(c)
{
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    _cevap = new QRadioButton(Dil::inst().cevap(), this);
    _cevap->setObjectName(QStringLiteral("turCevap"));
    _yanlis = new QRadioButton(Dil::inst().yanlisCevaplanmis(), this);
    _yanlis->setObjectName(QStringLiteral("turYanlis"));
    sutun->addWidget(_cevap);
    sutun->addWidget(_yanlis);
    connect(_cevap, &QRadioButton::clicked, this, [c] { c->setCevapTuru(true); });
    connect(_yanlis, &QRadioButton::clicked, this, [c] { c->setCevapTuru(false); });
    yenile();
}

// One of the two calls passes true, and the auto-exclusive siblings then clear the other button; a
// lone setChecked(false) would not uncheck the selected one.
void OzelCevap::yenile()
{
    _cevap->setChecked(_c->isCevapAlani());
    _yanlis->setChecked(!_c->isCevapAlani());
}

// Keeps the entry's bare address, which the screen compares with the current entry to decide
// whether this field still fits. The text is loaded here once; afterwards `textEdited` reports
// only what the user types.
OzelSayisalCevapWidget::OzelSayisalCevapWidget(OzelCevapEditController* c, QWidget* ebeveyn)
    : QLineEdit(ebeveyn), _anahtar(c->anahtar().get())
{
    setObjectName(QStringLiteral("ozelSayisal"));
    setPlaceholderText(Dil::inst().cevap());
    setAccessibleName(Dil::inst().cevap());
    setToolTip(Dil::inst().cevap());
    setStyleSheet(QStringLiteral("color: %1;").arg(CevapRenkleri::yesil().name()));
    setText(c->anahtar()->n.value_or(QString()));
    connect(this, &QLineEdit::textEdited, this, [c](const QString& m) { c->setSayisalCevap(m); });
}

void OzelCevapEditEkran::kaydet()
{
    Navigasyon::instance().kaydet(rota, [] { return new OzelCevapEditEkran; });
}

OzelCevapEditEkran::OzelCevapEditEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // Ownership goes to the base class; `_c` and the copies captured by the lambdas below only
    // borrow the controller.
    _c = controllerAta(std::make_unique<OzelCevapEditController>());
    OzelCevapEditController* c = _c;
    const DilGenel& genel = DilGenel::inst();

    auto* kapat = new QToolButton(this);
    kapat->setObjectName(QStringLiteral("kapat"));
    kapat->setAutoRaise(true);
    kapat->setIcon(QIcon(WidgetTema::boyaliIkon(Ikonlar::kapat(), Qt::white)));
    kapat->setFocusPolicy(Qt::StrongFocus);
    kapat->setToolTip(genel.kapat());
    kapat->setAccessibleName(genel.kapat());
    connect(kapat, &QToolButton::clicked, this, [c] { c->onKapat(); });
    Erisim::dugme(kapat, [kapat] { kapat->click(); }, genel.kapat());
    NavigasyonGeri::kisayollariKur(this, [c] { c->onKapat(); });
    _baslik = new QLabel(this);
    _baslik->setStyleSheet(QStringLiteral("color: white; font-size: 18px;"));
    auto* kaydetDugme = new QPushButton(genel.kaydet(), this);
    kaydetDugme->setObjectName(QStringLiteral("kaydet"));
    Erisim::kaydetKisayolu(this, kaydetDugme);
    kaydetDugme->setFlat(true);
    kaydetDugme->setFocusPolicy(Qt::StrongFocus);
    kaydetDugme->setAccessibleName(genel.kaydet());
    kaydetDugme->setStyleSheet(QStringLiteral("color: white;"));
    connect(kaydetDugme, &QPushButton::clicked, this, [c] {
        // The mode is read at the click, not when the screen is built, so a later change of
        // isEditModu picks the right action. The result is not awaited here.
        auto t = c->isEditModu() ? c->onGuncelle() : c->onEkle();
        Q_UNUSED(t);
    });
    Erisim::dugme(kaydetDugme, [kaydetDugme] { kaydetDugme->click(); }, genel.kaydet());
    AppBarOzel::Secenek secenek;
    secenek.leading = kapat;
    secenek.actions = {kaydetDugme};
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->addWidget(new AppBarOzel(_baslik, secenek, this));

    auto* form = new QWidget;
    auto* formSutun = new QVBoxLayout(form);
    _tur = new OzelCevap(c, form);
    formSutun->addWidget(_tur);
    _alan = new QWidget(form);
    _alanSutun = new QVBoxLayout(_alan);
    _alanSutun->setContentsMargins(0, 0, 0, 0);
    formSutun->addWidget(_alan);
    auto* puanEtiket = new QLabel(genel.puan(), form);
    _puan = new QLineEdit(form);
    _puan->setObjectName(QStringLiteral("puan"));
    _puan->setAccessibleName(genel.puan());
    _puan->setPlaceholderText(genel.puan());
    puanEtiket->setBuddy(_puan);
    _puanHata = new QLabel(form);
    _puanHata->setStyleSheet(QStringLiteral("color: %1;").arg(CevapRenkleri::kirmizi().name()));
    formSutun->addWidget(puanEtiket);
    formSutun->addWidget(_puan);
    formSutun->addWidget(_puanHata);
    formSutun->addStretch(1);
    // `textEdited` stays silent on setText, so the binding below cannot feed its own update back
    // to the controller.
    connect(_puan, &QLineEdit::textEdited, this, [c](const QString& m) { c->setPuanMetni(m); });
    // Equal text is left alone because setText would move the cursor to the end while the user
    // types in the middle.
    c->puan.metin.bagla(_puan, [this](const QString& m) {
        if (_puan->text() != m)
            _puan->setText(m);
    });
    // The error is read again when either the text or the touched state changes, since either one
    // can arrive without the other.
    auto hataGoster = [this, c] { _puanHata->setText(c->puan.gosterilenHata()); };
    connect(&c->puan.metin, &GozlenebilirTemel::degisti, this, hataGoster);
    connect(&c->puan.dokunuldu, &GozlenebilirTemel::degisti, this, hataGoster);

    auto* kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFocusPolicy(Qt::NoFocus);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidget(new Cerceve(genel.itemBilgileri(Dil::inst().ozelCevap()), form));
    sutun->addWidget(kaydirma, 1);

    connect(c, &OzelCevapEditController::yenidenCiz, this, [this] {
        _tur->yenile();
        cevapAlaniniCiz();
        baslikCiz();
    });
    // Mode and entry changes refresh the title alone; the answer area waits for yenidenCiz.
    connect(&c->isEditModu, &GozlenebilirTemel::degisti, this, [this] { baslikCiz(); });
    connect(&c->anahtar, &GozlenebilirTemel::degisti, this, [this] { baslikCiz(); });
    // Only the title is drawn at construction; the answer area stays empty until the controller's
    // first yenidenCiz.
    baslikCiz();
}

// The entry is dereferenced in edit mode only, so a new answer gets its title without one.
void OzelCevapEditEkran::baslikCiz()
{
    OzelCevapEditController* c = _c;
    _baslik->setText(c->isEditModu() ? c->cevapServis->getCevapAd(*c->anahtar())
                                     : DilGenel::inst().yeniItem(Dil::inst().ozelCevap()));
}

// Clears what no longer fits, then builds the area for the current state. The entry must exist
// even for the wrongly answered kind, as it is dereferenced before the kind is looked at.
void OzelCevapEditEkran::cevapAlaniniCiz()
{
    OzelCevapEditController* c = _c;
    CevapAnahtariEntity& x = *c->anahtar();
    const OptikFormAlanEntity* alan = c->isCevapAlani() ? c->cevapAlani() : nullptr;
    const bool sayisal = alan && alan->s == 1;
    // The numeric field stays while it belongs to the working entry, so typing keeps its focus.
    if (_sayisal && (!sayisal || _sayisal->anahtar() != c->anahtar().get())) {
        _sayisal->hide();
        _sayisal->deleteLater();
        if (_bar)
            _bar->deleteLater();
    }
    // Hidden at once because deleteLater waits for the event loop, and deferred so that a button
    // whose own click led to this redraw is not destroyed inside its signal.
    for (QWidget* w : {_secenekler, _baglanti})
        if (w) {
            w->hide();
            w->deleteLater();
        }
    // These are plain pointers: left set, the next redraw would touch widgets already deleted.
    _secenekler = nullptr;
    _baglanti = nullptr;
    if (!alan)
        return;
    if (!sayisal) {
        // An entry whose `d` is 0 borrows the one of the group's primary entry to find its
        // letters.
        const QStringList harfler = c->cevapServis->getCevapDesenListe(x.d != 0 ? x.d : c->kume->birincilAnahtar->d);
        // Made without a parent, since the number of letters decides below whether a scroll area
        // or `_alan` takes it.
        auto* satir = new QWidget;
        auto* l = new QHBoxLayout(satir);
        l->setContentsMargins(0, 0, 0, 0);
        for (qsizetype i = 0; i < harfler.size(); ++i) {
            auto* d = new QPushButton(harfler[i], satir);
            d->setObjectName(QStringLiteral("secenek_%1").arg(i));
            d->setFixedSize(36, 36);
            d->setFocusPolicy(Qt::StrongFocus);
            d->setAccessibleName(harfler[i]);
            // An `h` of -2 is ruled out before the mark test, so it fills no bubble.
            const bool dolu = x.h != -2 && CevapAnahtariEntity::isDogruCevapIsaretli(int(i), x.h);
            d->setStyleSheet(QStringLiteral("QPushButton { border-radius: 18px; border: 1px solid #9e9e9e; background: %1; }")
                                 .arg(dolu ? CevapRenkleri::yesil().name() : QStringLiteral("transparent")));
            connect(d, &QPushButton::clicked, this, [c, i] { c->secenekTikla(int(i)); });
            Erisim::dugme(d, [d] { d->click(); }, harfler[i]);
            l->addWidget(d);
        }
        // True when more than one bit is set: 6 & 5 is 4, so two marks show the and/or link, while
        // 4 & 3 is 0 and a single mark shows none. The `> 1` keeps zero and negative values out.
        if (x.h > 1 && (x.h & (x.h - 1)) != 0) {
            auto* b = ozelCevapBaglanti(QStringLiteral("veVeya"),
                                        x.isCokluCevapVeya() ? DilGenel::inst().veya() : DilGenel::inst().ve(), satir);
            connect(b, &QPushButton::clicked, this, [c] { c->veVeyaDegistir(); });
            l->addWidget(b);
        }
        l->addStretch(1);
        // Eight letters at 36 pixels each need 288 before spacing, so from there on the row
        // scrolls; setWidget hands it to the scroll area.
        if (harfler.size() >= 8) {
            auto* k = new QScrollArea(_alan);
            k->setObjectName(QStringLiteral("kaydirma"));
            k->setWidgetResizable(true);
            k->setFocusPolicy(Qt::NoFocus);
            k->setFrameShape(QFrame::NoFrame);
            k->setFixedHeight(56);
            k->setWidget(satir);
            _secenekler = k;
        } else {
            satir->setParent(_alan);
            _secenekler = satir;
        }
        _alanSutun->addWidget(_secenekler);
        return;
    }
    if (!_sayisal) {
        _sayisal = new OzelSayisalCevapWidget(c, _alan);
        // Fixed positions 0 and 1 keep the field above its bar; the link below is appended, so it
        // comes after both.
        _alanSutun->insertWidget(0, _sayisal);
        // The bar reports to the same setter as typing, so the controller sees one stream of
        // texts.
        _bar = new MatematikSembolBarWidget(_sayisal, [c](const QString& m) { c->setSayisalCevap(m); }, _alan);
        _alanSutun->insertWidget(1, _bar);
    }
    const QString n = x.n.value_or(QString());
    // The link appears only for a text that getAralik accepts, and `m` picks its caption. It is
    // rebuilt on each redraw, so it follows the text while the field above keeps its focus.
    if (!n.isEmpty() && AralikData::getAralik(n)) {
        auto* b = ozelCevapBaglanti(QStringLiteral("aralik"),
                                    x.m == 1 ? DilGenel::inst().deger() : DilGenel::inst().matematikselAralik(), _alan);
        connect(b, &QPushButton::clicked, this, [c] { c->aralikDegistir(); });
        _baglanti = b;
        _alanSutun->addWidget(b);
    }
}
