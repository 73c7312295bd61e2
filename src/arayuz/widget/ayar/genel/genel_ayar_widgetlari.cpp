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
AyarServis& ayar()
{
    return GenelAyar::inst().ayarServis();
}

const DilGenel& dil()
{
    return DilGenel::inst();
}

void arayuzuYenidenCiz()
{
    auto gorev = GenelAyar::inst().arayuzuYenidenCiz();
    Q_UNUSED(gorev);
}

RadioListAyarSecenek ikonlu(QIcon ikon, bool altMetin = false)
{
    RadioListAyarSecenek s;
    s.icon = std::move(ikon);
    s.altMetinGoster = altMetin;
    return s;
}

MenuElemanListe aktifPasif()
{
    return menuSecenekleri({{0, dil().aktif()}, {1, dil().pasif()}});
}
}

TemaAyarWidget::TemaAyarWidget(QWidget* ebeveyn)
    : RadioListAyarWidget(ayar().tema(), dil().tema(),
                          menuSecenekleri({{0, dil().sistem()}, {1, dil().parlak()}, {2, dil().koyu()}}),
                          [](int v) {
                              ayar().setTema(v);
                              arayuzuYenidenCiz();
                          },
                          ikonlu(Ikonlar::renkDamlasi()), ebeveyn)
{
}

TemaGorunumAyarWidget::TemaGorunumAyarWidget(QWidget* ebeveyn)
    : RadioListAyarWidget(ayar().temaGorunum(), dil().gorunum(),
                          menuSecenekleri({{0, dil().klasik()}, {1, dil().modern()}}),
                          [](int v) {
                              ayar().setTemaGorunum(v);
                              arayuzuYenidenCiz();
                          },
                          ikonlu(Ikonlar::parilti()), ebeveyn)
{
}

MetinYonuAyarWidget::MetinYonuAyarWidget(QWidget* ebeveyn)
    : RadioListAyarWidget(ayar().metinYonu(), dil().metinYonu(),
                          menuSecenekleri({{0, dil().dileGore()}, {1, dil().soldanSaga()}, {2, dil().sagdanSola()}}),
                          [](int v) {
                              ayar().setMetinYonu(v);
                              arayuzuYenidenCiz();
                          },
                          ikonlu(Ikonlar::yonIsareti()), ebeveyn)
{
}

MetinOlcekWidget::MetinOlcekWidget(QWidget* ebeveyn)
    : RadioListAyarWidget(ayar().metinOlcek(), dil().metinOlcekleme(),
                          menuSecenekleri({{0, dil().sistem()}, {1, dil().kucuk()}, {2, dil().normal()}, {3, dil().buyuk()},
                                   {4, dil().cokBuyuk()}}),
                          [](int v) {
                              ayar().setMetinOlcek(v);
                              arayuzuYenidenCiz();
                          },
                          ikonlu(Ikonlar::buyukYazi()), ebeveyn)
{
}

namespace {
MenuElemanListe rakamSecenekleri(const QString& ornek)
{
    const GenelAyar& g = GenelAyar::inst();
    const auto yerel = g.locale();
    const std::optional<QString> dilKodu = yerel ? std::optional<QString>(yerel->languageCode()) : std::nullopt;
    return {
        MenuEleman::yeni(0, dil().dileGore(), g.rakamlariDileGoreCevir(dilKodu, ornek)),
        MenuEleman::yeni(1, dil().latinSayiSistemi(), ornek),
        MenuEleman::yeni(2, dil().doguArap(), g.rakamlariDileGoreCevir(QStringLiteral("ar"), ornek, 2)),
        MenuEleman::yeni(3, dil().farsca(), g.rakamlariDileGoreCevir(QStringLiteral("fa"), ornek, 3)),
        MenuEleman::yeni(4, dil().tamilce(), g.rakamlariDileGoreCevir(QStringLiteral("ta"), ornek, 4)),
    };
}
}

SayiSistemiAyarWidget::SayiSistemiAyarWidget(QString ornek, QWidget* ebeveyn)
    : RadioListAyarWidget(ayar().sayiSistemi(), dil().sayiSistemi(), rakamSecenekleri(ornek),
                          [](int v) {
                              ayar().setSayiSistemi(v);
                              GenelAyar::inst().isLatinRakamGuncelle();
                              arayuzuYenidenCiz();
                          },
                          ikonlu(Ikonlar::rakamIki(), true), ebeveyn)
{
}

SesliBildirimAyarWidget::SesliBildirimAyarWidget(QWidget* ebeveyn)
    : RadioListAyarWidget(ayar().sesliBildirim(), dil().sesliBildirim(), aktifPasif(),
                          [](int v) { ayar().setSesliBildirim(v); }, ikonlu(Ikonlar::muzikNotasi()), ebeveyn)
{
}

MenuElemanListe AsistanAyarWidget::secenekler()
{
    return menuSecenekleri({{0, dil().ekraninKenarinda()}, {1, dil().ekraninDisinda()}, {2, dil().devreDisi()}});
}

AsistanAyarWidget::AsistanAyarWidget(QWidget* ebeveyn)
    : RadioListAyarWidget(ayar().asistan(), dil().asistan(), secenekler(),
                          [](int v) {
                              auto gorev = asistanDegisti(v);
                              Q_UNUSED(gorev);
                          },
                          ikonlu(Ikonlar::destekTemsilcisi()), ebeveyn)
{
}

QCoro::Task<void> AsistanAyarWidget::asistanDegisti(int deger)
{
    if (deger == 2) {
        DialogSecenek soru;
        soru.baslik = dil().uyari();
        soru.mesaj = StringExtension::cumleEkle(dil().asistanDevreDisiKalacak(), dil().devamEtmekIstediginizdenEminMisiniz());
        soru.olumluYazi = dil().evet();
        soru.olumsuzYazi = dil().iptal();
        auto sor = Dialoglar::goster(std::move(soru));
        const bool evet = co_await sor;
        if (!evet)
            co_return;
        DialogSecenek bilgi;
        bilgi.baslik = dil().uyari();
        bilgi.mesaj = dil().asistaniEtkinlestirmeYolu();
        bilgi.olumluYazi = dil().tamam();
        auto bildir = Dialoglar::goster(std::move(bilgi));
        co_await bildir;
    }
    ayar().setAsistan(deger);
    YuzenDugmeServis::inst().durumDegisti();
}

QCoro::Task<void> AsistanAyarWidget::ayarDialog()
{
    const MenuElemanListe liste = secenekler();
    RadioDialogSecenek s;
    const int mevcut = ayar().asistan();
    for (const MenuElemanPtr& m : liste)
        if (m->deger.toInt() == mevcut)
            s.secilmis = m;
    auto gorev = ListeDialog::radioDialog(dil().asistan(), liste, std::move(s));
    const MenuElemanPtr secilen = co_await gorev;
    if (!secilen)
        co_return;
    auto degis = asistanDegisti(secilen->deger.toInt());
    co_await degis;
}

SistemKaplamaAyarWidget::SistemKaplamaAyarWidget(QWidget* ebeveyn)
    : RadioListAyarWidget(ayar().tamEkran(), dil().tamEkran(), aktifPasif(),
                          [](int v) {
                              ayar().setTamEkran(v);
                              auto gorev = SistemHelper::kaplamalariSifirla();
                              Q_UNUSED(gorev);
                          },
                          ikonlu(Ikonlar::tamEkran()), ebeveyn)
{
}

ArkaplanIslemleriWidget::ArkaplanIslemleriWidget(QWidget* ebeveyn)
    : RadioListAyarWidget(ayar().arkaplanIslemleri(), dil().arkaplanIslemleri(), aktifPasif(),
                          [](int v) {
                              ayar().setArkaplanIslemleri(v);
                              Bildirim::uyari(dil().uygulamayiTamamenKapatipYenidenAcmalisiniz());
                          },
                          ikonlu(Ikonlar::disli()), ebeveyn)
{
}

EkranAlintisiAyarWidget::EkranAlintisiAyarWidget(QWidget* ebeveyn)
    : RadioListAyarWidget(ayar().ekranAlintisi(), dil().ekranAlintisi(), aktifPasif(),
                          [](int v) { ayar().setEkranAlintisi(v); }, ikonlu(Ikonlar::kirp()), ebeveyn)
{
}

SmsUlkeKoduWidget::SmsUlkeKoduWidget(QWidget* ebeveyn)
    : RadioListAyarWidget(ayar().smslereUlkeKodunuEkle(), dil().smslereUlkeKodunuDahilEt(), aktifPasif(),
                          [](int v) { ayar().setSmslereUlkeKodunuEkle(v); }, ikonlu(Ikonlar::mesaj()), ebeveyn)
{
}

EsitlemeZamanlamaAyarWidget::EsitlemeZamanlamaAyarWidget(QWidget* ebeveyn)
    : RadioListAyarWidget(ayar().esitlemeZamanlamaType(), dil().itemAyarlari(dil().esitleme()),
                          {MenuEleman::yeni(0, dil().manuel(), dil().esitlemeManuelAciklama()),
                           MenuEleman::yeni(1, dil().baslangista(), dil().esitlemeBaslangictaAciklama()),
                           MenuEleman::yeni(2, dil().aralikli(), dil().esitlemeEkranKapanincaAciklama()),
                           MenuEleman::yeni(3, dil().anlik(), dil().esitlemeAnlikAciklama())},
                          [](int v) { ayar().setEsitlemeZamanlamaType(v); }, ikonlu(Ikonlar::esitleme()), ebeveyn)
{
}

EylemDugmesiKaydirmaAyarWidget::EylemDugmesiKaydirmaAyarWidget(int deger, std::function<void(int)> onChanged,
                                                               QWidget* ebeveyn)
    : RadioListAyarWidget(deger, dil().eylemDugmesi(), menuSecenekleri({{0, dil().kaydirilabilir()}, {1, dil().sabit()}}),
                          std::move(onChanged), ikonlu(Ikonlar::dikeyKaydirma()), ebeveyn)
{
}

// ---- phone rows

TelefonUzunlukAyarWidget::TelefonUzunlukAyarWidget(QWidget* ebeveyn) : AyarSatiri(ebeveyn)
{
    onAyarla(Ikonlar::telefon(), {});
    setBaslik(dil().itemUzunluk(dil().telefon()));
    ciz();
}

void TelefonUzunlukAyarWidget::ciz()
{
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
    if (!uzunluk)
        co_return;
    ayar().setTelefonUzunluk(int(*uzunluk));
    if (ben)
        ciz();
}

TelefonUlkeKoduAyarWidget::TelefonUlkeKoduAyarWidget(QWidget* ebeveyn) : AyarSatiri(ebeveyn)
{
    onAyarla(Ikonlar::telefon(), {});
    setBaslik(dil().telefonUlkeKodu());
    ciz();
}

void TelefonUlkeKoduAyarWidget::ciz()
{
    // The stored code shows until the country's code is known.
    setAltBaslik(ayar().telefonUlkeKodu());
    QPointer<TelefonUlkeKoduAyarWidget> ben(this);
    [](QPointer<TelefonUlkeKoduAyarWidget> satir) -> QCoro::Task<void> {
        auto gorev = TelefonKodServis::getKod();
        const std::optional<QString> kod = co_await gorev;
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
    auto gorev = Dialoglar::adDialog(dil().telefonUlkeKodu(), dil().telefonUlkeKodu(), ayar().telefonUlkeKodu());
    const std::optional<QString> kod = co_await gorev;
    if (!kod)
        co_return;
    ayar().setTelefonUlkeKodu(*kod);
    if (ben)
        ciz();
}

double MetinOlcekType::getMetinOlcek()
{
    switch (ayar().metinOlcek()) {
    case 1: return 0.8;
    case 3: return 1.2;
    case 4: return 1.4;
    default: return 1.0;
    }
}

bool MetinOlcekType::isOlcekSecildi()
{
    return ayar().metinOlcek() != 0;
}
