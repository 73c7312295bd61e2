/*
 * Builds the form for an exam's online settings and keeps it in step with its controller. Control
 * runs in a circle: a widget's signal calls the controller, the controller's observables call
 * back, and ciz() redraws the state from the working copy. Widgets that ciz() or a binding also
 * sets are wired to signals that fire on user input, so a redraw does not return as an edit. The
 * class rows stand apart from ciz(): they are rebuilt as a whole when the controller emits
 * siniflarYenile, and their ticks write straight to the shared class data through the controller.
 */
#include "morvena/view/sinav/online_sinav/online_sinav_ekran.h"

#include "arayuz/ayar/dil/dil_ingilizce.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"
#include "arayuz/widget/erisim.h"
#include "morvena/core/data_sabitleri.h"
#include "morvena/core/dil.h"
#include "morvena/view/sinav/online_sinav/online_ogrenci_secim_ekran.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Enter and Return tick a box as Space does.
class OnlineSinavEnterFiltresi : public QObject {
public:
    using QObject::QObject;
    // Returning true consumes the key press, so it does not travel on to the parent widgets. Using
    // click() and not setChecked() matters: it emits both clicked and toggled, and this screen
    // listens to clicked on some boxes and to toggled on others.
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (olay->type() == QEvent::KeyPress) {
            const int tus = static_cast<QKeyEvent*>(olay)->key();
            if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
                if (auto* kutu = qobject_cast<QCheckBox*>(nesne)) {
                    kutu->click();
                    return true;
                }
            }
        }
        return QObject::eventFilter(nesne, olay);
    }
};

// The text doubles as the accessible name, so a caller that passes an empty text has to set that
// name itself, as the class row does.
QCheckBox* onlineSinavKutu(const QString& metin, QWidget* ebeveyn)
{
    auto* kutu = new QCheckBox(metin, ebeveyn);
    kutu->setFocusPolicy(Qt::StrongFocus);
    kutu->setAccessibleName(metin);
    // The filter is a child of the box it watches, so the two are destroyed together and nobody
    // has to keep a pointer to it.
    kutu->installEventFilter(new OnlineSinavEnterFiltresi(kutu));
    return kutu;
}

QToolButton* onlineSinavIkonDugme(const QString& isaret, const QString& ipucu, QWidget* ebeveyn)
{
    auto* d = new QToolButton(ebeveyn);
    d->setAutoRaise(true);
    d->setText(isaret);
    d->setToolTip(ipucu);
    d->setAccessibleName(ipucu);
    d->setFocusPolicy(Qt::StrongFocus);
    return d;
}

QLabel* onlineSinavYazi(const QString& metin, QWidget* ebeveyn, bool ikincil = false)
{
    auto* y = new QLabel(metin, ebeveyn);
    // Names and messages come from data; plain text shows a name such as "<b>A" letter by letter
    // where Qt's automatic format could take it for markup.
    y->setTextFormat(Qt::PlainText);
    y->setWordWrap(true);
    if (ikincil)
        y->setStyleSheet(QStringLiteral("color: gray;"));
    return y;
}

QLabel* onlineSinavHataYazisi(QWidget* ebeveyn)
{
    auto* y = onlineSinavYazi(QString(), ebeveyn);
    y->setStyleSheet(QStringLiteral("color: #E53935;"));
    // Hidden from the start, because a visible empty label would still take up a line in the
    // layout.
    y->hide();
    return y;
}

// The text alone decides visibility: passing an empty string is how ciz() takes a message away.
void onlineSinavHataGoster(QLabel* y, const QString& hata)
{
    y->setText(hata);
    y->setVisible(!hata.isEmpty());
}

// A read-only field: its label above, its value as a button that opens the choice.
QPushButton* onlineSinavSecimAlani(const QString& etiket, QVBoxLayout* sutun, QWidget* ebeveyn, QHBoxLayout* satir = nullptr)
{
    auto* kap = new QWidget(ebeveyn);
    auto* ic = new QVBoxLayout(kap);
    ic->setContentsMargins(0, 4, 0, 0);
    ic->setSpacing(2);
    ic->addWidget(onlineSinavYazi(etiket, kap, true));
    // A caller that wants more buttons beside the field passes its own row, already filled. Either
    // row is still without a parent here; the addLayout call below gives it to kap, along with the
    // widgets it holds.
    auto* yatay = satir ? satir : new QHBoxLayout;
    auto* dugme = new QPushButton(kap);
    dugme->setFocusPolicy(Qt::StrongFocus);
    dugme->setAccessibleName(etiket);
    dugme->setStyleSheet(QStringLiteral("text-align: left; padding: 6px;"));
    // Index 0 puts the field in front of whatever the caller's row already holds, and stretch 1
    // gives it the spare width. The duration row arrives with its clear button inside, and that
    // button ends up on the right.
    yatay->insertWidget(0, dugme, 1);
    ic->addLayout(yatay);
    sutun->addWidget(kap);
    return dugme;
}

}  // namespace

namespace online_sinav {

SinifSecimWidget::SinifSecimWidget(SinifDataPtr sinif, OnlineSinavController* c, QWidget* ebeveyn)
    : QWidget(ebeveyn), _sinif(std::move(sinif))
{
    // The parameter sinif has been moved from by now; from here on only _sinif may be used.
    const DilGenel& dil = DilGenel::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);
    auto* baslik = new QWidget(this);
    auto* satir = new QHBoxLayout(baslik);
    satir->setContentsMargins(8, 4, 8, 4);
    _sinifKutusu = onlineSinavKutu(QString(), baslik);
    // The box carries no text of its own, the name being on the expand button beside it, so the
    // class name is set here for screen readers.
    _sinifKutusu->setAccessibleName(_sinif->sinifAd);
    _sinifKutusu->setObjectName(QStringLiteral("sinif_") + _sinif->sinifAd);
    _sinifKutusu->setChecked(_sinif->secili);
    satir->addWidget(_sinifKutusu);
    _acKapat = new QToolButton(baslik);
    _acKapat->setAutoRaise(true);
    _acKapat->setCheckable(true);
    _acKapat->setText(_sinif->sinifAd);
    _acKapat->setAccessibleName(_sinif->sinifAd);
    _acKapat->setFocusPolicy(Qt::StrongFocus);
    satir->addWidget(_acKapat, 1, Qt::AlignLeading);
    satir->addWidget(onlineSinavYazi(SayiExtension::toStringDil(int64_t(_sinif->ogrenciler.size())) + QLatin1Char(' ') +
                                         DilIngilizce::adetliItem(qint64(_sinif->ogrenciler.size()), dil.ogrenci()),
                                     baslik));
    sutun->addWidget(baslik);

    _icerik = new QWidget(this);
    auto* ic = new QVBoxLayout(_icerik);
    ic->setContentsMargins(32, 0, 8, 0);
    ic->setSpacing(0);
    for (const auto& o : _sinif->ogrenciler) {
        QCheckBox* kutu = onlineSinavKutu(SayiExtension::toStringDil(o->e) + QLatin1Char(' ') + o->d, _icerik);
        kutu->setObjectName(QStringLiteral("ogrenci_%1").arg(o->a));
        // Set before the signal is connected, so filling the rows from the stored selection does
        // not report each student to the controller as a new choice.
        kutu->setChecked(o->isSecildi);
        connect(kutu, &QCheckBox::toggled, this, [c, o](bool deger) { c->ogrenciSec(o, deger); });
        ic->addWidget(kutu);
        // The account line depends on m first and on l second. With m = 5 and l empty it reads as
        // verified in green, with m = 5 and an address it shows that address in green, and with m
        // = 0 it shows the "not found" text in red even if l holds an address.
        const bool hesapVar = o->m != 0;
        const QString eposta = o->l.value_or(QString());
        const QString hesap = hesapVar ? (eposta.isEmpty() ? dil.hesapDogrulandi() : eposta)
                                       : StringExtension::cumleninIlkHarfiniBuyut(dil.itemBulunmuyor(dil.hesap()));
        QLabel* y = onlineSinavYazi(hesap, _icerik);
        y->setContentsMargins(24, 0, 0, 4);
        y->setStyleSheet(hesapVar ? QStringLiteral("color: #43A047;") : QStringLiteral("color: #E53935;"));
        ic->addWidget(y);
        // The boxes are stored in the order of _sinif->ogrenciler, so index i means the same
        // student in both lists. The class tick below relies on that.
        _ogrenciKutulari.push_back(kutu);
    }
    sutun->addWidget(_icerik);
    // Rows start closed, which matches the unticked state of _acKapat; from then on its toggled
    // signal drives the visibility.
    _icerik->setVisible(false);
    connect(_acKapat, &QToolButton::toggled, this, [this](bool acik) { _icerik->setVisible(acik); });
    // sinifSec has to run first, because the loop then reads isSecildi back from the shared data.
    // The blocker keeps each setChecked from firing that box's own handler, which would send every
    // student through ogrenciSec again: a class of 30 would cause up to 30 extra calls.
    connect(_sinifKutusu, &QCheckBox::toggled, this, [this, c](bool deger) {
        c->sinifSec(_sinif, deger);
        for (size_t i = 0; i < _ogrenciKutulari.size(); ++i) {
            QSignalBlocker sus(_ogrenciKutulari[i]);
            _ogrenciKutulari[i]->setChecked(_sinif->ogrenciler[i]->isSecildi);
        }
    });
}

}  // namespace online_sinav

// Registers a factory, so a screen is built when the route asks for one and not here. The student
// picker is registered along with it because sending a notice for an exam pushes that route.
void OnlineSinavEkran::kaydet()
{
    Navigasyon::instance().kaydet(OnlineSinavController::rota, [] { return new OnlineSinavEkran; });
    OnlineOgrenciSecimEkran::kaydet();
}

OnlineSinavEkran::OnlineSinavEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // Ownership goes to controllerAta; _c and the local c are plain pointers. The lambdas below
    // capture c by value, since a reference to the local would dangle once the constructor
    // returns.
    _c = controllerAta(std::make_unique<OnlineSinavController>());
    auto* c = _c;
    const DilGenel& dil = DilGenel::inst();
    const Dil& udil = Dil::inst();
    auto kapat = [] {
        Navigasyon::instance().overlaylariKapat();
        Navigasyon::instance().pop();
    };

    auto* kapatDugme = kapatDugmesiOlustur(this, kapat);

    _baslik = new QLabel;
    _baslik->setTextFormat(Qt::PlainText);
    _baslik->setStyleSheet(QStringLiteral("color: white;"));
    auto* kaydetDugme = new QPushButton(dil.kaydet());
    kaydetDugme->setObjectName(QStringLiteral("kaydet"));
    Erisim::kaydetKisayolu(this, kaydetDugme);
    kaydetDugme->setFlat(true);
    kaydetDugme->setFocusPolicy(Qt::StrongFocus);
    kaydetDugme->setAccessibleName(dil.kaydet());
    kaydetDugme->setStyleSheet(QStringLiteral("color: white;"));
    // A QCoro task starts at once and runs on after its Task object is gone, so this handler
    // returns while the save may still be waiting for something. The other handlers that hold a
    // task in t work the same way.
    connect(kaydetDugme, &QPushButton::clicked, this, [c] {
        auto t = c->guncelle();
        Q_UNUSED(t);
    });
    auto* menuDugme = new QToolButton;
    menuDugme->setObjectName(QStringLiteral("menu"));
    menuDugme->setAutoRaise(true);
    menuDugme->setText(QStringLiteral("⋮"));
    menuDugme->setToolTip(dil.bildirimGonder());
    menuDugme->setAccessibleName(dil.bildirimGonder());
    menuDugme->setFocusPolicy(Qt::StrongFocus);
    menuDugme->setPopupMode(QToolButton::InstantPopup);
    menuDugme->setStyleSheet(QStringLiteral("color: white;"));
    // QToolButton::setMenu does not take ownership, so the button is made the menu's parent to
    // have it deleted in time.
    auto* menu = new QMenu(menuDugme);
    QAction* bildirim = menu->addAction(Ikonlar::mesaj(), dil.bildirimGonder());
    bildirim->setObjectName(QStringLiteral("bildirimGonder"));
    connect(bildirim, &QAction::triggered, this, [c] {
        auto t = c->bildirimGonder();
        Q_UNUSED(t);
    });
    menuDugme->setMenu(menu);
    AppBarOzel::Secenek secenek;
    secenek.leading = kapatDugme;
    secenek.actions = {kaydetDugme, menuDugme};

    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->addWidget(new AppBarOzel(_baslik, secenek, this));

    auto* kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    // Keeps the scroll area out of the Tab order, so the keyboard moves directly between the
    // fields inside it.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    auto* govde = new QWidget;
    auto* govdeSutun = new QVBoxLayout(govde);

    // The form.
    auto* form = new QWidget;
    auto* formSutun = new QVBoxLayout(form);
    formSutun->addWidget(onlineSinavYazi(udil.sinavDurumu(), form, true));
    _durum = new QComboBox(form);
    _durum->setObjectName(QStringLiteral("sinavDurumu"));
    _durum->setAccessibleName(udil.sinavDurumu());
    _durum->setFocusPolicy(Qt::StrongFocus);
    for (const AdDeger& a : DataSabitleri::sinavDurumTypeListe())
        _durum->addItem(a.ad, a.deger);
    formSutun->addWidget(_durum);
    // activated fires for a choice made by the user and not for setCurrentIndex, which ciz()
    // calls. The controller receives the state number stored as item data, not the row index i, so
    // the order of the list may change freely.
    connect(_durum, &QComboBox::activated, this, [this, c](int i) {
        if (QWidget* odak = focusWidget())
            odak->clearFocus();
        c->durumSec(_durum->itemData(i).toLongLong());
    });

    // Parent of every field that applies only to an online exam, so one setVisible call in ciz()
    // shows or hides the whole group.
    _onlineAlanlar = new QWidget(form);
    auto* online = new QVBoxLayout(_onlineAlanlar);
    online->setContentsMargins(0, 0, 0, 0);
    auto* ayrac = new QFrame(_onlineAlanlar);
    ayrac->setFrameShape(QFrame::HLine);
    online->addWidget(ayrac);
    _suresiz = onlineSinavKutu(udil.suresizSinav(), _onlineAlanlar);
    _suresiz->setObjectName(QStringLiteral("suresizSinav"));
    online->addWidget(_suresiz);
    online->addWidget(onlineSinavYazi(udil.suresizSinavAciklama(), _onlineAlanlar, true));
    // clicked and not toggled: ciz() calls setChecked on this box without a blocker, and toggled
    // would send that redraw back to the controller as a change.
    connect(_suresiz, &QCheckBox::clicked, this, [c](bool deger) { c->suresizDegistir(deger); });

    _tarihler = new QWidget(_onlineAlanlar);
    auto* tarihSatir = new QHBoxLayout(_tarihler);
    tarihSatir->setContentsMargins(0, 0, 0, 0);
    auto* basSutun = new QVBoxLayout;
    auto* bitSutun = new QVBoxLayout;
    tarihSatir->addLayout(basSutun, 1);
    tarihSatir->addLayout(bitSutun, 1);
    _baslangic = onlineSinavSecimAlani(dil.itemTarihi(dil.baslangic()), basSutun, _tarihler);
    _baslangic->setObjectName(QStringLiteral("baslangic"));
    _baslangicHata = onlineSinavHataYazisi(_tarihler);
    basSutun->addWidget(_baslangicHata);
    _bitis = onlineSinavSecimAlani(dil.itemTarihi(dil.bitis()), bitSutun, _tarihler);
    _bitis->setObjectName(QStringLiteral("bitis"));
    _bitisHata = onlineSinavHataYazisi(_tarihler);
    bitSutun->addWidget(_bitisHata);
    online->addWidget(_tarihler);
    connect(_baslangic, &QPushButton::clicked, this, [c] {
        auto t = c->baslangisTarihGuncelle();
        Q_UNUSED(t);
    });
    connect(_bitis, &QPushButton::clicked, this, [c] {
        auto t = c->bitisTarihGuncelle();
        Q_UNUSED(t);
    });

    auto* sureSatir = new QHBoxLayout;
    QToolButton* sureTemizle = onlineSinavIkonDugme(QStringLiteral("✕"), dil.temizle(), _onlineAlanlar);
    sureSatir->addWidget(sureTemizle);
    _sure = onlineSinavSecimAlani(udil.cevaplamaSuresi(), online, _onlineAlanlar, sureSatir);
    _sure->setObjectName(QStringLiteral("cevaplamaSuresi"));
    connect(_sure, &QPushButton::clicked, this, [c] {
        auto t = c->sinavSuresiGuncelle();
        Q_UNUSED(t);
    });
    connect(sureTemizle, &QToolButton::clicked, this, [c] { c->sureTemizle(); });

    // Builds one link row and hands back two widgets: the field as the result and its message
    // label through hata. The outer lambda may capture by reference because it runs only inside
    // this constructor; the handlers it connects outlive it and so copy c, isCozum and alan.
    auto linkAlani = [&](const QString& etiket, const QString& ad, bool isCozum, QLabel*& hata) {
        online->addWidget(onlineSinavYazi(etiket, _onlineAlanlar, true));
        auto* satir = new QHBoxLayout;
        auto* alan = new QLineEdit(_onlineAlanlar);
        alan->setObjectName(ad);
        alan->setAccessibleName(etiket);
        alan->setPlaceholderText(QStringLiteral("https://"));
        satir->addWidget(alan, 1);
        QToolButton* paylas = onlineSinavIkonDugme(QStringLiteral("⇪"), dil.kopyala(), _onlineAlanlar);
        QToolButton* temizle = onlineSinavIkonDugme(QStringLiteral("✕"), dil.temizle(), _onlineAlanlar);
        satir->addWidget(paylas);
        satir->addWidget(temizle);
        online->addLayout(satir);
        hata = onlineSinavHataYazisi(_onlineAlanlar);
        online->addWidget(hata);
        // textEdited is silent when the text is set from code, so the bindings that write the
        // controller's text into the field do not echo it back.
        connect(alan, &QLineEdit::textEdited, this, [c, isCozum](const QString& m) {
            if (isCozum)
                c->setCozumUrl(m);
            else
                c->setDosyaUrl(m);
        });
        connect(paylas, &QToolButton::clicked, this, [c, isCozum] {
            auto t = c->linkPaylas(isCozum);
            Q_UNUSED(t);
        });
        connect(temizle, &QToolButton::clicked, this, [c, isCozum, alan] {
            // clear() does not emit textEdited, so the controller has to be given the empty link
            // explicitly; otherwise the working copy would keep the old one.
            alan->clear();
            if (isCozum)
                c->setCozumUrl(QString());
            else
                c->setDosyaUrl(QString());
        });
        return alan;
    };
    _dosyaUrl = linkAlani(dil.dosyaUrl(), QStringLiteral("dosyaUrl"), false, _dosyaHata);
    _cozumUrl = linkAlani(udil.cozumUrl(), QStringLiteral("cozumUrl"), true, _cozumHata);

    _herkes = onlineSinavKutu(dil.herkesKatilabilir(), _onlineAlanlar);
    _herkes->setObjectName(QStringLiteral("herkesKatilabilir"));
    online->addWidget(_herkes);
    online->addWidget(onlineSinavYazi(dil.baglantiyaSahipOlanlarKatilabilir(), _onlineAlanlar, true));
    // The tick seen after the next ciz() comes from s.s in the working copy, so the box follows
    // what the controller stored and not merely the click.
    connect(_herkes, &QCheckBox::clicked, this, [c](bool deger) {
        auto t = c->herkesKatilabilirDegistir(deger);
        Q_UNUSED(t);
    });

    _paylasimPaneli = new QWidget(_onlineAlanlar);
    auto* paylasimSutun = new QVBoxLayout(_paylasimPaneli);
    paylasimSutun->setContentsMargins(0, 0, 0, 0);
    paylasimSutun->addWidget(onlineSinavYazi(udil.webdePaylasabilirsiniz(), _paylasimPaneli));
    auto* dugmeler = new QHBoxLayout;
    // Each call appends to dugmeler, so the order of the three calls is the order from left to
    // right. The accessible name leaves out the symbol, which a screen reader would otherwise try
    // to read aloud.
    auto paylasimDugmesi = [&](const QString& isaret, const QString& metin, const QString& ad) {
        auto* d = new QPushButton(isaret + QLatin1Char(' ') + metin, _paylasimPaneli);
        d->setObjectName(ad);
        d->setAccessibleName(metin);
        d->setFocusPolicy(Qt::StrongFocus);
        dugmeler->addWidget(d);
        return d;
    };
    connect(paylasimDugmesi(QStringLiteral("⇪"), dil.paylas(), QStringLiteral("paylas")), &QPushButton::clicked, this, [c] {
        auto t = c->paylas();
        Q_UNUSED(t);
    });
    connect(paylasimDugmesi(QStringLiteral("▦"), dil.qrKodOlustur(), QStringLiteral("qrKodOlustur")), &QPushButton::clicked,
            this, [c] {
                auto t = c->qrPaylas();
                Q_UNUSED(t);
            });
    connect(paylasimDugmesi(QStringLiteral("❐"), dil.kopyala(), QStringLiteral("kopyala")), &QPushButton::clicked, this, [c] {
        auto t = c->kopyala();
        Q_UNUSED(t);
    });
    paylasimSutun->addLayout(dugmeler);
    online->addWidget(_paylasimPaneli);
    formSutun->addWidget(_onlineAlanlar);
    govdeSutun->addWidget(new Cerceve(udil.onlineSinavBilgileri(), form, nullptr, false, govde));

    auto* siniflar = new QWidget;
    _sinifSatirlari = new QVBoxLayout(siniflar);
    _sinifSatirlari->setContentsMargins(0, 0, 0, 0);
    _sinifSatirlari->setSpacing(0);
    _ogrenciCercevesi = new Cerceve(udil.sinavaGirenOgrenciler(), siniflar, nullptr, false, govde);
    govdeSutun->addWidget(_ogrenciCercevesi);
    // Takes up the spare height, so the frames stay at the top when the content is shorter than
    // the window, for example while the online fields are hidden.
    govdeSutun->addStretch(1);
    // QScrollArea needs the layout to be in place before the widget is handed over, so this comes
    // after the body is built. The scroll area owns govde from here on.
    kaydirma->setWidget(govde);
    sutun->addWidget(kaydirma, 1);

    // Belongs to no layout and is created after the screen's other direct children, which places
    // it above them in the stacking order.
    auto* yukleniyor = new Loader(this);
    yukleniyor->bagla(c->mesgul, &c->mesgulMesaji, true, [yukleniyor] { yukleniyor->hide(); });

    // The bindings come last because ciz() touches nearly every widget made above; a callback that
    // ran earlier would meet pointers not yet set. All three lead to the same full redraw, so it
    // does not matter which of them fires first.
    c->kopyaDegisim.bagla(this, [this](int) { ciz(); });
    c->suresiz.bagla(this, [this](bool) { ciz(); });
    c->dogrulamaGoster.bagla(this, [this](bool) { ciz(); });
    c->baslangicMetni.bagla(_baslangic, [this](const QString& m) { _baslangic->setText(m); });
    c->bitisMetni.bagla(_bitis, [this](const QString& m) { _bitis->setText(m); });
    c->sureMetni.bagla(_sure, [this](const QString& m) { _sure->setText(m); });
    // While the user types, the controller's text can come back unchanged. Calling setText then
    // would throw the cursor to the end and reset isModified(), which ciz() needs to decide
    // whether to show the link's message, so equal text is left alone.
    c->dosyaUrlMetni.bagla(_dosyaUrl, [this](const QString& m) {
        if (_dosyaUrl->text() != m)
            _dosyaUrl->setText(m);
    });
    c->cozumUrlMetni.bagla(_cozumUrl, [this](const QString& m) {
        if (_cozumUrl->text() != m)
            _cozumUrl->setText(m);
    });
    connect(c, &OnlineSinavController::siniflarYenile, this, [this] { sinifSatirlariniKur(); });
}

// Redraws from the controller alone and keeps no state of its own, so it may run any number of
// times. The controller's kopya must be set before the first call, as it is dereferenced without a
// test.
void OnlineSinavEkran::ciz()
{
    const SinavEntity& s = *_c->kopya;
    _baslik->setText(s.c);
    {
        // Looks for the row whose item data equals s.m: with s.m = 2 it selects the row that
        // carries 2, wherever it stands. If no row matches, the selection stays as it was.
        QSignalBlocker sus(_durum);
        for (int i = 0; i < _durum->count(); ++i)
            if (_durum->itemData(i).toLongLong() == s.m)
                _durum->setCurrentIndex(i);
    }
    // State 1 is the only one that shows the online fields and the student list; in any other
    // state both are hidden, while their values stay in the working copy.
    const bool online = s.m == 1;
    _onlineAlanlar->setVisible(online);
    _ogrenciCercevesi->setVisible(online);
    _suresiz->setChecked(_c->suresiz());
    _tarihler->setVisible(online && !_c->suresiz());
    // A missing s.s counts as 0. So an empty value or 0 leaves the box unticked and the sharing
    // buttons hidden, and 1 ticks the box and shows them in state 1.
    _herkes->setChecked(s.s.value_or(0) == 1);
    _paylasimPaneli->setVisible(online && s.s.value_or(0) == 1);
    // Messages show once the field is edited, and all of them after a save in state 1.
    const bool goster = _c->dogrulamaGoster();
    onlineSinavHataGoster(_baslangicHata, goster ? _c->baslangicHatasi() : QString());
    onlineSinavHataGoster(_bitisHata, goster ? _c->bitisHatasi() : QString());
    // isModified() becomes true by typing and is reset by setText, so a faulty link loaded from
    // the record stays without a message until the user edits it or dogrulamaGoster is set. The
    // check itself reads s.p and s.t from the copy, not the text in the field.
    const bool dosyaDuzenlendi = goster || _dosyaUrl->isModified();
    const bool cozumDuzenlendi = goster || _cozumUrl->isModified();
    onlineSinavHataGoster(_dosyaHata, dosyaDuzenlendi ? OnlineSinavController::linkHatasi(s.p, DilGenel::inst().dosyaUrl()) : QString());
    onlineSinavHataGoster(_cozumHata, cozumDuzenlendi ? OnlineSinavController::linkHatasi(s.t, Dil::inst().cozumUrl()) : QString());
}

// Replaces all rows instead of updating them, so every row is closed again afterwards, including
// those the user had opened.
void OnlineSinavEkran::sinifSatirlariniKur()
{
    // sinifSatirlari() returns a list of its own, so taking rows out of the layout does not
    // disturb the loop. removeWidget leaves the widget visible in its old place, hence hide().
    // deleteLater keeps it alive until the event loop runs, so a refresh raised from one of its
    // own handlers does not destroy it midway.
    for (online_sinav::SinifSecimWidget* eski : sinifSatirlari()) {
        _sinifSatirlari->removeWidget(eski);
        eski->hide();
        eski->deleteLater();
    }
    for (const online_sinav::SinifDataPtr& s : _c->siniflar)
        _sinifSatirlari->addWidget(new online_sinav::SinifSecimWidget(s, _c, _sinifSatirlari->parentWidget()));
}

// The layout is the only record of the rows, so the result follows the display order and cannot
// drift from what is shown. Layout items that hold no such widget are skipped by the cast.
std::vector<online_sinav::SinifSecimWidget*> OnlineSinavEkran::sinifSatirlari() const
{
    std::vector<online_sinav::SinifSecimWidget*> l;
    for (int i = 0; i < _sinifSatirlari->count(); ++i)
        if (auto* w = qobject_cast<online_sinav::SinifSecimWidget*>(_sinifSatirlari->itemAt(i)->widget()))
            l.push_back(w);
    return l;
}
