/*
 * Builds the screen of an import run and ties it to its controller. The constructor first gives
 * the controller a callback that closes the screen with the result, then binds the controller's
 * observable values to the title, buttons, error label and busy overlay. Clicks start coroutines
 * on the controller, and what they change comes back through those bindings, not through return
 * values. The static row function turns a student or course item into the text and picture of a
 * list row.
 */
#include "eokul/view/otomatik/bilgi_alici_ekran.h"

#include "arayuz/ayar/button_style.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "eokul/view/eokul_ekran_parcalari.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace eokul {

namespace {

QPushButton* bilgiAliciDugme(const QString& metin, const QString& ad, ButtonStyleType tur, QWidget* ebeveyn)
{
    auto* d = new QPushButton(metin, ebeveyn);
    d->setObjectName(ad);
    d->setFocusPolicy(Qt::StrongFocus);
    d->setAccessibleName(metin);
    // Of two equally specific rules in a Qt style sheet the later one wins, so the weight and size
    // are appended after the shared style.
    d->setStyleSheet(getButtonStyle(tur).styleSheet() + QStringLiteral(" QPushButton { font-weight: bold; font-size: 14pt; }"));
    return d;
}

} // namespace

void BilgiAliciEkran::kaydet()
{
    Navigasyon::instance().kaydet(QLatin1String(rota), [] { return new BilgiAliciEkran; });
}

// A null item, or one with neither student nor course, gives a blank row. If an item held both,
// the student would win.
SatirGorunum BilgiAliciEkran::satir(const ListeOgesi& oge)
{
    SatirGorunum g;
    // The cast is unchecked, so the list may hold nothing but BilgiAliciOge items.
    const auto* o = static_cast<const BilgiAliciOge*>(oge.get());
    if (!o)
        return g;
    if (o->ogrenci) {
        const OgrenciData& ogr = *o->ogrenci;
        g.baslik = ogr.adSoyad();
        // Number 125 in class 10A reads "125    10A". Without a number the four spaces stay and
        // the class text keeps its indent.
        g.altBaslik = (ogr.numara ? QString::number(*ogr.numara) : QString()) + QStringLiteral("    ") + ogr.sinifSube();
        // The round picture is a widget that is not shown: it is sized by hand because no layout
        // does so, then grabbed into a pixmap for the icon.
        DaireselResim resim(ogr.resim.value_or(QByteArray()), 55, 21);
        resim.resize(resim.sizeHint());
        g.ikon = QIcon(resim.grab());
    } else if (o->ders) {
        g.baslik = o->ders->ad;
        g.altBaslik = o->ders->sinifSube() + QStringLiteral("    Öğrenci Sayısı : ") +
                      QString::number(qsizetype(o->ders->ogrenciler.size()));
    }
    return g;
}

BilgiAliciEkran::BilgiAliciEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<BilgiAliciController>());
    auto* c = _c;
    // The run's end closes this screen only while it is the one shown.
    QPointer<BilgiAliciEkran> ben(this);
    // The run can outlast the screen, so the callback holds a QPointer, which turns null when the
    // screen is destroyed, and tests it before touching the controller.
    c->kapatici = [ben] {
        Navigasyon& nav = Navigasyon::instance();
        if (!ben || nav.mevcut() != ben.data())
            return;
        nav.overlaylariKapat();
        // The result travels in a std::any, so the opener has to cast it to the exact type of
        // sonucData.
        nav.pop(std::any(ben->_c->sonucData));
    };
    setAutoFillBackground(true);
    QPalette renk = palette();
    renk.setColor(QPalette::Window, QColor(0xEE, 0xEE, 0xEE));
    setPalette(renk);

    auto* baslik = eokulBarBasligi();
    c->ilerleme.bagla(baslik, [baslik](const QString& i) { baslik->setText(QStringLiteral("E-Okul ") + i); });
    auto* menuDugme = new QToolButton;
    menuDugme->setObjectName(QStringLiteral("menu"));
    menuDugme->setText(QStringLiteral("⋮"));
    menuDugme->setAutoRaise(true);
    menuDugme->setPopupMode(QToolButton::InstantPopup);
    menuDugme->setFocusPolicy(Qt::StrongFocus);
    menuDugme->setToolTip(QStringLiteral("E-Okul Oturumunu Kapat"));
    menuDugme->setAccessibleName(QStringLiteral("E-Okul Oturumunu Kapat"));
    menuDugme->setStyleSheet(QStringLiteral("color: white; font-size: 20px;"));
    auto* menu = new QMenu(menuDugme);
    QAction* cikis = menu->addAction(Ikonlar::sembol(QStringLiteral("⎋")), QStringLiteral("E-Okul Oturumunu Kapat"));
    cikis->setData(1);
    // The screen is the context of the coroutine's continuation, which is dropped if the screen is
    // destroyed first. Unlike the button below, this entry is not hidden by the state.
    connect(cikis, &QAction::triggered, this, [this, c] { QCoro::connect(c->oturumuKapat(), this, [] {}); });
    menuDugme->setMenu(menu);
    AppBarOzel::Secenek secenek;
    secenek.actions = {menuDugme};

    auto* sutun = eokulBarliSutun(this, baslik, secenek);

    auto* dugmeler = new QWidget(this);
    auto* dugmeSutun = new QVBoxLayout(dugmeler);
    _giris = bilgiAliciDugme(QStringLiteral("GİRİŞ EKRANI"), QStringLiteral("girisEkrani"), ButtonStyleType::olumluBos, dugmeler);
    _cikis = bilgiAliciDugme(QStringLiteral("E-OKUL OTURUMUNU KAPAT"), QStringLiteral("oturumuKapat"), ButtonStyleType::uyariBos,
                             dugmeler);
    _al = bilgiAliciDugme(QStringLiteral("ÖĞRENCİLERİ AL"), QStringLiteral("ogrencileriAl"), ButtonStyleType::olumluDolu, dugmeler);
    connect(_giris, &QPushButton::clicked, this, [this, c] { QCoro::connect(c->girisKontrol(), this, [](bool) {}); });
    connect(_cikis, &QPushButton::clicked, this, [this, c] { QCoro::connect(c->oturumuKapat(), this, [] {}); });
    connect(_al, &QPushButton::clicked, this, [this, c] { QCoro::connect(c->baslat(), this, [] {}); });
    dugmeSutun->addWidget(_giris);
    dugmeSutun->addWidget(_cikis);
    dugmeSutun->addWidget(_al);
    _hata = new QLabel(dugmeler);
    _hata->setObjectName(QStringLiteral("hata"));
    _hata->setTextFormat(Qt::PlainText);
    _hata->setWordWrap(true);
    _hata->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    dugmeSutun->addWidget(_hata);
    sutun->addWidget(dugmeler);
    c->durum.bagla(this, [this](DurumType d) {
        // Login shows alone before a session exists, and the other two show together before a run
        // starts. In other states the three are hidden.
        _giris->setVisible(d == DurumType::girisYapilmadi);
        _cikis->setVisible(d == DurumType::baslamadi);
        _al->setVisible(d == DurumType::baslamadi);
        // The screen opens on what its state offers, not on the list that fills only during a
        // run; keys the user has moved elsewhere stay there.
        QPushButton* eylem = _giris->isVisibleTo(this) ? _giris : _al->isVisibleTo(this) ? _al : nullptr;
        // The button was picked with isVisibleTo, which also works while the screen itself is
        // still hidden; isVisible would be false for both buttons then.
        if (eylem)
            EkranBase::ilkKontrolAta(this, eylem);
        QWidget* f = QApplication::focusWidget();
        // The list is created further down, so its pointer is tested in case the state is reported
        // earlier.
        const bool liste = _liste && f == static_cast<QWidget*>(_liste->gorunum());
        // Focus is left alone in another window or on a control of this screen other than the
        // list. It moves on when nothing has it, the list has it, or it sits elsewhere in this
        // window.
        if (!isVisible() || (f && (f->window() != window() || (isAncestorOf(f) && !liste))))
            return;
        if (eylem)
            eylem->setFocus(Qt::OtherFocusReason);
        else
            ilkKontroleOdaklan();
    });
    c->hataMesaji.bagla(this, [this](const QString& m) {
        _hata->setText(m);
        _hata->setVisible(!m.isEmpty());
    });

    AnimasyonluListe::Secenek listeSecenek;
    listeSecenek.bosGorunum = new QWidget;
    _liste = new AnimasyonluListe(&BilgiAliciEkran::satir, c->listeKey, listeSecenek, this);
    _liste->setObjectName(QStringLiteral("ilerlemeListesi"));
    _liste->gorunum()->setAccessibleName(DilGenel::inst().ogrenciler());
    sutun->addWidget(_liste, 1);

    auto* yukleniyor = new Loader(this);
    // The options are rebuilt whole from the controller's current values, so the two bindings
    // below can share this and ignore their arguments, whichever value changes first.
    auto yenile = [yukleniyor, c] {
        Loader::Secenek s;
        s.gorunur = c->isYukleniyor();
        s.mesaj = c->ilerleme();
        s.iptalGoster = true;
        s.iptalYazi = QStringLiteral("Bitir");
        s.iptalEylem = [c] { c->iptalEt(); };
        yukleniyor->ayarla(std::move(s));
    };
    c->isYukleniyor.bagla(yukleniyor, [yenile](bool) { yenile(); });
    c->ilerleme.bagla(yukleniyor, [yenile](const QString&) { yenile(); });
}

} // namespace eokul
