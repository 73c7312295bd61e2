/*
 * Steers an e-Okul import through dialogs and pushed screens. bilgileriAl is the centre: it checks
 * the connection, settles the operation kind, opens the matching screen and then judges the result
 * object it shared with that screen. mebbisKodDogrulama goes ahead of it when a sign-in stopped at
 * a verification code: it sends codes through _mebbisKoduGonder and passes the cached kind on to
 * bilgileriAl. No state is kept between calls here; the cache record and the caller's result
 * object carry it.
 */
#include "eokul/view/eokul_helper.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/applikasyon.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/dialog/liste_dialog.h"
#include "eokul/eokul_ayar.h"
#include "eokul/eokul_istemci.h"
#include "eokul/onbellek/onbellek_helper.h"
#include "eokul/view/otomatik/ogrenci_secim_controller.h"

#include <QNetworkCookie>
#include <QSet>
#include <QStringList>

#include <exception>

namespace eokul {

namespace {

// The chosen row's value as a whole number; 0 for none.
int eokulHelperSecilen(const MenuElemanPtr& secilen)
{
    if (!secilen)
        return 0;
    bool tamam = false;
    const int deger = secilen->deger.toString().toInt(&tamam);
    // Text that is no whole number also gives 0: "4" gives 4, "abc" gives 0. Callers then see the
    // same answer as for a closed dialog.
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
    // The row values are the GirisYontemi numbers themselves, so the chosen value can be returned
    // without a lookup, and a closed dialog's 0 equals iptal.
    MenuElemanListe satirlar;
    satirlar << MenuEleman::yeni(int(bilgisayardan), QStringLiteral("Bilgisayardan"), QStringLiteral("Tavsiye Edilen"));
    // On Windows the list holds just bilgisayardan (4) and eokulGiris (2).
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
    // On Windows automatic is the single row, so the answer there is 0 whether it is chosen or the
    // dialog is closed.
    if (!Applikasyon::isWindows())
        satirlar << MenuEleman::yeni(1, QStringLiteral("Manuel"));
    auto is = ListeDialog::radioDialog(QStringLiteral("İşlem Türü"), satirlar);
    co_return eokulHelperSecilen(co_await is);
}

QCoro::Task<bool> EokulHelper::bilgileriAl(std::shared_ptr<EokulSonucData> sonuc, std::vector<OgrenciPtr> ogrenciler,
                                          std::optional<int> eokulIslemType)
{
    // The result is read again after the screen closes, so an object has to exist even when the
    // caller passed none.
    if (!sonuc)
        sonuc = std::make_shared<EokulSonucData>();
    auto baglanti = InternetHelper::internetVar(true);
    if (!co_await baglanti)
        co_return false;
    const EokulTalepData talep = EokulTalepData::getEokulTalepData(ogrenciler);
    int tur = 0;
    // A given kind, 0 included, skips the question. mebbisKodDogrulama depends on this to carry on
    // with the cached kind.
    if (eokulIslemType) {
        tur = *eokulIslemType;
    } else {
        auto soru = getIslemType();
        tur = co_await soru;
    }
    // What the screen returns is dropped; the outcome comes from `sonuc`, which it shares. A kind
    // other than 0 and 1 opens no screen, and `sonuc` is then judged just as the caller handed it
    // in.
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
    // Each row's number is matched by a case in the switch below, so the two must change together.
    // With all four flags of `talep` set, rows 1 to 4 are offered; with isSadeceDersler as well,
    // row 4 alone.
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
        // A dialog left without an answer gives no list, which reads as nothing ticked. Flags the
        // caller had already set stay set, since no case clears one.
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
    // Tests `alinacak`, not the ticked rows, so flags the caller set beforehand lead to the
    // student question too. Ticking courses alone ends here.
    if (!(alinacak.isViruTelefonlari || alinacak.isResimler || alinacak.isCinsiyet) || talep.ogrenciler.empty())
        co_return;

    Dialoglar::Secenek soru;
    soru.baslik = QStringLiteral("Öğrencileri Seçebilirsiniz");
    soru.mesaj = QStringLiteral("Ek bilgileri alınacak öğrencileri seçebilirsiniz\n\nBu şekilde zaten bilgileri olan "
                                "öğrencileri atlayabilir ve sadece bilgileri olmayan öğrencileri alabilirsiniz");
    soru.olumsuzYazi = DilGenel::inst().hayir();
    soru.olumluYazi = DilGenel::inst().evet();
    auto evet = Dialoglar::goster(soru);
    // Declining leaves alinacak.ogrenciler as the caller had it.
    if (!co_await evet)
        co_return;
    auto ekran = Navigasyon::instance().pushBekle(QLatin1String(ogrenciSecimRota),
                                                  OgrenciSecimControllerArgument{talep.ogrenciler});
    const std::any sonuc = co_await ekran;
    // The pointer form of any_cast gives null instead of throwing, so a screen closed with
    // nothing, or with another type, leaves the student list untouched.
    if (const auto* secilenler = std::any_cast<std::vector<OgrenciPtr>>(&sonuc))
        alinacak.ogrenciler = *secilenler;
}

QCoro::Task<bool> EokulHelper::isMebbisKodDogrulamaGerekiyor()
{
    auto oku = OnBellekHelper::onBellekGetir();
    const auto kayit = co_await oku;
    // State 1 marks a code still to be entered; a missing record counts as nothing pending.
    co_return kayit && kayit->durum == 1;
}

QString EokulHelper::kodDogrulanamadiMesaji()
{
    return QStringLiteral("Kod doğrulanamadı lütfen tekrar deneyin");
}

QCoro::Task<bool> EokulHelper::_mebbisKoduGonder(OnBellekData kayit, qint64 kod)
{
    using Site = EokulAyar::Site;
    // The cached cookies first: of two with one name the first is sent.
    QStringList cerezler;
    // Names already taken. With A=1 in the cache and A=2, B=3 in the web store, the result is A=1
    // and B=3; a name repeated inside one source also keeps its first value.
    QSet<QString> adlar;
    for (const CookieData& c : kayit.cookieler)
        if (!adlar.contains(c.name)) {
            adlar.insert(c.name);
            cerezler << c.name + QLatin1Char('=') + c.value;
        }
    auto depo = WebCerezDeposu::aktif().getCerezler(EokulAyar::adres(Site::mebbisDogrulama, QStringLiteral("/")));
    for (const QNetworkCookie& c : co_await depo) {
        const QString ad = QString::fromUtf8(c.name());
        if (!adlar.contains(ad)) {
            adlar.insert(ad);
            cerezler << ad + QLatin1Char('=') + QString::fromUtf8(c.value());
        }
    }
    const QByteArray cerez = cerezler.join(QLatin1Char(',')).toUtf8();

    // The code goes in the "txtCode" field only.
    QList<QPair<QString, QString>> alanlar;
    // The remaining cached fields go back unchanged and in their cached order.
    for (const StateData& s : kayit.stateler)
        alanlar << qMakePair(s.ad, s.ad == QLatin1String("txtCode") ? QString::number(kod) : s.value);

    EokulIstemci istemci(std::nullopt);
    istemci.setDuzYanit(true);
    auto gonder = istemci.postForm(EokulAyar::adres(Site::mebbis, QStringLiteral("/redirect.aspx")), alanlar,
                                   {{"Cookie", cerez}, {"Origin", EokulAyar::kok(Site::mebbis).toUtf8()}});
    const EokulYanit yanit = co_await gonder;
    const QList<QByteArray> yer = yanit.baslik("location");
    // Acceptance is read from the location header, not from the status: with none, or a blank one,
    // the code counts as refused.
    if (yer.isEmpty() || yer.first().trimmed().isEmpty())
        co_return false;
    // Only an https address on a MEBBIS site is followed; anything else reads as a refusal.
    const QUrl hedef = EokulAyar::adres(Site::mebbis).resolved(QUrl(QString::fromUtf8(yer.first().trimmed())));
    if (!EokulAyar::isSite(hedef, Site::mebbis) && !EokulAyar::isSite(hedef, Site::mebbisDogrulama)) {
        LogHelper::inst().ekle(QStringLiteral("the verification reply leads outside the MEBBIS sites"),
                               QStringLiteral("EokulHelper->mebbisKodDogrulama"));
        co_return false;
    }
    // The reply is not looked at, but the visit must come before the cache is rewritten: if it
    // throws, the pending record stays in place.
    auto git = istemci.get(hedef, {{"Cookie", cerez}});
    co_await git;
    auto kaydet = OnBellekHelper::onBellekKaydet(kayit.eokulIslemType, {},
                                                 EokulAyar::adres(Site::mebbisDogrulama, QStringLiteral("/index.aspx")).toString());
    co_await kaydet;
    co_return true;
}

QCoro::Task<bool> EokulHelper::mebbisKodDogrulama(std::shared_ptr<EokulSonucData> sonuc, Gozlenebilir<bool>& mesgul,
                                                 std::vector<OgrenciPtr> ogrenciler)
{
    int tur = 0;
    bool denendi = false;
    for (;;) {
        // Read anew on each round, because the record can disappear or change state while a dialog
        // is open or a code is being checked.
        auto oku = OnBellekHelper::onBellekGetir();
        const std::optional<OnBellekData> kayit = co_await oku;
        if (!kayit || kayit->durum != 1) {
            // The cache ran out while the user retried.
            if (denendi)
                mesgul.set(false);
            co_return false;
        }
        // Taken before the dialog, because cancelling clears the cache while bilgileriAl still
        // needs the kind.
        tur = kayit->eokulIslemType;
        auto soru = Dialoglar::adedDialog(QStringLiteral("Doğrulama Kodu"), QStringLiteral("Meb Ajanda Kodunu Giriniz"), false);
        const std::optional<qint64> kod = co_await soru;
        // Cancelling gives up the code, not the import: the cache is cleared, the loop ends and
        // bilgileriAl runs.
        if (!kod) {
            auto temizle = OnBellekHelper::onBellekTemizle();
            co_await temizle;
            break;
        }
        mesgul.set(true);
        denendi = true;
        // Stays true when sending throws: the failure is logged and the loop ends in the import.
        // Only a plain refusal asks for the code again.
        bool kabul = true;
        try {
            auto gonder = _mebbisKoduGonder(*kayit, *kod);
            kabul = co_await gonder;
        } catch (const std::exception& e) {
            LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("EokulHelper->mebbisKodDogrulama"));
        }
        if (kabul)
            break;
        Bildirim::uyari(kodDogrulanamadiMesaji());
    }
    // Switched off before the import, which brings up dialogs and a screen of its own.
    mesgul.set(false);
    auto al = bilgileriAl(std::move(sonuc), std::move(ogrenciler), tur);
    co_return co_await al;
}

} // namespace eokul
