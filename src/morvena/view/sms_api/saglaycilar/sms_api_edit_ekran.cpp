/*
 * Builds the provider account form and ties it to its controller in both directions. User edits go
 * from a box to setAlan(), and the controller's observable values come back through bindings that
 * update the boxes and the title. Error messages are redrawn by mesajlariYaz() after an edit,
 * after a change of hatalariGoster and when the form is emptied. The two concrete screens differ
 * only in the controller they pass in.
 */
#include "morvena/view/sms_api/saglaycilar/sms_api_edit_ekran.h"

#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/liste_ekran_parcalari.h"
#include "arayuz/widget/erisim.h"
#include "smsgonderici/sms_metinleri.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using Alan = SmsApiEditController::Alan;

SmsApiEditEkran::SmsApiEditEkran(std::unique_ptr<SmsApiEditController> controller, QWidget* ebeveyn)
    : EkranBase(ebeveyn)
{
    // Ownership moves into controllerAta() and _c keeps the plain pointer. This comes first
    // because the widgets below read from it and connect to it.
    _c = controllerAta(std::move(controller));
    const DilGenel& dil = DilGenel::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    _kapat = liste_ekrani::barDugmesi(Ikonlar::kapat(), dil.kapat(), this);
    _kapat->setObjectName(QStringLiteral("kapat"));
    connect(_kapat, &QToolButton::clicked, this, [this] { _c->onKapat(); });
    _kaydet = new QPushButton(dil.kaydet(), this);
    _kaydet->setObjectName(QStringLiteral("kaydet"));
    Erisim::kaydetKisayolu(this, _kaydet);
    _kaydet->setFlat(true);
    _kaydet->setAccessibleName(dil.kaydet());
    _kaydet->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    connect(_kaydet, &QPushButton::clicked, this, [this] { _c->onKaydet(); });
    auto* baslik = new QLabel(this);
    baslik->setObjectName(QStringLiteral("ekranBasligi"));
    baslik->setStyleSheet(QStringLiteral("color: white; font-size: 18px;"));
    _c->baslik.bagla(baslik, [baslik](const QString& b) { baslik->setText(b); });
    AppBarOzel::Secenek bar;
    bar.leading = _kapat;
    bar.actions = {_kaydet};
    sutun->addWidget(new AppBarOzel(baslik, bar, this));

    auto* form = new QWidget;
    auto* fs = new QVBoxLayout(form);
    // Adds one field: label, box and hidden message. The lambda captures by reference and is
    // called only within this constructor; the handlers it connects outlive that, so they copy a
    // and kutu.
    const auto alanEkle = [&](Alan a) {
        const QString etiket = SmsApiEditController::alanEtiketi(a);
        auto* e = new QLabel(etiket, form);
        auto* kutu = new QLineEdit(form);
        kutu->setObjectName(QStringLiteral("alan%1").arg(int(a)));
        kutu->setAccessibleName(etiket);
        kutu->setPlaceholderText(etiket);
        e->setBuddy(kutu);
        if (a == Alan::kullaniciSifre)
            kutu->setEchoMode(QLineEdit::Password);
        auto* mesaj = new QLabel(form);
        mesaj->setStyleSheet(QStringLiteral("color: #D32F2F;"));
        mesaj->setVisible(false);
        _alanlar[a] = kutu;
        _mesajlar[a] = mesaj;
        fs->addWidget(e);
        fs->addWidget(kutu);
        fs->addWidget(mesaj);
        _c->alanlar[a].bagla(kutu, [kutu](const QString& m) {
            // Typing comes back here through setAlan() with the text the box already holds.
            // Setting it again would move the cursor to the end, so a letter inserted mid-word
            // would throw the user out of place.
            if (kutu->text() != m)
                kutu->setText(m);
        });
        // textEdited fires for user input but not for setText(), so loading an account or emptying
        // the form does not mark a field as touched.
        connect(kutu, &QLineEdit::textEdited, this, [this, a](const QString& m) {
            _dokunuldu[a] = true;
            // The value must reach the controller before the messages are redrawn, because
            // alanHatasi() judges the controller's copy and not the box.
            _c->setAlan(a, m);
            mesajlariYaz();
        });
        connect(kutu, &QLineEdit::returnPressed, this, [this] { _c->onKaydet(); });
    };
    // An account of a provider this installation has no endpoint for can be kept, not used.
    if (!_c->isGonderebilir()) {
        auto* yok = new QLabel(smsgonderici::metin::kurulumdaYok, form);
        yok->setObjectName(QStringLiteral("kurulumdaYok"));
        yok->setWordWrap(true);
        yok->setStyleSheet(QStringLiteral("color: #D32F2F;"));
        fs->addWidget(yok);
    }
    alanEkle(Alan::aciklama);
    // Without a web site the button stays visible but disabled, and its text says why.
    const QString webYazi = _c->isWebSayfasiVar() ? _c->bilgi.webSayfasiButonu
                                                  : _c->bilgi.webSayfasiButonu + QStringLiteral(" (") +
                                                        dil.buKurulumdaKullanilamiyor() + u')';
    _web = new QPushButton(webYazi, form);
    _web->setObjectName(QStringLiteral("webSayfasi"));
    _web->setAccessibleName(webYazi);
    _web->setEnabled(_c->isWebSayfasiVar());
    connect(_web, &QPushButton::clicked, this, [this] {
        auto t = _c->webSayfasiniAc();
        Q_UNUSED(t);
    });
    fs->addWidget(_web);
    for (Alan a : {Alan::gondericiAd, Alan::kullaniciAd, Alan::kullaniciSifre, Alan::kullaniciNo})
        alanEkle(a);

    // Bound after all five fields exist, since mesajlariYaz() goes through every entry of
    // _mesajlar and those pointers are null until alanEkle() fills them.
    _c->hatalariGoster.bagla(this, [this](bool) { mesajlariYaz(); });
    _c->formNesli.bagla(this, [this](int) {
        // The marks are cleared before the redraw; otherwise the emptied fields would at once show
        // the empty-field message.
        _dokunuldu = {};
        mesajlariYaz();
    });

    auto* govde = new QWidget;
    auto* gs = new QVBoxLayout(govde);
    gs->addWidget(new Cerceve(dil.itemBilgileri(_c->bilgi.item), form, nullptr, false, govde));
    // The stretch takes up spare height, keeping the form at the top of a tall window.
    gs->addStretch(1);
    auto* kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    // No stop of its own for Tab: it scrolls to the control that has the focus.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    kaydirma->setWidget(govde);
    sutun->addWidget(kaydirma, 1);

    NavigasyonGeri::kisayollariKur(this, [this] { _c->onKapat(); });
    // Focus given to the screen lands in the description box, which must therefore already exist.
    setFocusProxy(_alanlar[Alan::aciklama]);
}

void SmsApiEditEkran::mesajlariYaz()
{
    for (int i = 0; i < SmsApiEditController::alanSayisi; ++i) {
        // A field shows its error once it was edited or a save was refused. After typing only in
        // the description, index 0 may show a message while 1 to 4 stay hidden; a refused save
        // sets hatalariGoster and reveals the rest.
        const QString m = (_dokunuldu[i] || _c->hatalariGoster()) ? _c->alanHatasi(Alan(i)) : QString();
        _mesajlar[i]->setText(m);
        _mesajlar[i]->setVisible(!m.isEmpty());
    }
}

GuvenSmsEditEkran::GuvenSmsEditEkran(QWidget* ebeveyn)
    : SmsApiEditEkran(std::make_unique<GuvenSmsEditController>(), ebeveyn)
{
}

VatanSmsEditEkran::VatanSmsEditEkran(QWidget* ebeveyn)
    : SmsApiEditEkran(std::make_unique<VatanSmsEditController>(), ebeveyn)
{
}
