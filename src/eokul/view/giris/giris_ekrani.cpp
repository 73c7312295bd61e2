/*
 * Lays out the user-name sign-in form and ties it to its controller in both directions. Typed text
 * goes to the controller's setters, and the buttons start its coroutines; captcha, error text and
 * progress come back through three bindings. The fields are filled once from the form and never
 * written again, so a changed form cannot disturb the cursor while the user types.
 */
#include "eokul/view/giris/giris_ekrani.h"

#include "arayuz/ayar/button_style.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "eokul/view/eokul_ekran_parcalari.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace eokul {

namespace {

QLineEdit* girisEkraniAlan(const QString& etiket, const QString& deger, QWidget* ebeveyn)
{
    auto* alan = new QLineEdit(deger, ebeveyn);
    // The label serves three times: the placeholder vanishes once text is entered, while the
    // tooltip and the accessible name go on naming the field.
    alan->setPlaceholderText(etiket);
    alan->setAccessibleName(etiket);
    alan->setToolTip(etiket);
    alan->setFocusPolicy(Qt::StrongFocus);
    alan->setMinimumHeight(40);
    return alan;
}

} // namespace

void GirisEkrani::kaydet()
{
    // The factory makes a new screen for each call, and with it a new controller and an empty
    // form.
    Navigasyon::instance().kaydet(QLatin1String(rota), [] { return new GirisEkrani; });
}

GirisEkrani::GirisEkrani(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // The base takes ownership of the controller; `_c` is a plain pointer for use while the screen
    // lives.
    _c = controllerAta(std::make_unique<GirisController>());
    auto* c = _c;

    auto* sutun = eokulBarliSutun(this, eokulBarBasligi(QStringLiteral("E Okul Giriş Ekranı")));

    auto* kart = new QWidget;
    auto* kartSutun = new QVBoxLayout(kart);
    kartSutun->setSpacing(12);

    auto* resimKutusu = new QFrame(kart);
    resimKutusu->setObjectName(QStringLiteral("captchaKutusu"));
    // The rule is bound to the object name because a label is a QFrame too: an unbound border
    // would also be drawn around the widgets inside the box.
    resimKutusu->setStyleSheet(QStringLiteral("#captchaKutusu { border: 1px solid grey; }"));
    resimKutusu->setMinimumHeight(60);
    auto* resimSatir = new QHBoxLayout(resimKutusu);
    _resim = new QLabel(resimKutusu);
    _resim->setObjectName(QStringLiteral("captcha"));
    _resim->setAccessibleName(QStringLiteral("Güvenlik Kodu"));
    _yenile = new QToolButton(resimKutusu);
    _yenile->setObjectName(QStringLiteral("yenile"));
    _yenile->setIcon(Ikonlar::esitleme());
    _yenile->setIconSize({24, 24});
    _yenile->setAutoRaise(true);
    _yenile->setFocusPolicy(Qt::StrongFocus);
    _yenile->setToolTip(QStringLiteral("Yenile"));
    _yenile->setAccessibleName(QStringLiteral("Yenile"));
    // The same call that loads the first captcha, so a reload goes through the same busy and error
    // states.
    connect(_yenile, &QToolButton::clicked, this, [this, c] { QCoro::connect(c->girisGuvenlikResminiAl(), this, [] {}); });
    resimSatir->addStretch(1);
    resimSatir->addWidget(_resim);
    resimSatir->addWidget(_yenile);
    resimSatir->addStretch(1);
    kartSutun->addWidget(resimKutusu);

    const GirisData& form = c->girisData();
    _guvenlikKodu = girisEkraniAlan(QStringLiteral("Güvenlik Kodu"), form.guvenlikKodu, kart);
    _guvenlikKodu->setObjectName(QStringLiteral("guvenlikKodu"));
    _kullaniciAd = girisEkraniAlan(QStringLiteral("Kullanıcı Adı"), form.kullaniciAd, kart);
    _kullaniciAd->setObjectName(QStringLiteral("kullaniciAd"));
    _sifre = girisEkraniAlan(QStringLiteral("Şifre"), form.sifre, kart);
    _sifre->setObjectName(QStringLiteral("sifre"));
    _sifre->setEchoMode(QLineEdit::Password);
    // Connected after the fields got their starting text, so only later edits reach the setters.
    connect(_guvenlikKodu, &QLineEdit::textChanged, c, &GirisController::setGuvenlikKodu);
    connect(_kullaniciAd, &QLineEdit::textChanged, c, &GirisController::setKullaniciAd);
    connect(_sifre, &QLineEdit::textChanged, c, &GirisController::setSifre);
    kartSutun->addWidget(_guvenlikKodu);
    kartSutun->addWidget(_kullaniciAd);
    kartSutun->addWidget(_sifre);

    _hata = new QLabel(kart);
    _hata->setObjectName(QStringLiteral("hata"));
    // Plain text, because girisYap can put an exception's message here and markup in it must not
    // be interpreted.
    _hata->setTextFormat(Qt::PlainText);
    _hata->setWordWrap(true);
    _hata->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-size: 18px;"));
    kartSutun->addWidget(_hata);

    _giris = new QPushButton(QStringLiteral("GİRİŞ YAP"), kart);
    _giris->setObjectName(QStringLiteral("girisYap"));
    _giris->setFocusPolicy(Qt::StrongFocus);
    _giris->setAccessibleName(QStringLiteral("GİRİŞ YAP"));
    _giris->setStyleSheet(getButtonStyle(ButtonStyleType::olumluDolu).styleSheet());
    // Outside a dialog this is off by default; with it, Enter presses the button while it has the
    // focus.
    _giris->setAutoDefault(true);
    connect(_giris, &QPushButton::clicked, this, [this, c] { QCoro::connect(c->girisYap(), this, [] {}); });
    kartSutun->addWidget(_giris);
    // Enter in the last field signs in.
    connect(_sifre, &QLineEdit::returnPressed, _giris, &QPushButton::click);
    // Takes up the spare height, so the controls stay together at the top of the card.
    kartSutun->addStretch(1);

    auto* kaydirma = new QScrollArea(this);
    // The body follows the width of the area, so the card fills it and scrolling is needed only
    // when the height runs short.
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    // The controls are the stops; the area only scrolls to the focused one.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    auto* govde = new QWidget;
    auto* govdeSutun = new QVBoxLayout(govde);
    govdeSutun->addWidget(new Cerceve(QString(), kart, nullptr, false, govde));
    govdeSutun->addStretch(1);
    kaydirma->setWidget(govde);
    sutun->addWidget(kaydirma, 1);

    c->girisData.bagla(this, [this](const GirisData& d) {
        QPixmap resim;
        // The image is decoded only if there is one. A reload that fails leaves guvenlikResmi
        // alone in the controller, so the former picture and the reload button remain.
        if (d.guvenlikResmi && resim.loadFromData(*d.guvenlikResmi)) {
            // Enlarged for reading: a 100 by 40 picture is shown at 160 by 64.
            _resim->setPixmap(resim.scaled(resim.size() * 1.6, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            _yenile->setVisible(true);
        } else {
            _resim->clear();
            _yenile->setVisible(false);
        }
    });
    c->hataMesaji.bagla(this, [this](const QString& m) { _hata->setText(m); });
    // The loading sign needs a bool, so the state is reduced to one: basladi is busy, while bitti
    // and hata are both idle. A failure therefore also removes the sign.
    c->durum.bagla(this, [this](DurumType d) { _mesgul.set(d == DurumType::basladi); });
    // Created after the scroll area, so as the younger child it is stacked above it.
    auto* yukleniyor = new Loader(this);
    yukleniyor->bagla(_mesgul);
}

} // namespace eokul
