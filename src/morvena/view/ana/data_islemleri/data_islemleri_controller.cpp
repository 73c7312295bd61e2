/*
 * Opens the two backup screens and runs the two operations that replace or remove the user's data.
 * Deleting and restoring share one path: refuse while an esitleme run is going on, ask for
 * confirmation, do the work on the database, then load the standard data again. The database step
 * decides the outcome: if it fails the user gets a warning and nothing after it runs, while a
 * failure in loading the standard data is logged and the operation still counts as done.
 */
#include "morvena/view/ana/data_islemleri/data_islemleri_controller.h"

#include "arayuz/io/helper/cumle_extension.h"

#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/ana/data_islemleri/data_islemleri_rotalari.h"
#include "morvena/view/ana/data_islemleri/mesgul_bayragi.h"
#include "morvena/view/ana/data_islemleri/yedek_geri_yukleme_servis.h"
#include "morvena/view/ana/data_islemleri/yedekleme_helper.h"
#include "morvena/view/kagit/kagit_servis.h"

#include "morvenamodel/esitleme/esitleme_calisma.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/dialog/liste_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {

// Takes its texts by value because the callers build them as temporaries, which die before the
// answer is awaited; references would dangle in the waiting coroutine. A dialog that throws counts
// as a refusal, so nothing is deleted or restored without a clear yes.
QCoro::Task<bool> onayla(QString mesaj, QString olumlu)
{
    const DilGenel& dil = DilGenel::inst();
    Dialoglar::Secenek s;
    s.baslik = dil.uyari();
    s.mesaj = std::move(mesaj);
    s.olumsuzYazi = dil.iptal();
    s.olumluYazi = std::move(olumlu);
    s.ekOnaySayisi = 10;
    try {
        auto d = Dialoglar::goster(std::move(s));
        co_return co_await d;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("DataIslemleriController->onayla"));
        co_return false;
    }
}

// Also tells the user why, so a caller that gets true just leaves without a message of its own.
bool esitlemeSuruyorMu()
{
    if (!EsitlemeCalisma::isDevamEdiyor())
        return false;
    Bildirim::uyari(Dil::inst().esitlemeSurerkenYapilamaz());
    return true;
}

}  // namespace

void DataIslemleriController::googleDriveYedeklemeAc() { Navigasyon::instance().push(DataIslemleriRotalari::googleDriveYedekleme); }

void DataIslemleriController::manuelYedeklemeAc() { Navigasyon::instance().push(DataIslemleriRotalari::manuelYedekleme); }

QCoro::Task<void> DataIslemleriController::tumVerileriSil()
{
    QPointer<DataIslemleriController> self(this);
    const DilGenel& dil = DilGenel::inst();
    if (esitlemeSuruyorMu())
        co_return;
    auto onay = onayla(StringExtension::cumleEkle(dil.tumVerilerSilinecek(), dil.devamEtmekIstediginizdenEminMisiniz()), dil.sil());
    if (!co_await onay) {
        Bildirim::uyari(dil.iptalEdildi());
        co_return;
    }
    // A run may have started while the dialogs were open.
    if (!self || esitlemeSuruyorMu())
        co_return;
    // Lives until the coroutine ends, so it spans the awaits below and is released on the early
    // returns too.
    MesgulBayragi mesgul(this, isBusy);
    // Stays false when the deletion throws, so an exception and a plain refusal lead to the same
    // warning.
    bool silindi = false;
    try {
        silindi = Veritabani::inst().tumVerileriSil();
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("DataIslemleriController->tumVerileriSil"));
    }
    if (!silindi) {
        Bildirim::uyari(dil.silinemedi());
        co_return;
    }
    // Started after the local deletion has succeeded; a failed one has already returned and leaves
    // the server's data alone.
    YedeklemeHelper::sunucuVerileriniSilBaslat();
    // The installed built-in items went with their markers.
    try {
        auto yukle = StandartDataServis::init();
        co_await yukle;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("DataIslemleriController->tumVerileriSil"));
    }
    // No folder path means there is nothing to remove. A folder that cannot be removed completely
    // is logged, and the deletion is still reported as done, since the records are already gone.
    if (const std::optional<QString> kagit = KagitServis::getKagitKlasorYol()) {
        if (!QDir(*kagit).removeRecursively())
            LogHelper::inst().ekle(QStringLiteral("cannot remove ") + *kagit, QStringLiteral("DataIslemleriController->tumVerileriSil"));
    }
    Bildirim::olumlu(dil.silindi());
}

QCoro::Task<void> DataIslemleriController::yukseltmeYedeginiGeriYukle()
{
    QPointer<DataIslemleriController> self(this);
    const DilGenel& dil = DilGenel::inst();
    if (esitlemeSuruyorMu())
        co_return;
    auto onay = onayla(dil.yedekGeriYukleAciklama() + QStringLiteral("\n\n") + dil.devamEtmekIstediginizdenEminMisiniz(),
                       dil.devamEt());
    if (!co_await onay) {
        Bildirim::uyari(dil.iptalEdildi());
        co_return;
    }
    if (!self)
        co_return;
    MesgulBayragi mesgul(this, isBusy);
    MenuElemanListe secenekler;
    for (const QString& yol : YedekGeriYuklemeServis::yukseltmeYedekleri())
        secenekler << MenuEleman::yeni(yol, QFileInfo(yol).completeBaseName());
    ListeDialog::RadioSecenek rs;
    rs.iptalText = dil.iptal();
    rs.tamamText = dil.tamam();
    // Null until a copy is picked: cancelling and a dialog that throws both end in the "cancelled"
    // branch below.
    MenuElemanPtr secim;
    try {
        auto d = ListeDialog::radioDialog(dil.itemSec(dil.surum()), secenekler, rs);
        secim = co_await d;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("DataIslemleriController->yukseltmeYedeginiGeriYukle"));
    }
    if (!secim) {
        Bildirim::uyari(dil.iptalEdildi());
        co_return;
    }
    const GeriYuklemeSonuc sonuc = YedekGeriYuklemeServis::yukseltmeYedeginiGeriYukle(secim->deger.toString());
    // On failure the standard data is not loaded again and geriYuklemeBitti is not called; the
    // result is turned into the user's text.
    if (!sonuc.isBasarili()) {
        Bildirim::uyari(YedeklemeHelper::hataMetni(sonuc));
        co_return;
    }
    // Loading the standard data needs an open database, so the step is skipped when the restore
    // leaves it closed.
    if (Veritabani::inst().isAcik()) {
        try {
            auto yukle = StandartDataServis::init();
            co_await yukle;
        } catch (const std::exception& e) {
            LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("DataIslemleriController->yukseltmeYedeginiGeriYukle"));
        }
    }
    Bildirim::olumlu(dil.islemTamamlandi());
    // Comes last, after the standard data has been loaded into the restored database and success
    // has been announced.
    auto bitti = YedeklemeHelper::geriYuklemeBitti();
    co_await bitti;
}
