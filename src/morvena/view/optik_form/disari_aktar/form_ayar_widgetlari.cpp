/*
 * Builds the radio-list rows and the colour row with which the user sets how an optical form is
 * laid out, coloured and sorted. A radio-list row hands its base the current value, a title, pairs
 * of code and label, and the callback for a change. Three of them also pass a check, a coroutine
 * that can show a dialog and answers whether the choice may stand. The colour row runs its own
 * chain instead: click or key, warning, colour dialog, callback, redraw. A dialog that throws is
 * logged, and in the confirmations it counts as a refusal.
 */
#include "morvena/view/optik_form/disari_aktar/form_ayar_widgetlari.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/dialog/renk_dialog.h"
#include "morvena/core/dil.h"
#include "morvena/view/optik_form/ayar/optik_form_ayar.h"

#include <QKeyEvent>
#include <QLabel>

namespace optik_form {

namespace {

// Asks for confirmation in a dialog that also offers the form-marking help page. The texts are
// taken by value because callers pass temporaries that die at the end of the statement creating
// the task; references would dangle once the coroutine resumes.
QCoro::Task<bool> formAyarYardimliOnay(QString baslik, QString mesaj)
{
    const DilGenel& g = DilGenel::inst();
    // Starts as a refusal, so an exception from the dialog leaves the setting unconfirmed.
    bool sonuc = false;
    try {
        auto t = Dialoglar::gosterWebYonlendirme(baslik, mesaj, g.devamEt(), formIsaretlemeYardimAdresi(),
                                                 g.nelereDikkatEdilmeli(), g.iptalEt(), 10);
        sonuc = co_await t;
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("optik_form->formAyarYardimliOnay"));
    }
    co_return sonuc;
}

// Fills in nothing but the check; the other options of the row keep their defaults.
RadioListAyarWidget::Secenek formAyarKontrollu(std::function<QCoro::Task<bool>(int)> kontrol)
{
    RadioListAyarWidget::Secenek s;
    s.kontrol = std::move(kontrol);
    return s;
}

}

QString formIsaretlemeYardimAdresi()
{
    return QStringLiteral("https://") + ServisAyar::siteHost() + QStringLiteral("/yardim/optik-form-isaretleme");
}

QString kagitOkumaYardimAdresi()
{
    return QStringLiteral("https://") + ServisAyar::siteHost() + QStringLiteral("/yardim/kagit-okuma-sonuclari");
}

// The number in a pair is the option's code, not its place in the list: shrunk is 2 yet stands
// first, before normal 0 and enlarged 1.
BoyutWidget::BoyutWidget(int deger, std::function<void(int)> onChanged)
    : RadioListAyarWidget(deger, DilGenel::inst().boyut(),
                          menuSecenekleri({{2, DilGenel::inst().kucultulmus()},
                                           {0, DilGenel::inst().normal()},
                                           {1, DilGenel::inst().buyutulmus()}}),
                          std::move(onChanged))
{
}

// Codes rise with the width of the margin, and normal is 1 here, not 0 as in the size row.
FormDisBoslukWidget::FormDisBoslukWidget(int deger, std::function<void(int)> onChanged)
    : RadioListAyarWidget(deger, DilGenel::inst().kenarBosluk(),
                          menuSecenekleri({{0, DilGenel::inst().dar()},
                                           {1, DilGenel::inst().normal()},
                                           {2, DilGenel::inst().genis()},
                                           {3, DilGenel::inst().cokGenis()},
                                           {4, DilGenel::inst().ultraGenis()}}),
                          std::move(onChanged))
{
}

// Corners are numbered down the left side first: 0 top left, 1 bottom left, 2 top right, 3 bottom
// right.
FormKonumWidget::FormKonumWidget(int deger, std::function<void(int)> onChanged)
    : RadioListAyarWidget(deger, Dil::inst().formKonumu(),
                          menuSecenekleri({{0, Dil::inst().solUst()},
                                           {1, Dil::inst().solAlt()},
                                           {2, Dil::inst().sagUst()},
                                           {3, Dil::inst().sagAlt()}}),
                          std::move(onChanged))
{
}

// Codes start at 1, so 0 matches no option. The check compares against these same codes;
// renumbering them means changing it too.
KoyulukWidget::KoyulukWidget(int deger, std::function<void(int)> onChanged)
    : RadioListAyarWidget(deger, DilGenel::inst().itemKoyulugu(Dil::inst().optikForm()),
                          menuSecenekleri({{1, DilGenel::inst().normal()},
                                           {2, DilGenel::inst().koyu()},
                                           {3, DilGenel::inst().cokKoyu()}}),
                          std::move(onChanged), formAyarKontrollu(&KoyulukWidget::kontrol))
{
}

// Only normal darkness, 1, needs the user's consent, as the warning says it can harm reading; 2
// and 3 pass without a dialog. The check is handed over as a plain function of the code, so it has
// no widget to reach.
QCoro::Task<bool> KoyulukWidget::kontrol(int deger)
{
    if (deger != 1)
        co_return true;
    auto t = formAyarYardimliOnay(DilGenel::inst().uyari(), Dil::inst().formKoyuluguOkumayiOlumsuzEtkileyebilir());
    co_return co_await t;
}

OgrenciSiralamaWidget::OgrenciSiralamaWidget(int deger, std::function<void(int)> onChanged)
    : RadioListAyarWidget(deger, DilGenel::inst().siralamaTuru(),
                          menuSecenekleri({{1, DilGenel::inst().ogrenciNumara()}, {0, DilGenel::inst().adSoyad()}}),
                          std::move(onChanged))
{
}

// High is 0 and low is 1, so the code must not be read as a truth value. The zebra check below
// relies on 0 meaning high.
OkumaPerformansiWidget::OkumaPerformansiWidget(int deger, std::function<void(int)> onChanged)
    : RadioListAyarWidget(deger, Dil::inst().okumaPerformansi(),
                          menuSecenekleri({{0, DilGenel::inst().yuksek()}, {1, DilGenel::inst().dusuk()}}),
                          std::move(onChanged), formAyarKontrollu(&OkumaPerformansiWidget::kontrol))
{
}

// Low performance passes at once; high performance, 0, stands only if the dialog is confirmed. An
// exception leaves the answer false.
QCoro::Task<bool> OkumaPerformansiWidget::kontrol(int deger)
{
    if (deger != 0)
        co_return true;
    const DilGenel& g = DilGenel::inst();
    Dialoglar::Secenek s;
    s.baslik = Dil::inst().kagidiHatasizOkumaIcin();
    s.mesaj = Dil::inst().okumaPerformansiUyari();
    s.olumsuzYazi = g.iptalEt();
    s.olumluYazi = g.devamEt();
    s.ekOnaySayisi = 10;
    bool sonuc = false;
    try {
        auto t = Dialoglar::goster(s);
        sonuc = co_await t;
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("OkumaPerformansiWidget->kontrol"));
    }
    co_return sonuc;
}

SiralamaWidget::SiralamaWidget(int deger, std::function<void(int)> onChanged)
    : RadioListAyarWidget(deger, DilGenel::inst().siralamaTuru(),
                          menuSecenekleri({{0, DilGenel::inst().ad()},
                                           {1, DilGenel::inst().tarih()},
                                           {2, DilGenel::inst().itemSayisi(Dil::inst().soru())},
                                           {3, DilGenel::inst().itemBoyutu(Dil::inst().kagit())},
                                           {4, DilGenel::inst().itemTuru(Dil::inst().sinav())}}),
                          std::move(onChanged))
{
}

// Show is 0 and hide is 1, the reverse of a plain on/off flag.
UyariWidget::UyariWidget(int deger, std::function<void(int)> onChanged)
    : RadioListAyarWidget(deger, DilGenel::inst().uyariYazilari(),
                          menuSecenekleri({{0, DilGenel::inst().goster()}, {1, DilGenel::inst().gosterme()}}),
                          std::move(onChanged))
{
}

YerlesimWidget::YerlesimWidget(int deger, std::function<void(int)> onChanged)
    : RadioListAyarWidget(deger, DilGenel::inst().yerlesim(),
                          menuSecenekleri({{0, DilGenel::inst().normal()}, {1, DilGenel::inst().dondurulmus()}}),
                          std::move(onChanged))
{
}

ZebraDeseniWidget::ZebraDeseniWidget(int deger, std::function<void(int)> onChanged)
    : RadioListAyarWidget(deger, Dil::inst().zebraDeseni(),
                          menuSecenekleri({{0, DilGenel::inst().aktif()}, {1, DilGenel::inst().pasif()}}),
                          std::move(onChanged), formAyarKontrollu(&ZebraDeseniWidget::kontrol))
{
}

// Reads the stored performance setting at the moment of the choice, so a change made in the other
// row since this one was built counts, provided it has been stored.
QCoro::Task<bool> ZebraDeseniWidget::kontrol(int deger)
{
    const DilGenel& g = DilGenel::inst();
    const Dil& d = Dil::inst();
    // With performance at high the dialog merely informs: its result is dropped and the choice is
    // accepted, even if the dialog throws.
    if (Ayar().okumaPerformansi() == 0) {
        Dialoglar::Secenek s;
        s.baslik = d.kagidiHatasizOkumaIcin();
        s.mesaj = d.okumaPerformansiYuksekAyariDevreDisiBirakir();
        s.olumluYazi = g.tamam();
        try {
            auto t = Dialoglar::goster(s);
            co_await t;
        } catch (const std::exception& e) {
            LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("ZebraDeseniWidget->kontrol"));
        }
        co_return true;
    }
    if (deger == 1) {
        auto t = formAyarYardimliOnay(d.kagidiHatasizOkumaIcin(), d.okumaPerformansiYuksekAyariDevreDisiBirakir());
        co_return co_await t;
    }
    co_return true;
}

// The title is set before the accessible name, which is read back from it. Strong focus lets the
// row be reached by Tab as well as by click, without which the key handler would get no keys.
RenkWidget::RenkWidget(QColor renk, std::function<void(QColor)> onChanged, QWidget* ebeveyn)
    : AyarSatiri(ebeveyn), _verilen(renk), _renk(renk), _onChanged(std::move(onChanged))
{
    onAyarla({}, {});
    setBaslik(DilGenel::inst().itemRengi(Dil::inst().optikForm()));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(baslik());
    ciz();
}

// Shows the current colour by tinting the subtitle. The label is found by its text, so the
// subtitle has to be set first, and another label with the same text would be tinted too. The
// colour goes in as #rrggbb, so red gives "color: #ff0000;" and any transparency is lost.
void RenkWidget::ciz()
{
    setAltBaslik(DilGenel::inst().secilenItem(DilGenel::inst().renk()));
    for (QLabel* l : findChildren<QLabel*>())
        if (l->text() == altBaslik())
            l->setStyleSheet(QStringLiteral("color: %1;").arg(_renk.name()));
}

// Two dialogs in a row: first the warning, then the colour choice. Refusing the first or
// cancelling the second ends the coroutine with colour and callback untouched.
QCoro::Task<void> RenkWidget::degistir()
{
    const DilGenel& g = DilGenel::inst();
    bool onay = false;
    try {
        auto t = Dialoglar::gosterWebYonlendirme(g.uyari(), Dil::inst().formRengiOkumadaEtkiliDegil(), g.devamEt(),
                                                 formIsaretlemeYardimAdresi(), g.nelereDikkatEdilmeli(), g.iptalEt(),
                                                 10);
        onay = co_await t;
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("RenkWidget->degistir"));
    }
    if (!onay)
        co_return;
    QPointer<RenkWidget> bu(this);
    auto t = RenkDialog::getColor(_verilen);
    const std::optional<QColor> secilen = co_await t;
    // The row may be destroyed while the colour dialog is open, so the guarded pointer is tested
    // before any member is used. An empty result means no colour was picked.
    if (!bu || !secilen)
        co_return;
    _renk = *secilen;
    if (_onChanged)
        _onChanged(*secilen);
    ciz();
}

// Starts the change without waiting for it. The coroutine runs on after its task object is dropped
// here, so the click handler returns while the dialog is still open.
void RenkWidget::satirTiklandi()
{
    auto t = degistir();
    Q_UNUSED(t);
}

// Return, keypad Enter and Space act like a click and stop here; other keys go to the base row,
// which keeps its usual handling such as passing them on.
void RenkWidget::keyPressEvent(QKeyEvent* olay)
{
    if (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter || olay->key() == Qt::Key_Space) {
        satirTiklandi();
        return;
    }
    AyarSatiri::keyPressEvent(olay);
}

}
