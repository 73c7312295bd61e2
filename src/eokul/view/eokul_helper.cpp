#include "eokul/view/eokul_helper.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/applikasyon.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/dialog/liste_dialog.h"
#include "eokul/onbellek/onbellek_helper.h"
#include "eokul/view/otomatik/ogrenci_secim_controller.h"

namespace eokul {

namespace {

// The chosen row's value as a whole number; 0 for none.
int eokulHelperSecilen(const MenuElemanPtr& secilen)
{
    if (!secilen)
        return 0;
    bool tamam = false;
    const int deger = secilen->deger.toString().toInt(&tamam);
    return tamam ? deger : 0;
}

} // namespace

QString EokulHelper::alinamadiMesaji()
{
    return QStringLiteral("Öğrenciler alınamadı. E-okul üzerinden öğrencilerinizi kontrol edebilirsiniz\n\n"
                          "Liseler için \"Ortaöğretim Öğrenci İşlemleri\" ekranında öğrenciler listelenebiliyor "
                          "olmalıdır\n\n"
                          "İlkokul ve Ortaokul için \"Hızlı Not Giriş\" ekranında öğrenciler listelenebiliyor olmalıdır");
}

QString EokulHelper::beklenmedikMesaji()
{
    return QStringLiteral("E-okuldan beklenmeyen bir yanıt geldi. Hiçbir bilgi kaydedilmedi. Lütfen daha sonra tekrar "
                          "deneyiniz.");
}

QCoro::Task<int> EokulHelper::getGirisYontemi()
{
    MenuElemanListe satirlar;
    satirlar << MenuEleman::yeni(int(bilgisayardan), QStringLiteral("Bilgisayardan"), QStringLiteral("Tavsiye Edilen"));
    if (!Applikasyon::isWindows()) {
        satirlar << MenuEleman::yeni(int(edevlet), QStringLiteral("E-devlet"), QStringLiteral("Tavsiye Edilen (Öğretmen)"));
        satirlar << MenuEleman::yeni(int(mebbis), QStringLiteral("Mebbis"), QStringLiteral("MEB İntenet Hattı Kullanılmalı"));
    }
    satirlar << MenuEleman::yeni(int(eokulGiris), QStringLiteral("E-okul"), QStringLiteral("MEB Dışı Personel"));
    auto is = ListeDialog::radioDialog(QStringLiteral("E-Okula Nasıl Giriş Yapacaksınız"), satirlar);
    co_return eokulHelperSecilen(co_await is);
}

QCoro::Task<int> EokulHelper::getIslemType()
{
    MenuElemanListe satirlar;
    satirlar << MenuEleman::yeni(0, QStringLiteral("Otomatik"));
    if (!Applikasyon::isWindows())
        satirlar << MenuEleman::yeni(1, QStringLiteral("Manuel"));
    auto is = ListeDialog::radioDialog(QStringLiteral("İşlem Türü"), satirlar);
    co_return eokulHelperSecilen(co_await is);
}

QCoro::Task<bool> EokulHelper::bilgileriAl(std::shared_ptr<EokulSonucData> sonuc, std::vector<OgrenciPtr> ogrenciler,
                                          std::optional<int> eokulIslemType)
{
    if (!sonuc)
        sonuc = std::make_shared<EokulSonucData>();
    auto baglanti = InternetHelper::internetVar(true);
    if (!co_await baglanti)
        co_return false;
    const EokulTalepData talep = EokulTalepData::getEokulTalepData(ogrenciler);
    int tur = 0;
    if (eokulIslemType) {
        tur = *eokulIslemType;
    } else {
        auto soru = getIslemType();
        tur = co_await soru;
    }
    if (tur == 0) {
        auto ekran = Navigasyon::instance().pushBekle(QLatin1String(bilgiAliciRota), BilgiAliciControllerArgument{sonuc, talep});
        co_await ekran;
    } else if (tur == 1) {
        auto ekran = Navigasyon::instance().pushBekle(QLatin1String(manuelAlRota), ManuelAlControllerArgument{sonuc, talep});
        co_await ekran;
    }

    Dialoglar::Secenek dialog;
    dialog.baslik = DilGenel::inst().uyari();
    dialog.olumluYazi = DilGenel::inst().tamam();
    // A page that came in an unknown shape is trusted in no part, whatever it held.
    if (sonuc->tamamlanma == EokulSonucData::Tamamlanma::beklenmedik) {
        dialog.mesaj = beklenmedikMesaji();
        auto goster = Dialoglar::goster(dialog);
        co_await goster;
        co_return false;
    }
    if (sonuc->isAlindi())
        co_return true;
    dialog.mesaj = alinamadiMesaji();
    auto goster = Dialoglar::goster(dialog);
    co_await goster;
    co_return false;
}

QCoro::Task<void> EokulHelper::setEokulTalepData(EokulAlinacakData& alinacak, EokulTalepData talep, bool isSadeceDersler)
{
    MenuElemanListe satirlar;
    if (talep.isViruTelefonlari && !isSadeceDersler)
        satirlar << MenuEleman::yeni(1, QStringLiteral("Anne Baba Telefonları"), QStringLiteral("Sadece İdareciler İçin"));
    if (talep.isResimler && !isSadeceDersler)
        satirlar << MenuEleman::yeni(2, QStringLiteral("Öğrenci Fotoğrafları"));
    if (talep.isCinsiyet && !isSadeceDersler)
        satirlar << MenuEleman::yeni(3, QStringLiteral("Cinsiyet"));
    if (talep.isDersler)
        satirlar << MenuEleman::yeni(4, QStringLiteral("Dersler"));
    if (!satirlar.isEmpty()) {
        ListeDialog::Secenek secenek;
        secenek.isTopluSecim = true;
        secenek.iptalText = QStringLiteral("Atla");
        auto is = ListeDialog::getSecilenler(QStringLiteral("Ek Olarak Alınacak Bilgiler"), satirlar,
                                             DilGenel::inst().tamam(), secenek);
        const auto secilenler = co_await is;
        for (const MenuElemanPtr& s : secilenler.value_or(MenuElemanListe())) {
            switch (eokulHelperSecilen(s)) {
            case 1: alinacak.isViruTelefonlari = true; break;
            case 2: alinacak.isResimler = true; break;
            case 3: alinacak.isCinsiyet = true; break;
            case 4: alinacak.isDersler = true; break;
            default: break;
            }
        }
    }
    if (!(alinacak.isViruTelefonlari || alinacak.isResimler || alinacak.isCinsiyet) || talep.ogrenciler.empty())
        co_return;

    Dialoglar::Secenek soru;
    soru.baslik = QStringLiteral("Öğrencileri Seçebilirsiniz");
    soru.mesaj = QStringLiteral("Ek bilgileri alınacak öğrencileri seçebilirsiniz\n\nBu şekilde zaten bilgileri olan "
                                "öğrencileri atlayabilir ve sadece bilgileri olmayan öğrencileri alabilirsiniz");
    soru.olumsuzYazi = DilGenel::inst().hayir();
    soru.olumluYazi = DilGenel::inst().evet();
    auto evet = Dialoglar::goster(soru);
    if (!co_await evet)
        co_return;
    auto ekran = Navigasyon::instance().pushBekle(QLatin1String(ogrenciSecimRota),
                                                  OgrenciSecimControllerArgument{talep.ogrenciler});
    const std::any sonuc = co_await ekran;
    if (const auto* secilenler = std::any_cast<std::vector<OgrenciPtr>>(&sonuc))
        alinacak.ogrenciler = *secilenler;
}

QCoro::Task<bool> EokulHelper::isMebbisKodDogrulamaGerekiyor()
{
    auto oku = OnBellekHelper::onBellekGetir();
    const auto kayit = co_await oku;
    co_return kayit && kayit->durum == 1;
}

} // namespace eokul
