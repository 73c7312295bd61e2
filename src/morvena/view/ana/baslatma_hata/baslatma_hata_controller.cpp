/*
 * Turns the reason for a failed start into the text the screen shows and answers its three buttons
 * with coroutines. The callbacks in baglantilar() are shared by the whole program and have to be
 * filled before onInit runs, since the offer of a restore is decided there once. Saving the log
 * leaves the start alone, while trying again and a successful restore both end in a new start-up.
 * Failures in saving or restoring are logged and shown as a warning, and the coroutine returns
 * false.
 */
#include "morvena/view/ana/baslatma_hata/baslatma_hata_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/dialog/liste_dialog.h"
#include "morvena/core/dil.h"

#include <QFileInfo>
#include <QPointer>

namespace {

void logYaz(const QString& mesaj, const char* yer)
{
    LogHelper::ekleStatik(mesaj, QStringLiteral("BaslatmaHataController->") + QLatin1String(yer));
}

// Clears the busy flag however the flow ends, unless the screen went first.
class Mesgul {
public:
    Mesgul(BaslatmaHataController* c) : _c(c) { _c->isBusy.set(true); }
    ~Mesgul()
    {
        if (_c)
            _c->isBusy.set(false);
    }

private:
    // Becomes null when the controller is destroyed, so the destructor does not write to a flag
    // that is gone.
    QPointer<BaslatmaHataController> _c;
};

}

// One object made on the first call and handed out by reference: the caller that fills it changes
// what later readers see.
BaslatmaHataController::Baglantilar& BaslatmaHataController::baglantilar()
{
    static Baglantilar b;
    return b;
}

void BaslatmaHataController::onInit()
{
    if (const auto* a = argumentAs<BaslatmaHataArgument>()) {
        _ayrinti = a->ayrinti;
        _neden = a->neden;
        _tekrarDene = a->tekrarDene;
    }
    nedenMetni.set(FileHelper::nedenMetni(_neden));
    // Stays false when a callback is empty or listing the copies throws, so a failure here merely
    // hides the offer and the screen still opens.
    bool var = false;
    try {
        const auto& b = baglantilar();
        var = b.yukseltmeYedekleri && b.yukseltmeYedeginiGeriYukle && !b.yukseltmeYedekleri().isEmpty();
    } catch (const std::exception& e) {
        logYaz(QString::fromUtf8(e.what()), "onInit");
    }
    isYukseltmeYedegiVar.set(var);
}

QString BaslatmaHataController::gunlukDosyaAdi() const { return LogHelper::dosyaAdi(); }

QCoro::Task<void> BaslatmaHataController::tekrarDene()
{
    if (_tekrarDene) {
        // Copied: the start replaces this screen.
        const auto bastan = _tekrarDene;
        auto t = bastan();
        co_await t;
        co_return;
    }
    auto t = GenelAyar::inst().karsilamaEkraninaGit();
    co_await t;
}

QCoro::Task<bool> BaslatmaHataController::gunlukleriPaylas()
{
    try {
        auto t = FileHelper::paylasVeyaIndir({LogHelper::inst().getLoglar()});
        const bool sonuc = co_await t;
        co_return sonuc;
    } catch (const std::exception& e) {
        logYaz(QString::fromUtf8(e.what()), "gunlukleriPaylas");
        ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
        co_return false;
    }
}

QCoro::Task<bool> BaslatmaHataController::yukseltmeYedeginiGeriYukle()
{
    QPointer<BaslatmaHataController> ben(this);
    const DilGenel& dil = DilGenel::inst();
    // A copy of the callbacks, kept in the coroutine's own frame: it needs neither this controller
    // nor the shared object after a dialog.
    const Baglantilar b = baglantilar();
    if (!b.yukseltmeYedekleri || !b.yukseltmeYedeginiGeriYukle)
        co_return false;
    try {
        Dialoglar::Secenek onay;
        onay.baslik = dil.uyari();
        onay.mesaj = Dil::inst().yukseltmeOncesiVeriAciklama() + QStringLiteral("\n\n") + dil.yedekGeriYukleAciklama()
                     + QStringLiteral("\n\n") + dil.devamEtmekIstediginizdenEminMisiniz();
        onay.olumluYazi = dil.devamEt();
        onay.olumsuzYazi = dil.iptal();
        onay.ekOnaySayisi = 10;
        auto soru = Dialoglar::goster(onay);
        if (!co_await soru) {
            ServisBildirim::uyari(dil.iptalEdildi());
            co_return false;
        }
        // The dialog was awaited, and the screen may have been closed meanwhile; `this` must not
        // be used before this check.
        if (!ben)
            co_return false;

        MenuElemanListe kopyalar;
        for (const QString& yol : b.yukseltmeYedekleri())
            kopyalar << MenuEleman::yeni(yol, QFileInfo(yol).completeBaseName());
        // onInit saw at least one copy, but the files are listed afresh here and may be gone by
        // now; back() below needs a list that is not empty.
        if (kopyalar.isEmpty()) {
            ServisBildirim::uyari(dil.islemGerceklestirilemedi());
            co_return false;
        }
        ListeDialog::RadioSecenek rs;
        rs.iptalText = dil.iptal();
        rs.tamamText = dil.tamam();
        rs.secilmis = kopyalar.back();  // the newest copy
        auto secim = ListeDialog::radioDialog(dil.itemSec(dil.surum()), kopyalar, rs);
        const MenuElemanPtr secilen = co_await secim;
        if (!secilen) {
            ServisBildirim::uyari(dil.iptalEdildi());
            co_return false;
        }
        if (!ben)
            co_return false;

        std::optional<QString> hata;
        {
            // The inner block ends the busy state before the result is announced, also when the
            // restore throws.
            Mesgul mesgul(this);
            hata = b.yukseltmeYedeginiGeriYukle(secilen->deger.toString());
        }
        // A value here is the text of a refusal, shown as it is; an empty optional means the copy
        // is in place.
        if (hata) {
            ServisBildirim::uyari(*hata);
            co_return false;
        }
        ServisBildirim::olumlu(dil.islemTamamlandi());
    } catch (const std::exception& e) {
        logYaz(QString::fromUtf8(e.what()), "yukseltmeYedeginiGeriYukle");
        ServisBildirim::uyari(dil.islemGerceklestirilemedi());
        co_return false;
    }
    // The restored database goes through the whole start-up again.
    auto t = GenelAyar::inst().karsilamaEkraninaGit();
    co_await t;
    co_return true;
}
