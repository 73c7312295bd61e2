/*
 * Builds the inputs for one form field and keeps them in step with the controller. A change by the
 * user goes from the widget's signal to one of the controller's on... calls; changes come back
 * through the bindings at the end of the constructor. Typed texts have a binding each, while
 * choices, ticks and row visibility are redrawn together by ciz(), which ends by writing the row
 * messages. The _ciziliyor flag and the signal blockers keep a redraw from being taken for user
 * input. The bindings come last because ciz() touches nearly all the widgets and rows made before
 * them.
 */
#include "morvena/view/optik_form/alan/alan_edit_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "morvena/core/data_sabitleri.h"
#include "morvena/core/dil.h"
#include "morvena/view/okul/ekran_parcalari.h"
#include "morvena/view/optik_form/alan/genislige_gore_kutu.h"
#include "morvena/view/optik_form/alan/form_alan_onizleme_widget.h"
#include "morvena/view/optik_form/alan/math_widget.h"
#include "morvena/view/optik_form/alan/optik_edit_parcalari.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Writes only a text that differs. setText() moves the cursor to the end and drops the undo
// history, so echoing back what was just typed would make the cursor jump while the user edits in
// the middle.
void alanEkranMetinYaz(QLineEdit* e, const QString& m)
{
    if (e->text() != m)
        e->setText(m);
}

}

AlanEditEkran::AlanEditEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // Ownership goes to controllerAta(); _c stays as a plain pointer for the handlers and bindings
    // below, so this has to come first.
    _c = controllerAta(std::make_unique<AlanEditController>());
    const DilGenel& dil = DilGenel::inst();
    const Dil& app = Dil::inst();
    auto* sutun = optik_edit_parcalari::sutun(this);
    const auto cubuk = optik_edit_parcalari::cubuk(this, sutun, _c, dil.tamam(), QStringLiteral("tamam"));
    _baslik = cubuk.baslik;
    QToolButton* tamam = cubuk.eylem;
    _c->baslik.bagla(_baslik, [this](const QString& m) { _baslik->setText(m); });

    auto* form = new GenisligeGoreKutu;
    auto* fs = new QVBoxLayout(form);
    // Puts a control in a row under its Satir key. ciz() and mesajlariYaz() later reach the row
    // only by that key.
    const auto kutu = [this, form](Satir ad, const QString& etiketMetni, QWidget* kontrol, QToolButton* ekle) {
        return _satirlar.kutu(ad, form, etiketMetni, kontrol, ekle);
    };
    const auto yanYana = [fs](QWidget* a, QWidget* b) { optik_edit_parcalari::yanYana(fs, a, b); };
    // Called first in the handlers of the rows that have a message in mesajlariYaz(); the other
    // rows have nothing to report and skip it.
    const auto dokun = [this](Satir ad) { _satirlar.dokun(ad); };

    _tur = optik_edit_parcalari::secici(form, 10);
    _tur->setObjectName(QStringLiteral("tur"));
    // The value is stored as a qlonglong, the type ciz() hands to findData() to find the item
    // again.
    for (const AdDeger& d : DataSabitleri::formAlanTypeListe())
        _tur->addItem(d.ad, QVariant::fromValue(d.deger.toLongLong()));
    _yon = optik_edit_parcalari::secici(form, 10);
    _yon->setObjectName(QStringLiteral("yon"));
    for (const AdDeger& d : DataSabitleri::yonTypeListe())
        _yon->addItem(d.ad, QVariant::fromValue(d.deger.toLongLong()));
    yanYana(kutu(tur, dil.tur(), _tur, nullptr), kutu(yon, dil.yon(), _yon, nullptr));
    // activated fires only when the user picks an item, not on setCurrentIndex(), so a redraw does
    // not come back here. The coroutine starts at once and runs on after its task object is
    // dropped.
    connect(_tur, &QComboBox::activated, this, [this, dokun](int i) {
        dokun(tur);
        auto t = _c->onTurSecildi(_tur->itemData(i).toLongLong());
        Q_UNUSED(t);
    });
    connect(_yon, &QComboBox::activated, this, [this, dokun](int i) {
        dokun(yon);
        bool ok = false;
        const qlonglong v = _yon->itemData(i).toLongLong(&ok);
        // No index passes no direction; an item whose data is not a number passes 2, and otherwise
        // the item's own number goes on.
        _c->onYonSecildi(i < 0 ? std::nullopt : std::optional<int64_t>(ok ? v : 2));
    });

    _ders = optik_edit_parcalari::secici(form, 10);
    _ders->setObjectName(QStringLiteral("ders"));
    auto* dersEkle = ekran_parcalari::ikonDugme(QStringLiteral("+"), StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemEkle(app.ders())), [this] {
        auto t = _c->onDersEkle();
        Q_UNUSED(t);
    }, form);
    fs->addWidget(kutu(ders, app.ders(), _ders, dersEkle));
    connect(_ders, &QComboBox::activated, this, [this, dokun](int i) {
        dokun(ders);
        _c->onDersSecildi(_ders->itemData(i).toLongLong());
    });

    _sayisal = new QCheckBox(app.sayisalCevap(), form);
    _sayisal->setObjectName(QStringLiteral("sayisal"));
    fs->addWidget(kutu(sayisal, QString(), _sayisal, nullptr));
    _sayisal->setAccessibleName(app.sayisalCevap());
    // toggled also fires when ciz() calls setChecked(), so the flag lets only the user's own tick
    // through. Without it a redraw would be reported to the controller as a change.
    connect(_sayisal, &QCheckBox::toggled, this, [this](bool b) {
        if (!_ciziliyor)
            _c->onSayisalDegisti(b);
    });

    auto* sembolKutu = new QWidget(form);
    auto* sk = new QVBoxLayout(sembolKutu);
    sk->setContentsMargins(0, 0, 0, 0);
    auto* sembolSatir = new QHBoxLayout;
    const bool rtl = GenelAyar::inst().isRtl();
    for (SayisalDesenData::Sembol sm : {SayisalDesenData::eksi, SayisalDesenData::bolu, SayisalDesenData::virgul,
                                        SayisalDesenData::sonsuz, SayisalDesenData::parantez,
                                        SayisalDesenData::koseliParantez}) {
        auto* m = new MathWidget(SayisalDesenData::sembolMetni(sm, rtl), _c->sayisalDesen.secili[sm],
                                 [this, sm](bool b) { _c->onSembolDegisti(sm, b); }, sembolKutu);
        // The symbol's number travels with its widget; ciz() reads it back as the index into
        // sayisalDesen.secili, so the display order here need not follow the enum.
        m->setProperty("sembol", int(sm));
        _semboller.push_back(m);
        sembolSatir->addWidget(m);
    }
    sembolSatir->addStretch(1);
    sk->addLayout(sembolSatir);
    _uzunluk = optik_edit_parcalari::sayiKutusu(sembolKutu);
    _uzunluk->setObjectName(QStringLiteral("uzunluk"));
    auto* uzunlukKutu = kutu(semboller, app.cevapUzunluk(), _uzunluk, nullptr);
    // The length box was made under the key semboller; the same key is now given the outer
    // container, which holds the symbols and the length. Keep this after kutu(), since both calls
    // use the one key.
    _satirlar.yerlestir(semboller, sembolKutu);
    sk->addWidget(uzunlukKutu);
    fs->addWidget(sembolKutu);
    // textEdited reports typing only, not setText(), so the text bindings below cannot loop back
    // into the controller.
    connect(_uzunluk, &QLineEdit::textEdited, this, [this](const QString& m) { _c->onUzunlukDegisti(m); });

    _etiketGizle = new QCheckBox(app.etiketiGizle(), form);
    _etiketGizle->setObjectName(QStringLiteral("etiketGizle"));
    fs->addWidget(kutu(etiketGizle, QString(), _etiketGizle, nullptr));
    _etiketGizle->setAccessibleName(app.etiketiGizle());
    connect(_etiketGizle, &QCheckBox::toggled, this, [this](bool b) {
        if (!_ciziliyor)
            _c->onEtiketGizleDegisti(b);
    });

    _etiket = new QLineEdit(form);
    _etiket->setObjectName(QStringLiteral("etiket"));
    fs->addWidget(kutu(etiket, app.etiket(), _etiket, nullptr));
    connect(_etiket, &QLineEdit::textEdited, this, [this, dokun](const QString& m) {
        dokun(etiket);
        _c->onEtiketDegisti(m);
        // Written here directly, so the message follows each keystroke without waiting for a
        // redraw.
        mesajlariYaz();
    });

    _desen = optik_edit_parcalari::secici(form, 10);
    _desen->setObjectName(QStringLiteral("desen"));
    auto* desenEkle = ekran_parcalari::ikonDugme(QStringLiteral("+"), StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemEkle(app.desen())), [this] {
        auto t = _c->onDesenEkle();
        Q_UNUSED(t);
    }, form);
    fs->addWidget(kutu(desen, app.desen(), _desen, desenEkle));
    connect(_desen, &QComboBox::activated, this, [this, dokun](int i) {
        dokun(desen);
        // A pattern has no separate item data: its text is the value, and ciz() finds it again
        // with findText().
        _c->onDesenSecildi(i < 0 ? QString() : _desen->itemText(i));
    });

    _sol = optik_edit_parcalari::sayiKutusu(form);
    _sol->setObjectName(QStringLiteral("sol"));
    _ust = optik_edit_parcalari::sayiKutusu(form);
    _ust->setObjectName(QStringLiteral("ust"));
    yanYana(kutu(sol, app.solBosluk(), _sol, nullptr), kutu(ust, app.ustBosluk(), _ust, nullptr));
    connect(_sol, &QLineEdit::textEdited, this, [this](const QString& m) { _c->onSolDegisti(m); });
    connect(_ust, &QLineEdit::textEdited, this, [this](const QString& m) { _c->onUstDegisti(m); });

    _blok = optik_edit_parcalari::sayiKutusu(form);
    _blok->setObjectName(QStringLiteral("blok"));
    _veri = optik_edit_parcalari::sayiKutusu(form);
    _veri->setObjectName(QStringLiteral("veri"));
    yanYana(kutu(blok, app.blokSayisi(), _blok, nullptr), kutu(veri, app.bloktakiVeriSayisi(), _veri, nullptr));
    connect(_blok, &QLineEdit::textEdited, this, [this, dokun](const QString& m) {
        dokun(blok);
        _c->onBlokDegisti(m);
        mesajlariYaz();
    });
    connect(_veri, &QLineEdit::textEdited, this, [this, dokun](const QString& m) {
        dokun(veri);
        _c->onVeriDegisti(m);
        mesajlariYaz();
    });

    _ilkSoru = optik_edit_parcalari::sayiKutusu(form);
    _ilkSoru->setObjectName(QStringLiteral("ilkSoru"));
    fs->addWidget(kutu(ilkSoru, app.ilkSoruNumarasi(), _ilkSoru, nullptr));
    connect(_ilkSoru, &QLineEdit::textEdited, this, [this](const QString& m) { _c->onIlkSoruDegisti(m); });

    _bosluk = new QCheckBox(app.bloklarArasinaBoslukBirak(), form);
    _bosluk->setObjectName(QStringLiteral("bosluk"));
    fs->addWidget(kutu(bosluk, QString(), _bosluk, nullptr));
    _bosluk->setAccessibleName(app.bloklarArasinaBoslukBirak());
    connect(_bosluk, &QCheckBox::toggled, this, [this](bool b) {
        if (!_ciziliyor)
            _c->onBoslukDegisti(b);
    });

    fs->addWidget(new QLabel(dil.onizleme(), form));
    // The preview connects to the channel as it is built. A field sent before that has no receiver
    // and is not sent again.
    _onizleme = new FormAlanOnizlemeWidget(&_c->onizleme, form);
    _onizleme->setObjectName(QStringLiteral("onizleme"));
    _onizleme->setAccessibleName(dil.onizleme());
    fs->addWidget(_onizleme);

    // Enter in a text input goes through the done button's click(), so it takes the same path as
    // the mouse and does nothing while the button is disabled.
    for (QLineEdit* e : {_etiket, _sol, _ust, _blok, _veri, _ilkSoru, _uzunluk})
        connect(e, &QLineEdit::returnPressed, tamam, &QToolButton::click);

    optik_edit_parcalari::govde(this, sutun,
                                StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemBilgileri(app.optikFormAlan())), form);

    _c->degisim.bagla(this, [this](int) { ciz(); });
    _c->desenler.bagla(this, [this](const std::vector<QString>&) { ciz(); });
    _c->dersler.bagla(this, [this](const std::vector<DersEntity>&) { ciz(); });
    // The exam type counts as well as the field: the course and first question rows show only for
    // sinavTuru 2 together with alan.m 5.
    _c->sinavTuru.bagla(this, [this](int64_t) { ciz(); });
    _c->etiketMetni.bagla(_etiket, [this](const QString& m) { alanEkranMetinYaz(_etiket, m); });
    _c->solMetni.bagla(_sol, [this](const QString& m) { alanEkranMetinYaz(_sol, m); });
    _c->ustMetni.bagla(_ust, [this](const QString& m) { alanEkranMetinYaz(_ust, m); });
    _c->blokMetni.bagla(_blok, [this](const QString& m) { alanEkranMetinYaz(_blok, m); });
    _c->veriMetni.bagla(_veri, [this](const QString& m) { alanEkranMetinYaz(_veri, m); });
    _c->ilkSoruMetni.bagla(_ilkSoru, [this](const QString& m) { alanEkranMetinYaz(_ilkSoru, m); });
    _c->uzunlukMetni.bagla(_uzunluk, [this](const QString& m) { alanEkranMetinYaz(_uzunluk, m); });
    // The count starts at 0, which passes false; from 1 on the rows are told to show all messages.
    _c->dogrulama.bagla(this, [this](int n) {
        _satirlar.hepsiniGoster(n > 0);
        mesajlariYaz();
    });
    optik_edit_parcalari::geriVeOdak(this, _tur, [this] { _c->onKapat(); });
}

// Brings choices, ticks and visibility in line with the controller's working field, but leaves the
// typed texts alone. The flag stops a nested call and mutes the check box handlers. It is cleared
// only on the last line, so a return added in between would block every later redraw.
void AlanEditEkran::ciz()
{
    if (_ciziliyor)
        return;
    _ciziliyor = true;
    const OptikFormAlanEntity& a = _c->alan;
    {
        const QSignalBlocker b(_tur);
        // findData() gives -1 for a value that is not in the list, and the box then shows no
        // choice.
        _tur->setCurrentIndex(_tur->findData(QVariant::fromValue(qlonglong(a.m))));
    }
    {
        const QSignalBlocker b(_yon);
        _yon->setCurrentIndex(_yon->findData(QVariant::fromValue(qlonglong(a.r))));
    }
    {
        const QSignalBlocker b(_ders);
        // The list is refilled on each redraw. Adding the first item to an empty box makes it
        // current, so the index has to be set after filling, to -1 when the field's course is not
        // found.
        _ders->clear();
        for (const DersEntity& d : _c->dersler.liste())
            _ders->addItem(d.c, QVariant::fromValue(qlonglong(d.a)));
        const DersEntity* secili = _c->getDersEntity(a.d);
        _ders->setCurrentIndex(secili ? _ders->findData(QVariant::fromValue(qlonglong(secili->a))) : -1);
    }
    {
        const QSignalBlocker b(_desen);
        _desen->clear();
        for (const QString& d : _c->desenler.liste())
            _desen->addItem(d);
        // The match is exact and case sensitive; a pattern missing from the list leaves the box
        // without a choice.
        _desen->setCurrentIndex(a.h.isEmpty() ? -1 : _desen->findText(a.h));
    }
    for (MathWidget* m : _semboller)
        m->setSecili(_c->sayisalDesen.secili[m->property("sembol").toInt()]);
    _sayisal->setChecked(_c->isSayisal());
    _etiketGizle->setChecked(a.isEtiketGizle());
    _bosluk->setChecked(a.isBloklarArasinaBoslukBirak());
    // Rows not named here, such as direction and offsets, stay visible for each kind. With m 5 and
    // s 1 the symbols show and the pattern hides; with m 4 both the block and the data count rows
    // hide.
    _satirlar.satir(ders)->setVisible(_c->isDersSatiri());
    _satirlar.satir(sayisal)->setVisible(_c->isSayisalSatiri());
    _satirlar.satir(semboller)->setVisible(_c->isSembolSatiri());
    _satirlar.satir(etiket)->setVisible(_c->isEtiketSatiri());
    _satirlar.satir(desen)->setVisible(_c->isDesenSatiri());
    _satirlar.satir(blok)->setVisible(_c->isBlokSatiri());
    _satirlar.satir(veri)->setVisible(_c->isVeriSatiri());
    _satirlar.satir(ilkSoru)->setVisible(_c->isIlkSoruSatiri());
    _satirlar.satir(bosluk)->setVisible(_c->isBoslukSatiri());
    mesajlariYaz();
    _ciziliyor = false;
}

// Collects the texts of the seven rows that can be wrong. An empty text means the row is fine,
// which includes hidden rows, so this must run again whenever visibility changes.
void AlanEditEkran::mesajlariYaz()
{
    _satirlar.yaz({
        {tur, _c->turHatasi()},     {yon, _c->yonHatasi()},     {ders, _c->dersHatasi()},
        {etiket, _c->etiketHatasi()}, {desen, _c->desenHatasi()}, {blok, _c->blokHatasi()},
        {veri, _c->veriHatasi()},
    });
}
