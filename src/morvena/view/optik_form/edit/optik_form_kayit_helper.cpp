/*
 * Wraps the form table, the confirmation dialog and the synchronisation events for the editors,
 * turning a failed write into one warning and a false result, so that callers only test what comes
 * back.
 */
#include "morvena/view/optik_form/edit/optik_form_kayit_helper.h"

#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <exception>

bool OptikFormKayitHelper::yaz(OptikFormEntity& form, bool guncelle, const QString& itemAd, const QString& yer)
{
    bool tamam = false;
    try {
        tamam = guncelle ? Veritabani::inst().optikForm().guncelle(form) : Veritabani::inst().optikForm().ekle(form);
    } catch (const std::exception& e) {
        // tamam is still false here, so an exception falls through to the same warning as a
        // refused write.
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), yer);
    }
    if (!tamam) {
        const DilGenel& g = DilGenel::inst();
        ServisBildirim::uyari(guncelle ? g.itemGuncellenemedi(itemAd) : g.itemEklenemedi(itemAd));
    }
    return tamam;
}

QCoro::Task<bool> OptikFormKayitHelper::degisiklikOnayi()
{
    const DilGenel& g = DilGenel::inst();
    Dialoglar::Secenek s;
    s.baslik = g.uyari();
    s.mesaj = StringExtension::cumleEkle(Dil::inst().optikFormuDegistiriyorsunuz(), g.devamEtmekIstediginizdenEminMisiniz());
    s.olumluYazi = g.evet();
    s.olumsuzYazi = g.iptal();
    auto onay = Dialoglar::goster(s);
    co_return co_await onay;
}

void OptikFormKayitHelper::olay(EsitlemeOlayType tur)
{
    // The task is dropped, yet QCoro lets it run on, so the caller may go ahead before the event
    // is handled.
    auto t = EsitlemeOlayIsleyici::olay(tur);
    Q_UNUSED(t);
}
