/*
 * Ties the general settings to the generic rows. Most rows read their current value from the
 * settings service when built, offer options identified by integer codes, and write the chosen
 * code back in a callback that also starts whatever has to follow, such as redrawing the
 * interface. These codes are a contract: the same numbers are interpreted elsewhere, for example
 * by MetinOlcekType and asistanDegisti(), so changing one changes the meaning of values already
 * set. The two phone rows keep no copy and read the service each time they draw.
 */
#include "arayuz/widget/ayar/genel/genel_ayar_widgetlari.h"

#include "arayuz/io/helper/cumle_extension.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/ayar/sistem_helper.h"
#include "arayuz/ayar/telefon_kod_servis.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme_servis.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/dialog/liste_dialog.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/io/helper/bildirim.h"

#include <QPointer>

namespace {
// Fetched on each call and not kept, which lets the row callbacks below work without capturing
// anything.
AyarServis& ayar()
{
    return GenelAyar::inst().ayarServis();
}

const DilGenel& genelAyarDil()
{
    return DilGenel::inst();
}

// Starts the redraw and returns without waiting for it, so callers set the new value first.
void arayuzuYenidenCiz()
{
    auto gorev = GenelAyar::inst().arayuzuYenidenCiz();
    Q_UNUSED(gorev);
}

// With `altMetin` the row's subtitle shows the chosen option's secondary text instead of its
// title.
RadioListAyarSecenek genelAyarIkonlu(QIcon ikon, bool altMetin = false)
{
    RadioListAyarSecenek s;
    s.icon = std::move(ikon);
    s.altMetinGoster = altMetin;
    return s;
}

// The codes run opposite to a bool: 0 is active and 1 is passive. Code that reads one of these
// settings must test for 0 to find it switched on.
MenuElemanListe aktifPasif()
{
    return menuSecenekleri({{0, genelAyarDil().aktif()}, {1, genelAyarDil().pasif()}});
}
}

// The option texts are read once, while the row is being built, so a row that already exists keeps
// the language it was created in.
TemaAyarWidget::TemaAyarWidget(QWidget* ebeveyn)
    : RadioListAyarWidget(ayar().tema(), genelAyarDil().tema(),
                          menuSecenekleri({{0, genelAyarDil().sistem()}, {1, genelAyarDil().parlak()}, {2, genelAyarDil().koyu()}}),
                          [](int v) {
                              ayar().setTema(v);
                              arayuzuYenidenCiz();
                          },
                          genelAyarIkonlu(Ikonlar::renkDamlasi()), ebeveyn)
{
}

TemaGorunumAyarWidget::TemaGorunumAyarWidget(QWidget* ebeveyn)
    : RadioListAyarWidget(ayar().temaGorunum(), genelAyarDil().gorunum(),
                          menuSecenekleri({{0, genelAyarDil().klasik()}, {1, genelAyarDil().modern()}}),
                          [](int v) {
                              ayar().setTemaGorunum(v);
                              arayuzuYenidenCiz();
                          },
                          genelAyarIkonlu(Ikonlar::parilti()), ebeveyn)
{
}

// Code 0 leaves the direction to the language; 1 and 2 fix it to left-to-right or right-to-left.
MetinYonuAyarWidget::MetinYonuAyarWidget(QWidget* ebeveyn)
    : RadioListAyarWidget(ayar().metinYonu(), genelAyarDil().metinYonu(),
                          menuSecenekleri({{0, genelAyarDil().dileGore()}, {1, genelAyarDil().soldanSaga()}, {2, genelAyarDil().sagdanSola()}}),
                          [](int v) {
                              ayar().setMetinYonu(v);
                              arayuzuYenidenCiz();
                          },
                          genelAyarIkonlu(Ikonlar::yonIsareti()), ebeveyn)
{
}

// The codes 0 to 4 are turned into factors by MetinOlcekType::getMetinOlcek(), so both lists have
// to change together.
MetinOlcekWidget::MetinOlcekWidget(QWidget* ebeveyn)
    : RadioListAyarWidget(ayar().metinOlcek(), genelAyarDil().metinOlcekleme(),
                          menuSecenekleri({{0, genelAyarDil().sistem()}, {1, genelAyarDil().kucuk()}, {2, genelAyarDil().normal()}, {3, genelAyarDil().buyuk()},
                                   {4, genelAyarDil().cokBuyuk()}}),
                          [](int v) {
                              ayar().setMetinOlcek(v);
                              arayuzuYenidenCiz();
                          },
                          genelAyarIkonlu(Ikonlar::buyukYazi()), ebeveyn)
{
}

namespace {
// Builds the options with `ornek` written in each number system as the secondary text. Code 0
// converts it for the current language, or passes no language when no locale is set; code 1 shows
// it as it came. For 2 to 4 the last argument repeats the option's own code, so the two numbers
// must stay equal.
MenuElemanListe rakamSecenekleri(const QString& ornek)
{
    const GenelAyar& g = GenelAyar::inst();
    const auto yerel = g.locale();
    const std::optional<QString> dilKodu = yerel ? std::optional<QString>(yerel->languageCode()) : std::nullopt;
    return {
        MenuEleman::yeni(0, genelAyarDil().dileGore(), g.rakamlariDileGoreCevir(dilKodu, ornek)),
        MenuEleman::yeni(1, genelAyarDil().latinSayiSistemi(), ornek),
        MenuEleman::yeni(2, genelAyarDil().doguArap(), g.rakamlariDileGoreCevir(QStringLiteral("ar"), ornek, 2)),
        MenuEleman::yeni(3, genelAyarDil().farsca(), g.rakamlariDileGoreCevir(QStringLiteral("fa"), ornek, 3)),
        MenuEleman::yeni(4, genelAyarDil().tamilce(), g.rakamlariDileGoreCevir(QStringLiteral("ta"), ornek, 4)),
    };
}
}

// This row asks for the secondary text, so its subtitle is the sample in the chosen digits and not
// the system's name.
SayiSistemiAyarWidget::SayiSistemiAyarWidget(QString ornek, QWidget* ebeveyn)
    : RadioListAyarWidget(ayar().sayiSistemi(), genelAyarDil().sayiSistemi(), rakamSecenekleri(ornek),
                          [](int v) {
                              // The order matters: the value is set first, then
                              // isLatinRakamGuncelle() runs, and the redraw starts only when both
                              // are done.
                              ayar().setSayiSistemi(v);
                              GenelAyar::inst().isLatinRakamGuncelle();
                              arayuzuYenidenCiz();
                          },
                          genelAyarIkonlu(Ikonlar::rakamIki(), true), ebeveyn)
{
}

SesliBildirimAyarWidget::SesliBildirimAyarWidget(QWidget* ebeveyn)
    : RadioListAyarWidget(ayar().sesliBildirim(), genelAyarDil().sesliBildirim(), aktifPasif(),
                          [](int v) { ayar().setSesliBildirim(v); }, genelAyarIkonlu(Ikonlar::muzikNotasi()), ebeveyn)
{
}

// Shared by the row and by ayarDialog(), so both offer the same codes. Code 2, the disabled state,
// is the one asistanDegisti() asks about.
MenuElemanListe AsistanAyarWidget::secenekler()
{
    return menuSecenekleri({{0, genelAyarDil().ekraninKenarinda()}, {1, genelAyarDil().ekraninDisinda()}, {2, genelAyarDil().devreDisi()}});
}

AsistanAyarWidget::AsistanAyarWidget(QWidget* ebeveyn)
    : RadioListAyarWidget(ayar().asistan(), genelAyarDil().asistan(), secenekler(),
                          [](int v) {
                              auto gorev = asistanDegisti(v);
                              Q_UNUSED(gorev);
                          },
                          genelAyarIkonlu(Ikonlar::destekTemsilcisi()), ebeveyn)
{
}

// Applies a new assistant state, for the row as well as for ayarDialog(). Codes 0 and 1 are set
// without any question. Code 2 first needs a yes, then shows how to enable the assistant again,
// and is set only after that second dialog has closed; its result is ignored.
QCoro::Task<void> AsistanAyarWidget::asistanDegisti(int deger)
{
    if (deger == 2) {
        DialogSecenek soru;
        soru.baslik = genelAyarDil().uyari();
        soru.mesaj = StringExtension::cumleEkle(genelAyarDil().asistanDevreDisiKalacak(), genelAyarDil().devamEtmekIstediginizdenEminMisiniz());
        soru.olumluYazi = genelAyarDil().evet();
        soru.olumsuzYazi = genelAyarDil().iptal();
        auto sor = Dialoglar::goster(std::move(soru));
        const bool evet = co_await sor;
        if (!evet)
            co_return;
        DialogSecenek bilgi;
        bilgi.baslik = genelAyarDil().uyari();
        bilgi.mesaj = genelAyarDil().asistaniEtkinlestirmeYolu();
        bilgi.olumluYazi = genelAyarDil().tamam();
        auto bildir = Dialoglar::goster(std::move(bilgi));
        co_await bildir;
    }
    // Set before the service is told, so that the new value is in place when durumDegisti() runs.
    ayar().setAsistan(deger);
    YuzenDugmeServis::inst().durumDegisti();
}

// Offers the same choice without a settings row. The option equal to the current code is
// preselected, and closing without a choice changes nothing. It awaits asistanDegisti(), so its
// task ends only after any confirmation has been answered.
QCoro::Task<void> AsistanAyarWidget::ayarDialog()
{
    const MenuElemanListe liste = secenekler();
    RadioDialogSecenek s;
    const int mevcut = ayar().asistan();
    for (const MenuElemanPtr& m : liste)
        if (m->deger.toInt() == mevcut)
            s.secilmis = m;
    auto gorev = ListeDialog::radioDialog(genelAyarDil().asistan(), liste, std::move(s));
    const MenuElemanPtr secilen = co_await gorev;
    if (!secilen)
        co_return;
    auto degis = asistanDegisti(secilen->deger.toInt());
    co_await degis;
}

SistemKaplamaAyarWidget::SistemKaplamaAyarWidget(QWidget* ebeveyn)
    : RadioListAyarWidget(ayar().tamEkran(), genelAyarDil().tamEkran(), aktifPasif(),
                          [](int v) {
                              // The setting is written first; resetting the overlays is then
                              // started and not awaited.
                              ayar().setTamEkran(v);
                              auto gorev = SistemHelper::kaplamalariSifirla();
                              Q_UNUSED(gorev);
                          },
                          genelAyarIkonlu(Ikonlar::tamEkran()), ebeveyn)
{
}

// Besides setting the value, a change tells the user to close the application completely and open
// it again.
ArkaplanIslemleriWidget::ArkaplanIslemleriWidget(QWidget* ebeveyn)
    : RadioListAyarWidget(ayar().arkaplanIslemleri(), genelAyarDil().arkaplanIslemleri(), aktifPasif(),
                          [](int v) {
                              ayar().setArkaplanIslemleri(v);
                              Bildirim::uyari(genelAyarDil().uygulamayiTamamenKapatipYenidenAcmalisiniz());
                          },
                          genelAyarIkonlu(Ikonlar::disli()), ebeveyn)
{
}

EkranAlintisiAyarWidget::EkranAlintisiAyarWidget(QWidget* ebeveyn)
    : RadioListAyarWidget(ayar().ekranAlintisi(), genelAyarDil().ekranAlintisi(), aktifPasif(),
                          [](int v) { ayar().setEkranAlintisi(v); }, genelAyarIkonlu(Ikonlar::kirp()), ebeveyn)
{
}

SmsUlkeKoduWidget::SmsUlkeKoduWidget(QWidget* ebeveyn)
    : RadioListAyarWidget(ayar().smslereUlkeKodunuEkle(), genelAyarDil().smslereUlkeKodunuDahilEt(), aktifPasif(),
                          [](int v) { ayar().setSmslereUlkeKodunuEkle(v); }, genelAyarIkonlu(Ikonlar::mesaj()), ebeveyn)
{
}

// Each option carries an explanation as its secondary text. The row does not ask for that text, so
// its subtitle stays the short title, such as the one for manual.
EsitlemeZamanlamaAyarWidget::EsitlemeZamanlamaAyarWidget(QWidget* ebeveyn)
    : RadioListAyarWidget(ayar().esitlemeZamanlamaType(), genelAyarDil().itemAyarlari(genelAyarDil().esitleme()),
                          {MenuEleman::yeni(0, genelAyarDil().manuel(), genelAyarDil().esitlemeManuelAciklama()),
                           MenuEleman::yeni(1, genelAyarDil().baslangista(), genelAyarDil().esitlemeBaslangictaAciklama()),
                           MenuEleman::yeni(2, genelAyarDil().aralikli(), genelAyarDil().esitlemeEkranKapanincaAciklama()),
                           MenuEleman::yeni(3, genelAyarDil().anlik(), genelAyarDil().esitlemeAnlikAciklama())},
                          [](int v) { ayar().setEsitlemeZamanlamaType(v); }, genelAyarIkonlu(Ikonlar::esitleme()), ebeveyn)
{
}

// Unlike the other choice rows here, this one neither reads nor writes the settings service: the
// caller supplies the value and receives the new code, 0 for scrollable or 1 for fixed.
EylemDugmesiKaydirmaAyarWidget::EylemDugmesiKaydirmaAyarWidget(int deger, std::function<void(int)> onChanged,
                                                               QWidget* ebeveyn)
    : RadioListAyarWidget(deger, genelAyarDil().eylemDugmesi(), menuSecenekleri({{0, genelAyarDil().kaydirilabilir()}, {1, genelAyarDil().sabit()}}),
                          std::move(onChanged), genelAyarIkonlu(Ikonlar::dikeyKaydirma()), ebeveyn)
{
}

// ---- phone rows

TelefonUzunlukAyarWidget::TelefonUzunlukAyarWidget(QWidget* ebeveyn) : AyarSatiri(ebeveyn)
{
    onAyarla(Ikonlar::telefon(), {});
    setBaslik(genelAyarDil().itemUzunluk(genelAyarDil().telefon()));
    ciz();
}

void TelefonUzunlukAyarWidget::ciz()
{
    // Read from the service on every call, so calling ciz() after a change is enough to show it.
    setAltBaslik(QString::number(ayar().telefonUzunluk()));
}

void TelefonUzunlukAyarWidget::satirTiklandi()
{
    auto gorev = degistir();
    Q_UNUSED(gorev);
}

QCoro::Task<void> TelefonUzunlukAyarWidget::degistir()
{
    QPointer<TelefonUzunlukAyarWidget> ben(this);
    const QString baslikMetni = baslik();
    auto gorev = Dialoglar::adedDialog(baslikMetni, baslikMetni, true, ayar().telefonUzunluk());
    const std::optional<qint64> uzunluk = co_await gorev;
    // A cancelled dialog changes nothing. A confirmed length is set even when the row has been
    // deleted meanwhile, since only the redraw needs the row.
    if (!uzunluk)
        co_return;
    ayar().setTelefonUzunluk(int(*uzunluk));
    if (ben)
        ciz();
}

TelefonUlkeKoduAyarWidget::TelefonUlkeKoduAyarWidget(QWidget* ebeveyn) : AyarSatiri(ebeveyn)
{
    onAyarla(Ikonlar::telefon(), {});
    setBaslik(genelAyarDil().telefonUlkeKodu());
    ciz();
}

void TelefonUlkeKoduAyarWidget::ciz()
{
    // The stored code shows until the country's code is known.
    setAltBaslik(ayar().telefonUlkeKodu());
    QPointer<TelefonUlkeKoduAyarWidget> ben(this);
    // The row is passed as a parameter because a coroutine keeps its parameters in its own frame.
    // A capture would live in the temporary lambda, which is destroyed at the end of this
    // statement while the coroutine may still be waiting.
    [](QPointer<TelefonUlkeKoduAyarWidget> satir) -> QCoro::Task<void> {
        auto gorev = TelefonKodServis::getKod();
        const std::optional<QString> kod = co_await gorev;
        // Only the subtitle changes here; the code found is not written to the settings. If none
        // is found, the stored one stays visible.
        if (satir && kod)
            satir->setAltBaslik(*kod);
    }(ben);
}

void TelefonUlkeKoduAyarWidget::satirTiklandi()
{
    auto gorev = degistir();
    Q_UNUSED(gorev);
}

QCoro::Task<void> TelefonUlkeKoduAyarWidget::degistir()
{
    QPointer<TelefonUlkeKoduAyarWidget> ben(this);
    // The dialog starts from the stored code, which can differ from the looked-up code in the
    // subtitle.
    auto gorev = Dialoglar::adDialog(genelAyarDil().telefonUlkeKodu(), genelAyarDil().telefonUlkeKodu(), ayar().telefonUlkeKodu());
    const std::optional<QString> kod = co_await gorev;
    if (!kod)
        co_return;
    ayar().setTelefonUlkeKodu(*kod);
    // ciz() shows the new code and starts another lookup, whose result may replace it in the
    // subtitle.
    if (ben)
        ciz();
}

// Turns the code chosen in MetinOlcekWidget into a factor: 1 gives 0.8 and 4 gives 1.4. Code 0
// (system), code 2 (normal) and any unknown code all give 1.0, so the factor alone does not tell
// whether the user chose a size.
double MetinOlcekType::getMetinOlcek()
{
    switch (ayar().metinOlcek()) {
    case 1: return 0.8;
    case 3: return 1.2;
    case 4: return 1.4;
    default: return 1.0;
    }
}

// Separates the two cases that share the factor 1.0: false for code 0, which follows the system,
// and true for code 2, a deliberate normal size.
bool MetinOlcekType::isOlcekSecildi()
{
    return ayar().metinOlcek() != 0;
}
