#pragma once

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/degisiklik_tutan.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/view/ders/ad_liste_controller.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"

#include <QPointer>

#include <any>
#include <exception>
#include <memory>
#include <vector>

// The editor of one name (a course, a pattern, a group, an outcome): adds one record after
// another, or edits one. Closing hands back the records added (add mode) or whether the edit was
// stored (edit mode).
template <class Tur>
class AdEditController : public ControllerBase, public DegisiklikTutan {
public:
    using Entity = typename Tur::Entity;
    static constexpr int enFazla = Tur::enFazla;

    AdEditController() : itemAd(Tur::itemAd()) {}

    const QString itemAd;
    Gozlenebilir<bool> isGuncelleme{false};
    // The name field as typed; the working copy follows it.
    Gozlenebilir<QString> ad{QString()};
    // Raised when the form is reset for the next record: the field empties, its message goes.
    Gozlenebilir<int> formSifirlama{0};
    Entity kayit;
    std::shared_ptr<Entity> gelen;
    std::vector<Entity> eklenenler;
    bool guncellendi = false;
    bool kaydedildi = false;

    virtual QCoro::Task<void> yuklendi()
    {
        if (const auto* arg = argumentAs<AdEditControllerArgument<Entity>>()) {
            if (arg->kayit) {
                gelen = arg->kayit;
                kayit.setKopya(*gelen);
                _acilisAdi = gelen->c;
                isGuncelleme.set(true);
                ad.set(kayit.c);
            } else if (!arg->klonAd.isEmpty()) {
                kayit = Entity();
                kayit.c = arg->klonAd;
                ad.set(kayit.c);
            }
        }
        girdileriSakla();
        co_return;
    }

    void onAdDegisti(const QString& metin)
    {
        kayit.c = metin;
        ad.set(metin);
    }
    // Whether the name differs from the one the screen opened with or saved last.
    bool degisiklikVar() const override { return ad() != _saklananAd; }

    // The field's message; empty when fine. The name counts as it will read back.
    static QString adHatasi(const QString& metin)
    {
        const QString saklanan = Tur::saklananAd(metin);
        if (saklanan.isEmpty())
            return DilGenel::inst().bosBirakmayiniz();
        if (saklanan.size() > enFazla)
            return DilGenel::inst().enFazlaAdetKarakterOlabilir(enFazla);
        return {};
    }

    QString baslik() const
    {
        if (isGuncelleme())
            return _acilisAdi;
        return StringExtension::kelimelerinIlkHarfiniBuyut(DilGenel::inst().yeniItem(itemAd));
    }

    // The form's checks, then no other record may hold the name as it will read back.
    QCoro::Task<bool> _isGecerli()
    {
        if (!adHatasi(kayit.c).isEmpty()) {
            ServisBildirim::uyari(DilGenel::inst().gerekliAlanlariDoldurunuz());
            co_return false;
        }
        const QString aranan = Tur::saklananAd(kayit.c);
        std::optional<int64_t> mevcut;
        try {
            auto t = Tur::ayniAdliId(aranan);
            mevcut = co_await t;
        } catch (const std::exception& e) {
            LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("AdEditController->_isGecerli"));
            ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
            co_return false;
        }
        if (mevcut && *mevcut != kayit.a) {
            ServisBildirim::uyari(DilGenel::inst().itemZatenMevcut(yazilanAd(aranan)));
            co_return false;
        }
        co_return true;
    }

    QCoro::Task<void> onEkle()
    {
        QPointer<AdEditController> self(this);
        auto g = _isGecerli();
        if (!co_await g || !self)
            co_return;
        Entity yeni = kayit.getKopya();
        yeni.a = 0;
        if (!yaz([&] { return Tur::ekle(yeni); }, "AdEditController->onEkle")) {
            ServisBildirim::uyari(DilGenel::inst().itemEklenemedi(itemAd));
            co_return;
        }
        yeni.c = Tur::saklananAd(yeni.c);
        kaydedildi = true;
        olay(EsitlemeOlayType::veriDegisti);
        ServisBildirim::olumlu(DilGenel::inst().itemEklendi(itemAd));
        eklenenler.push_back(yeni.getKopya());
        eklendi(yeni);
        kayit = yeniKopya();
        ad.set(QString());
        girdileriSakla();
        formSifirlama.set(formSifirlama() + 1);
    }

    QCoro::Task<void> onGuncelle()
    {
        QPointer<AdEditController> self(this);
        auto g = _isGecerli();
        if (!co_await g || !self)
            co_return;
        Entity kopya = kayit.getKopya();
        if (!yaz([&] { return Tur::guncelle(kopya); }, "AdEditController->onGuncelle")) {
            ServisBildirim::uyari(DilGenel::inst().itemGuncellenemedi(itemAd));
            co_return;
        }
        kopya.c = Tur::saklananAd(kopya.c);
        kayit.setKopya(kopya);
        kaydedildi = true;
        olay(EsitlemeOlayType::veriDegisti);
        ServisBildirim::olumlu(DilGenel::inst().itemGuncellendi(itemAd));
        if (gelen)
            gelen->setKopya(kopya);
        guncellendi = true;
        girdileriSakla();
        ekrandanCik();
    }

    // The save action: update or add by the mode.
    QCoro::Task<void> kaydet()
    {
        if (isGuncelleme()) {
            auto t = onGuncelle();
            co_await t;
        } else {
            auto t = onEkle();
            co_await t;
        }
    }

    virtual std::any sonuc() const
    {
        if (isGuncelleme())
            return guncellendi;
        return eklenenler;
    }

    // Leaves the screen with the result of the mode; asks first when a typed name is not saved.
    void onKapat()
    {
        Dialoglar::degisiklikVarsaSorKapat(this, degisiklikVar(), [this] { ekrandanCik(); });
    }
    void ekrandanCik()
    {
        Navigasyon& nav = Navigasyon::instance();
        if (EkranBase* m = nav.mevcut(); m && m->controller() == this)
            nav.pop(sonuc());
    }

protected:
    // A record was stored in add mode (its copy is already among the added).
    virtual void eklendi(const Entity&) {}
    // The working copy for the next record.
    virtual Entity yeniKopya() const { return Entity(); }
    // Takes the inputs as they stand for the saved state: at load and after each save.
    virtual void girdileriSakla() { _saklananAd = ad(); }

    void onReady() override
    {
        auto t = yuklendi();
        Q_UNUSED(t);
    }
    void onClose() override
    {
        if (kaydedildi)
            olay(EsitlemeOlayType::ekranKapatildi);
    }

    static void olay(EsitlemeOlayType tur)
    {
        auto t = EsitlemeOlayIsleyici::olay(tur);
        Q_UNUSED(t);
    }
    // A write of the row alone; a database error is logged and reads as false.
    template <class F>
    static bool yaz(F&& is, const char* yer)
    {
        try {
            return is();
        } catch (const std::exception& e) {
            LogHelper::inst().ekle(QString::fromUtf8(e.what()), QString::fromUtf8(yer));
            return false;
        }
    }

    QString _acilisAdi;
    QString _saklananAd;
};
