/*
 * Builds the advanced editor's screen and ties its inputs to the controller in both directions.
 * User input first marks its row as touched and then calls the controller, which updates the
 * working form and raises degisim; ciz then copies the form back into the selectors, title and
 * messages. Refused saves and resets arrive through dogrulama and formSifirlama and change which
 * messages are shown. The placement editor gets its data from the controller's akis and reports
 * the chosen records back to it.
 */
#include "morvena/view/optik_form/edit/gelismis_edit_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/erisim.h"
#include "morvena/core/data_sabitleri.h"
#include "morvena/core/dil.h"
#include "morvena/view/okul/ekran_parcalari.h"
#include "morvena/view/optik_form/alan/genislige_gore_kutu.h"
#include "morvena/view/optik_form/alan/form_gorsel_duzenleme_widget.h"
#include "morvena/view/optik_form/alan/optik_edit_parcalari.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The value is stored as a qlonglong beside each label, the same type gelismisEkranSec searches
// for.
QComboBox* gelismisEkranSecici(const DataSabitleri::Liste& liste, QWidget* ebeveyn)
{
    QComboBox* s = optik_edit_parcalari::secici(ebeveyn, 10);
    for (const AdDeger& d : liste)
        s->addItem(d.ad, QVariant::fromValue(d.deger.toLongLong()));
    return s;
}

// findData gives -1 for a value that is not in the list, which leaves the selector with no entry
// selected. Signals are blocked so that a write from the form is not reported as a change.
void gelismisEkranSec(QComboBox* s, int64_t deger)
{
    const QSignalBlocker b(s);
    s->setCurrentIndex(s->findData(QVariant::fromValue(qlonglong(deger))));
}

}

GelismisEditEkran::GelismisEditEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<GelismisEditController>());
    const DilGenel& dil = DilGenel::inst();
    const Dil& app = Dil::inst();
    auto* sutun = optik_edit_parcalari::sutun(this);
    const auto cubuk = optik_edit_parcalari::cubuk(this, sutun, _c, dil.kaydet(), QStringLiteral("kaydet"));
    _baslik = cubuk.baslik;
    QToolButton* kaydet = cubuk.eylem;
    Erisim::kaydetKisayolu(this, kaydet);

    auto* form = new GenisligeGoreKutu;
    auto* fs = new QVBoxLayout(form);
    const auto kutu = [this, form](Satir ad, const QString& etiketMetni, QWidget* kontrol) {
        return _satirlar.kutu(ad, form, etiketMetni, kontrol);
    };

    _ad = new QLineEdit(form);
    _ad->setObjectName(QStringLiteral("ad"));
    fs->addWidget(kutu(ad, dil.ad(), _ad));
    // textEdited is raised only by the user's typing, not by setText, so filling in a loaded name
    // does not mark the row as touched.
    connect(_ad, &QLineEdit::textEdited, this, [this](const QString& m) {
        _satirlar.dokun(ad);
        _c->onAdDegisti(m);
        mesajlariYaz();
    });
    connect(_ad, &QLineEdit::returnPressed, kaydet, &QToolButton::click);
    _c->ad.bagla(_ad, [this](const QString& m) {
        // Typing comes back here through the controller; setting the same text again would move
        // the cursor to the end.
        if (_ad->text() != m)
            _ad->setText(m);
    });

    _sinavTuru = gelismisEkranSecici(DataSabitleri::sinavTypeListe(), form);
    _sinavTuru->setObjectName(QStringLiteral("sinavTuru"));
    fs->addWidget(kutu(sinavTuru, dil.itemTuru(app.sinav()), _sinavTuru));
    _denemeTuru = gelismisEkranSecici(DataSabitleri::denemeTypeListe(), form);
    _denemeTuru->setObjectName(QStringLiteral("denemeTuru"));
    fs->addWidget(kutu(denemeTuru, GelismisEditController::denemeTuruEtiketi, _denemeTuru));
    _kagit = gelismisEkranSecici(DataSabitleri::kagitTypeListe(), form);
    _kagit->setObjectName(QStringLiteral("kagit"));
    _yon = gelismisEkranSecici(DataSabitleri::yonTypeListe(), form);
    _yon->setObjectName(QStringLiteral("yon"));
    QWidget* kagitKutu = kutu(kagit, dil.itemTuru(app.kagit()), _kagit);
    QWidget* yonKutu = kutu(yon, dil.yon(), _yon);
    optik_edit_parcalari::yanYana(fs, kagitKutu, yonKutu);
    const std::pair<Satir, QComboBox*> seciciler[] = {
        {sinavTuru, _sinavTuru}, {denemeTuru, _denemeTuru}, {kagit, _kagit}, {yon, _yon}};
    for (const auto& [satirAdi, secici] : seciciler) {
        const Satir sa = satirAdi;
        QComboBox* sc = secici;
        // activated is raised only when the user picks an entry, so redraws do not call the
        // controller.
        connect(sc, &QComboBox::activated, this, [this, sa, sc](int i) {
            // The row is marked before the handler runs, because the handler raises degisim and
            // the redraw it causes writes the messages.
            _satirlar.dokun(sa);
            const int64_t v = sc->itemData(i).toLongLong();
            switch (sa) {
            case sinavTuru: _c->onSinavTuruSecildi(v); break;
            case denemeTuru: _c->onDenemeTuruSecildi(v); break;
            case kagit: _c->onKagitSecildi(v); break;
            default: _c->onYonSecildi(v); break;
            }
        });
    }

    fs->addSpacing(12);
    fs->addWidget(optik_edit_parcalari::ayrac(form));
    auto* basliklar = new QWidget(form);
    auto* bs = new QHBoxLayout(basliklar);
    bs->setContentsMargins(0, 0, 0, 0);
    auto* alanBaslik = new QLabel(app.optikFormAlan(), basliklar);
    alanBaslik->setObjectName(QStringLiteral("alanBaslik"));
    QFont kalin = alanBaslik->font();
    kalin.setBold(true);
    alanBaslik->setFont(kalin);
    bs->addWidget(alanBaslik, 1);
    _ekle = ekran_parcalari::ikonDugme(QStringLiteral("+"), StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemEkle(app.optikFormAlan())), [this] {
        auto t = _c->alanEkleDialog();
        Q_UNUSED(t);
    }, basliklar);
    _ekle->setObjectName(QStringLiteral("ekle"));
    bs->addWidget(_ekle);
    fs->addWidget(basliklar);

    // The callbacks receive references into the working form and pass on their addresses, so the
    // sheets act on the records themselves, not on copies.
    _gorsel = new FormGorselDuzenlemeWidget(
        &_c->akis,
        [this](OptikFormAlanEntity& a) {
            auto t = _c->alanItemDialog(&a);
            Q_UNUSED(t);
        },
        [this](OptikFormUyariEntity& u) {
            auto t = _c->uyariItemDialog(&u);
            Q_UNUSED(t);
        },
        form);
    _gorsel->setObjectName(QStringLiteral("gorsel"));
    fs->addWidget(_gorsel);

    optik_edit_parcalari::govde(this, sutun, StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemBilgileri(_c->itemAd)),
                                form);

    // These are set while the screen is built, ahead of the controller's delayed start of the
    // tour. The second target is the field heading, not the placement editor.
    _c->ogretici.baglam = this;
    _c->ogretici.arti = _ekle;
    _c->ogretici.alanlar = alanBaslik;

    _c->degisim.bagla(this, [this](int) { ciz(); });
    _c->isGuncelleme.bagla(this, [this](bool) { ciz(); });
    // n counts the refused saves, so the first one, taking it from 0 to 1, turns on the messages
    // of all rows.
    _c->dogrulama.bagla(this, [this](int n) {
        _satirlar.hepsiniGoster(n > 0);
        mesajlariYaz();
    });
    _c->formSifirlama.bagla(this, [this](int) {
        _satirlar.sifirla();
        mesajlariYaz();
    });
    optik_edit_parcalari::geriVeOdak(this, _ad, [this] { _c->onKapat(); });
}

// Copies the whole form state to the inputs on each call instead of tracking which value changed.
// The flag makes a nested call, raised while a redraw is running, return at once.
void GelismisEditEkran::ciz()
{
    if (_ciziliyor)
        return;
    _ciziliyor = true;
    const OptikFormEntity& f = *_c->form;
    _baslik->setText(_c->baslik());
    gelismisEkranSec(_sinavTuru, f.f);
    gelismisEkranSec(_denemeTuru, f.g);
    gelismisEkranSec(_kagit, f.d);
    gelismisEkranSec(_yon, f.e);
    _satirlar.satir(denemeTuru)->setVisible(_c->isDenemeTuruSatiri());
    mesajlariYaz();
    _ciziliyor = false;
}

// The texts are computed for all five rows each time, because one choice can affect another row:
// changing the exam type can add or remove the trial kind's error.
void GelismisEditEkran::mesajlariYaz()
{
    _satirlar.yaz({
        {ad, _c->adHatasi()},   {sinavTuru, _c->sinavTuruHatasi()}, {denemeTuru, _c->denemeTuruHatasi()},
        {kagit, _c->kagitHatasi()}, {yon, _c->yonHatasi()},
    });
}
