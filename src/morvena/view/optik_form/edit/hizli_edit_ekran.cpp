/*
 * Builds the quick editor's widgets and ties each input to an observable of the controller in both
 * directions. User edits go into the observable, and a change there comes back through the row's
 * yaz(), which refreshes widget and message. A message can show once its row was touched, or in
 * every row after a failed save has set _hepsiniGoster; formSifirlama takes both states back. The
 * shared pattern list refills the selectors whenever it changes.
 */
#include "morvena/view/optik_form/edit/hizli_edit_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/erisim.h"
#include "morvena/core/dil.h"
#include "morvena/view/okul/ekran_parcalari.h"
#include "morvena/view/optik_form/alan/optik_edit_parcalari.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

QLineEdit* hizliEditMetin(const QString& etiket, bool rakam, QWidget* ebeveyn)
{
    QLineEdit* e = rakam ? optik_edit_parcalari::sayiKutusu(ebeveyn) : new QLineEdit(ebeveyn);
    e->setPlaceholderText(etiket);
    e->setAccessibleName(etiket);
    return e;
}

QComboBox* hizliEditSecici(const QString& etiket, QWidget* ebeveyn)
{
    QComboBox* s = optik_edit_parcalari::secici(ebeveyn, 12);
    s->setAccessibleName(etiket);
    s->setToolTip(etiket);
    return s;
}

}

HizliEditEkran::HizliEditEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<HizliEditController>());
    const DilGenel& dil = DilGenel::inst();
    const Dil& app = Dil::inst();
    auto* sutun = optik_edit_parcalari::sutun(this);
    const auto cubuk = optik_edit_parcalari::cubuk(this, sutun, _c, dil.kaydet(), QStringLiteral("kaydet"));
    _baslik = cubuk.baslik;
    QToolButton* kaydet = cubuk.eylem;
    Erisim::kaydetKisayolu(this, kaydet);
    _c->isGuncelleme.bagla(_baslik, [this](bool) { _baslik->setText(_c->baslik()); });

    auto* form = new QWidget;
    auto* fs = new QVBoxLayout(form);
    // Builds one labelled text row. deger is captured by reference and names the controller's own
    // observable, so the lambdas can use it after this constructor returns, as long as the
    // controller lives.
    const auto metinSatiri = [&](QLineEdit*& alan, const QString& etiket, bool rakam, Gozlenebilir<QString>& deger,
                                 std::function<QString(const QString&)> hata, QToolButton* ek) {
        alan = hizliEditMetin(etiket, rakam, form);
        auto* mesaj = optik_edit_parcalari::mesaj(form);
        auto* satir = new QHBoxLayout;
        satir->addWidget(alan, 1);
        if (ek)
            satir->addWidget(ek);
        fs->addWidget(new QLabel(etiket, form));
        fs->addLayout(satir);
        fs->addWidget(mesaj);
        // Shared by the lambdas below, which outlive this call: an edit raises it, the reset
        // lowers it and yaz() reads it.
        auto dokunuldu = std::make_shared<bool>(false);
        QLineEdit* a = alan;
        // textEdited fires for typing only, not for setText(), so the refresh in yaz() cannot mark
        // the row as touched. The mark is raised before the value is set, because the change runs
        // yaz().
        connect(a, &QLineEdit::textEdited, this, [&deger, dokunuldu](const QString& m) {
            *dokunuldu = true;
            deger.set(m);
        });
        connect(a, &QLineEdit::returnPressed, kaydet, &QToolButton::click);
        auto yaz = [this, a, mesaj, &deger, dokunuldu, hata] {
            // Rewriting equal text would move the cursor to the end while the user types in the
            // middle.
            if (a->text() != deger())
                a->setText(deger());
            mesaj->setText(*dokunuldu || _hepsiniGoster ? hata(deger()) : QString());
        };
        deger.bagla(a, [yaz](const QString&) { yaz(); });
        _c->formSifirlama.bagla(a, [dokunuldu, mesaj](int) {
            *dokunuldu = false;
            mesaj->clear();
        });
        _c->dogrulama.bagla(a, [yaz](int) { yaz(); });
    };
    // Builds one selector row in a box of its own and returns the box, so that the booklet row can
    // be hidden whole, label and message included.
    const auto seciciSatiri = [&](QComboBox*& secici, const QString& etiket, Gozlenebilir<QString>& deger) {
        secici = hizliEditSecici(etiket, form);
        auto* mesaj = optik_edit_parcalari::mesaj(form);
        auto* ekle = ekran_parcalari::ikonDugme(QStringLiteral("+"), app.desen(), [this] {
            auto t = _c->onDesenEkle();
            Q_UNUSED(t);
        }, form);
        auto* satir = new QHBoxLayout;
        satir->addWidget(secici, 1);
        satir->addWidget(ekle);
        auto* kutu = new QWidget(form);
        auto* ks = new QVBoxLayout(kutu);
        ks->setContentsMargins(0, 0, 0, 0);
        ks->addWidget(new QLabel(etiket, kutu));
        ks->addLayout(satir);
        ks->addWidget(mesaj);
        fs->addWidget(kutu);
        auto dokunuldu = std::make_shared<bool>(false);
        QComboBox* sc = secici;
        auto yaz = [this, sc, mesaj, &deger, dokunuldu] {
            const QSignalBlocker b(sc);
            // findText() gives -1 for a pattern not in the list, which leaves the selector blank
            // while the observable keeps its value.
            sc->setCurrentIndex(sc->findText(deger()));
            mesaj->setText(*dokunuldu || _hepsiniGoster ? HizliEditController::desenHatasi(deger()) : QString());
        };
        // activated reports the user's choice only, so filling the list or selecting from code
        // does not count as a touch.
        connect(sc, &QComboBox::activated, this, [sc, &deger, dokunuldu](int i) {
            *dokunuldu = true;
            deger.set(i < 0 ? QString() : sc->itemText(i));
        });
        _c->desenler.bagla(sc, [sc, yaz](const std::vector<QString>& l) {
            // Clearing and refilling move the selection, so signals stay off and yaz() then
            // selects the stored pattern again.
            const QSignalBlocker b(sc);
            sc->clear();
            for (const QString& d : l)
                sc->addItem(d);
            yaz();
        });
        deger.bagla(sc, [yaz](const QString&) { yaz(); });
        _c->formSifirlama.bagla(sc, [dokunuldu, mesaj](int) {
            *dokunuldu = false;
            mesaj->clear();
        });
        _c->dogrulama.bagla(sc, [yaz](int) { yaz(); });
        return kutu;
    };
    // Bound ahead of the rows, whose own listeners read _hepsiniGoster: it must already be true
    // when the first failed save reaches them. A reset does not set dogrulama back, so after two
    // failed tries and an add the flag stays false until the count reaches 3.
    _c->dogrulama.bagla(this, [this](int n) { _hepsiniGoster = n > 0; });
    _c->formSifirlama.bagla(this, [this](int) { _hepsiniGoster = false; });

    metinSatiri(_ad, dil.ad(), false, _c->ad, &HizliEditController::adHatasi, nullptr);
    _ad->setObjectName(QStringLiteral("ad"));
    fs->addWidget(optik_edit_parcalari::ayrac(form));

    _kitapcik = new QCheckBox(app.kitapcikTuruOlacak(), form);
    _kitapcik->setObjectName(QStringLiteral("kitapcik"));
    _kitapcik->setAccessibleName(app.kitapcikTuruOlacak());
    fs->addWidget(_kitapcik);
    connect(_kitapcik, &QCheckBox::toggled, this, [this](bool b) { _c->isKitapcik.set(b); });
    QWidget* kitapcikKutu = seciciSatiri(_kitapcikDesen, app.itemDesen(app.kitapcik()), _c->kitapcikDesen);
    _kitapcikDesen->setObjectName(QStringLiteral("kitapcikDesen"));
    _c->isKitapcik.bagla(_kitapcik, [this, kitapcikKutu](bool b) {
        // Keeps setChecked() from sending toggled back into the observable that caused it. Hiding
        // the row leaves the chosen pattern in place, so it is there again when the switch is
        // turned back on.
        const QSignalBlocker blok(_kitapcik);
        _kitapcik->setChecked(b);
        kitapcikKutu->setVisible(b);
    });
    fs->addWidget(optik_edit_parcalari::ayrac(form));

    metinSatiri(_numara, dil.itemUzunluk(dil.ogrenciNumara()), true, _c->numaraUzunluk,
                &HizliEditController::sayiHatasi, nullptr);
    _numara->setObjectName(QStringLiteral("numaraUzunluk"));
    seciciSatiri(_numaraDesen, app.itemDesen(dil.ogrenciNumara()), _c->numaraDesen);
    _numaraDesen->setObjectName(QStringLiteral("numaraDesen"));
    fs->addWidget(optik_edit_parcalari::ayrac(form));

    auto* yardim = ekran_parcalari::ikonDugme(QStringLiteral("?"), HizliEditController::soruSayisiEtiketi(), [this] {
        auto t = _c->enAzSoruSayisiAciklama();
        Q_UNUSED(t);
    }, form);
    yardim->setObjectName(QStringLiteral("soruYardim"));
    metinSatiri(_soru, HizliEditController::soruSayisiEtiketi(), true, _c->soruSayisi,
                &HizliEditController::sayiHatasi, yardim);
    _soru->setObjectName(QStringLiteral("soruSayisi"));
    seciciSatiri(_cevapDesen, app.itemDesen(app.cevap()), _c->cevapDesen);
    _cevapDesen->setObjectName(QStringLiteral("cevapDesen"));

    optik_edit_parcalari::govde(this, sutun, StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemBilgileri(_c->itemAd)),
                                form);
    NavigasyonGeri::kisayollariKur(this, [this] { _c->onKapat(); });
    // Runs once control is back in the event loop, after construction; with _ad as context it is
    // dropped if the field is gone by then.
    QTimer::singleShot(0, _ad, [this] { _ad->setFocus(); });
}
