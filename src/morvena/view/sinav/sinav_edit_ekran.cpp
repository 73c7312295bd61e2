/*
 * Builds the exam editor's form and keeps it in step with its controller. Input goes one way: a
 * widget signal, or an event caught by eventFilter, marks the row as touched if it can have a
 * message and calls the controller. Changes come back when the controller raises an observable and
 * ciz copies its fields into the widgets. The touch marks in _dokunuldu let mesajlariYaz show an
 * error only after the user has used that row or a save was refused. The rows must be built before
 * the observables are bound, since ciz reads the row maps.
 */
#include "morvena/view/sinav/sinav_edit_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/erisim.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "morvena/core/data_sabitleri.h"
#include "morvena/core/dil.h"
#include "morvena/view/okul/ekran_parcalari.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QString sedeBuyut(const QString& m) { return StringExtension::kelimelerinIlkHarfiniBuyut(m); }
}

SinavEditEkran::SinavEditEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<SinavEditController>());
    const DilGenel& dil = DilGenel::inst();
    const Dil& uyg = Dil::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    auto* kapat = ekran_parcalari::ikonDugme(QStringLiteral("✕"), dil.kapat(), [this] { _c->onKapat(); }, this);
    kapat->setObjectName(QStringLiteral("kapat"));
    auto* kaydet = ekran_parcalari::metinDugme(dil.kaydet(), [this] {
        // QCoro tasks start running at the call and go on after the handle is dropped, so the save
        // is not cancelled when t leaves the lambda. The handlers below that drop t rely on this
        // too.
        auto t = _c->kaydet();
        Q_UNUSED(t);
    }, this);
    kaydet->setObjectName(QStringLiteral("kaydet"));
    Erisim::kaydetKisayolu(this, kaydet);
    _baslik = new QLabel(this);
    _baslik->setObjectName(QStringLiteral("baslik"));
    AppBarOzel::Secenek s;
    s.leading = kapat;
    s.actions = {kaydet};
    sutun->addWidget(new AppBarOzel(_baslik, s, this));

    auto* form = new QWidget;
    auto* fs = new QVBoxLayout(form);
    // Builds one labelled row and enters it in the three maps under tur. Each Satir value has to
    // pass through here once: ciz and mesajlariYaz use operator[], which would give a null widget
    // for a row that was never added.
    const auto satirEkle = [&](Satir tur, const QString& etiketMetni, QWidget* kontrol, QToolButton* ekle) {
        auto* satir = new QWidget(form);
        auto* ss = new QVBoxLayout(satir);
        ss->setContentsMargins(0, 0, 0, 0);
        auto* etiket = new QLabel(etiketMetni, satir);
        etiket->setBuddy(kontrol);
        kontrol->setAccessibleName(etiketMetni);
        // StrongFocus takes Tab and clicks but not the wheel, so scrolling the form over a combo
        // box does not move the focus to it.
        kontrol->setFocusPolicy(Qt::StrongFocus);
        ss->addWidget(etiket);
        auto* yatay = new QHBoxLayout;
        yatay->addWidget(kontrol, 1);
        if (ekle)
            yatay->addWidget(ekle);
        ss->addLayout(yatay);
        auto* mesaj = new QLabel(satir);
        mesaj->setStyleSheet(QStringLiteral("color: #d32f2f;"));
        ss->addWidget(mesaj);
        fs->addWidget(satir);
        _satirlar[tur] = satir;
        _mesajlar[tur] = mesaj;
        _dokunuldu[tur] = false;
    };
    const auto dokun = [this](Satir s) {
        _dokunuldu[s] = true;
    };

    _ad = new QLineEdit(form);
    _ad->setObjectName(QStringLiteral("ad"));
    satirEkle(ad, sedeBuyut(dil.itemAd(_c->itemAd)), _ad, nullptr);
    // textEdited fires for typing but not for setText, so ciz can write the field without calling
    // the controller again. The touch mark is set first, so that a redraw raised by the controller
    // already shows the message.
    connect(_ad, &QLineEdit::textEdited, this, [this, dokun](const QString& m) {
        dokun(ad);
        _c->onAdDegisti(m);
    });

    _okul = new QComboBox(form);
    _okul->setObjectName(QStringLiteral("okul"));
    _okulEkle = ekran_parcalari::ikonDugme(QStringLiteral("+"), sedeBuyut(dil.itemEkle(dil.okul())), [this] {
        auto t = _c->onOkulEkle();
        Q_UNUSED(t);
    }, form);
    _okulEkle->setObjectName(QStringLiteral("okulEkle"));
    satirEkle(okul, dil.okul(), _okul, _okulEkle);
    connect(_okul, &QComboBox::activated, this, [this, dokun](int i) {
        dokun(okul);
        _c->onOkulSecildi(_okul->itemData(i).toLongLong());
    });

    _form = new QLineEdit(form);
    _form->setObjectName(QStringLiteral("form"));
    _form->setReadOnly(true);
    _form->installEventFilter(this);
    // The enum value needs its class name here because the local widget named form hides it.
    satirEkle(SinavEditEkran::form, uyg.optikForm(), _form, nullptr);

    _soru = new QLineEdit(form);
    _soru->setObjectName(QStringLiteral("soru"));
    _soru->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), _soru));
    _soru->setInputMethodHints(Qt::ImhDigitsOnly);
    satirEkle(soru, sedeBuyut(dil.itemSayisi(uyg.soru())), _soru, nullptr);
    connect(_soru, &QLineEdit::textEdited, this, [this, dokun](const QString& m) {
        dokun(soru);
        _c->onSoruSayisiDegisti(m);
    });

    _duzeltme = new QComboBox(form);
    _duzeltme->setObjectName(QStringLiteral("duzeltme"));
    for (const AdDeger& d : DataSabitleri::duzeltmeTypeListe())
        _duzeltme->addItem(d.ad, QVariant::fromValue(d.deger.toLongLong()));
    satirEkle(duzeltme, uyg.yanlisCevaplaraNeYapilsin(), _duzeltme, nullptr);
    connect(_duzeltme, &QComboBox::activated, this, [this, dokun](int i) {
        dokun(duzeltme);
        _c->onDuzeltmeSecildi(_duzeltme->itemData(i).toLongLong());
    });

    _grup = new QComboBox(form);
    _grup->setObjectName(QStringLiteral("grup"));
    _grupEkle = ekran_parcalari::ikonDugme(QStringLiteral("+"), sedeBuyut(dil.itemEkle(uyg.sinavGrup())), [this] {
        auto t = _c->onSinavGrupEkle();
        Q_UNUSED(t);
    }, form);
    _grupEkle->setObjectName(QStringLiteral("grupEkle"));
    satirEkle(grup, uyg.sinavGrup(), _grup, _grupEkle);
    // No touch mark here: mesajlariYaz has no message for the group row.
    connect(_grup, &QComboBox::activated, this, [this](int i) { _c->onGrupSecildi(_grup->itemData(i).toLongLong()); });

    _tarih = new QLineEdit(form);
    _tarih->setObjectName(QStringLiteral("tarih"));
    _tarih->setReadOnly(true);
    _tarih->installEventFilter(this);
    satirEkle(tarih, dil.tarih(), _tarih, nullptr);

    auto* kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFocusPolicy(Qt::NoFocus);
    auto* govde = new QWidget;
    auto* gs = new QVBoxLayout(govde);
    gs->addWidget(new Cerceve(sedeBuyut(dil.itemBilgileri(_c->itemAd)), form, nullptr, false, govde));
    gs->addStretch(1);
    kaydirma->setWidget(govde);
    sutun->addWidget(kaydirma, 1);

    _c->ogretici.baglam = this;
    _c->ogretici.okulEkle = _okulEkle;
    _c->ogretici.duzeltme = _duzeltme;
    _c->ogretici.grupEkle = _grupEkle;

    _c->degisim.bagla(this, [this](int) { ciz(); });
    _c->isGuncelleme.bagla(this, [this](bool) { ciz(); });
    _c->isAcikUclu.bagla(this, [this](bool) { ciz(); });
    // Zero is the counter's starting value and stands for no refused save. Any other value marks
    // each row as touched, so that rows the user never visited show their messages too.
    _c->dogrulamaGoster.bagla(this, [this](int n) {
        if (n == 0)
            return;
        for (auto& [s, d] : _dokunuldu)
            d = true;
        mesajlariYaz();
    });
    _c->formSifirlama.bagla(this, [this](int) {
        for (auto& [s, d] : _dokunuldu)
            d = false;
        mesajlariYaz();
    });
    connect(_ad, &QLineEdit::returnPressed, kaydet, &QToolButton::click);
    connect(_soru, &QLineEdit::returnPressed, kaydet, &QToolButton::click);
    NavigasyonGeri::kisayollariKur(this, [this] { _c->onKapat(); });
    ilkKontrolAta(this, _ad);
}

// Makes the read-only form and date fields act like buttons: a mouse release, Enter or Space hands
// over to the controller. Returning true keeps that event from the line edit; other events go on
// to the base class.
bool SinavEditEkran::eventFilter(QObject* nesne, QEvent* olay)
{
    const bool tik = olay->type() == QEvent::MouseButtonRelease;
    bool tus = false;
    if (olay->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(olay)->key();
        tus = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space;
    }
    if ((tik || tus) && nesne == _form) {
        _dokunuldu[form] = true;
        auto t = _c->onOptikFormSec();
        Q_UNUSED(t);
        return true;
    }
    if ((tik || tus) && nesne == _tarih) {
        auto t = _c->tarihGuncelle();
        Q_UNUSED(t);
        return true;
    }
    return EkranBase::eventFilter(nesne, olay);
}

// Copies the controller's state into the widgets, row by row. The flag at the top turns a nested
// call into a no-op, so a redraw set off by one of these writes cannot start the pass over.
void SinavEditEkran::ciz()
{
    if (_ciziliyor)
        return;
    _ciziliyor = true;
    _baslik->setText(_c->baslik());
    // setText moves the cursor to the end and clears the undo history, so it is skipped while the
    // text already matches.
    if (_ad->text() != _c->adMetni)
        _ad->setText(_c->adMetni);
    if (_soru->text() != _c->soruMetni)
        _soru->setText(_c->soruMetni);
    _form->setText(_c->formAdi);
    _tarih->setText(_c->tarihMetni);
    {
        const QSignalBlocker b(_okul);
        _okul->clear();
        for (const OkulEntity& o : _c->okullar)
            _okul->addItem(o.c, QVariant::fromValue(qlonglong(o.a)));
        // findData gives the row of the chosen id, or -1 when the list lacks it, which leaves the
        // box with no choice. With ids 5 and 9 and 9 chosen the index is 1; with 7 chosen it is
        // -1.
        _okul->setCurrentIndex(_okul->findData(QVariant::fromValue(qlonglong(_c->secilenOkul.a))));
    }
    {
        const QSignalBlocker b(_grup);
        _grup->clear();
        for (const SinavGrupEntity& g : _c->gruplar)
            _grup->addItem(g.c, QVariant::fromValue(qlonglong(g.a)));
        _grup->setCurrentIndex(_grup->findData(QVariant::fromValue(qlonglong(_c->secilenGrup.a))));
    }
    {
        const QSignalBlocker b(_duzeltme);
        _duzeltme->setCurrentIndex(_duzeltme->findData(QVariant::fromValue(qlonglong(_c->sinav.g))));
    }
    _satirlar[form]->setVisible(_c->isFormSatiri());
    _satirlar[soru]->setVisible(_c->isSoruSatiri());
    _satirlar[duzeltme]->setVisible(_c->isDuzeltmeSatiri());
    mesajlariYaz();
    _ciziliyor = false;
}

void SinavEditEkran::mesajlariYaz()
{
    const std::pair<Satir, QString> mesajlar[] = {
        {ad, SinavEditController::adHatasi(_c->adMetni)},
        {okul, _c->okulHatasi()},
        {form, _c->formHatasi()},
        {soru, _c->soruHatasi()},
        {duzeltme, _c->duzeltmeHatasi()},
    };
    // An untouched row gets an empty text, which also removes a message left from before a form
    // reset. The group and date rows are not in the list, so their labels stay empty.
    for (const auto& [s, m] : mesajlar)
        _mesajlar[s]->setText(_dokunuldu[s] ? m : QString());
}
