#include "morvena/view/mesaj_sablon/mesaj_sablon_liste_controller.h"

#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/ikonlar.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_edit_controller.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_standart.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/mesaj_sablon/mesaj_sablon_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QPointer>

#include <algorithm>

namespace {
void mesajSablonListeOlay(EsitlemeOlayType tur)
{
    auto t = EsitlemeOlayIsleyici::olay(tur);
    Q_UNUSED(t);
}
}

MesajSablonListeController::MesajSablonListeController()
    : item(Dil::inst().mesajSablon()), baslik(Dil::inst().mesajSablonlari())
{
}

QCoro::Task<std::shared_ptr<MesajSablonEntity>> MesajSablonListeController::tekilSec()
{
    auto t = Navigasyon::instance().pushBekle(rota, MesajSablonListeControllerArgument{});
    const std::any sonuc = co_await t;
    if (const auto* s = std::any_cast<std::shared_ptr<MesajSablonEntity>>(&sonuc))
        co_return *s;
    co_return std::shared_ptr<MesajSablonEntity>();
}

QCoro::Task<void> MesajSablonListeController::yuklendi()
{
    QPointer<MesajSablonListeController> self(this);
    mesgul.set(true);
    auto t = StandartDataServis::tumMesajSablonlar();
    std::vector<Oge> hepsi = co_await t;
    if (!self)
        co_return;
    if (hepsi.empty()) {
        auto v = MesajSablonStandart::standartOlustur();
        co_await v;
        if (!self)
            co_return;
        auto t2 = StandartDataServis::tumMesajSablonlar();
        hepsi = co_await t2;
        if (!self)
            co_return;
    }
    auto s = sirala(std::move(hepsi));
    co_await s;
    if (!self)
        co_return;
    if (argumentAs<MesajSablonListeControllerArgument>())
        secimIcin.set(true);
    mesgul.set(false);
}

QCoro::Task<void> MesajSablonListeController::sirala(std::optional<std::vector<Oge>> liste)
{
    QPointer<MesajSablonListeController> self(this);
    std::vector<Oge> sablonlar;
    if (liste) {
        sablonlar = std::move(*liste);
    } else {
        auto t = StandartDataServis::tumMesajSablonlar();
        sablonlar = co_await t;
        if (!self)
            co_return;
    }
    const int anahtar = ayar.siralamaType();
    const bool artan = ayar.isArtan();
    // Names compare by code unit, not by collation.
    const auto kucuk = [anahtar](const Oge& x, const Oge& y) { return anahtar == 0 ? x->c < y->c : x->a < y->a; };
    if (anahtar == 0 || anahtar == 1)
        std::stable_sort(sablonlar.begin(), sablonlar.end(),
                         [&](const Oge& x, const Oge& y) { return artan ? kucuk(x, y) : kucuk(y, x); });
    auto y = tur();
    co_await y;
    if (!self)
        co_return;
    auto f = filtrele(std::move(sablonlar));
    co_await f;
}

QCoro::Task<void> MesajSablonListeController::onTextDegisti(QString aranan)
{
    QPointer<MesajSablonListeController> self(this);
    const QString buyuk = aranan.toUpper();
    auto t = StandartDataServis::tumMesajSablonlar();
    std::vector<Oge> hepsi = co_await t;
    if (!self)
        co_return;
    std::vector<Oge> kalan;
    for (Oge& s : hepsi)
        if (buyuk.isEmpty() || s->c.toUpper().contains(buyuk))
            kalan.push_back(std::move(s));
    auto s = sirala(std::move(kalan));
    co_await s;
}

QCoro::Task<void> MesajSablonListeController::onItemTiklandi(Oge sablon)
{
    if (secimIcin()) {
        Navigasyon::instance().pop(std::any(sablon));
        co_return;
    }
    if (secimModu()) {
        secimiCevir(sablon);
        co_return;
    }
    auto t = itemDialog(std::move(sablon));
    co_await t;
}

QCoro::Task<void> MesajSablonListeController::onItemUzunTiklandi(Oge sablon)
{
    if (secimIcin()) {
        Navigasyon::instance().pop(std::any(sablon));
        co_return;
    }
    if (!secimModu())
        secimModu.set(true);
    secimiCevir(sablon);
    co_return;
}

QCoro::Task<void> MesajSablonListeController::itemDialog(Oge sablon)
{
    QPointer<MesajSablonListeController> self(this);
    const auto calistir = [self, sablon](int secim) {
        Navigasyon::instance().overlaylariKapat();
        if (!self)
            return;
        if (secim == 0) {
            auto t = self->onDuzenle(sablon);
            Q_UNUSED(t);
        } else if (secim == 1) {
            auto t = self->onSil(sablon);
            Q_UNUSED(t);
        } else {
            auto t = self->onEkleEkrani(sablon->d);
            Q_UNUSED(t);
        }
    };
    const DilGenel& dil = DilGenel::inst();
    BottomDialogSecenek s;
    s.itemListe = {
        {.icon = Ikonlar::sembol(QStringLiteral("✎")), .baslik = dil.guncelle(), .eylem = [calistir] { calistir(0); }},
        {.icon = Ikonlar::sembol(QStringLiteral("🗑")), .baslik = dil.sil(), .eylem = [calistir] { calistir(1); }},
        {.icon = Ikonlar::sembol(QStringLiteral("⧉")), .baslik = dil.klonla(), .eylem = [calistir] { calistir(2); }},
    };
    auto t = BottomDialog::goster(sablon->c, s);
    co_await t;
}

QCoro::Task<void> MesajSablonListeController::onDuzenle(Oge sablon)
{
    if (sablon->e != 1) {
        auto t = onGuncelleEkrani(std::move(sablon));
        co_await t;
        co_return;
    }
    const DilGenel& dil = DilGenel::inst();
    DialogSecenek s;
    s.baslik = dil.uyari();
    s.mesaj = dil.sistemKaydiGuncellenemez() + QStringLiteral(". ") + dil.klonlamakIstermisiniz();
    s.olumsuzYazi = dil.iptal();
    s.olumluYazi = dil.klonla();
    QPointer<MesajSablonListeController> self(this);
    auto d = Dialoglar::goster(s);
    const bool evet = co_await d;
    if (!self || !evet)
        co_return;
    auto t = onEkleEkrani(sablon->d);
    co_await t;
}

QCoro::Task<void> MesajSablonListeController::onEkleEkrani(std::optional<QString> klonMesaj)
{
    QPointer<MesajSablonListeController> self(this);
    auto t = Navigasyon::instance().pushBekle(MesajSablonEditController::rota,
                                              MesajSablonEditControllerArgument{std::move(klonMesaj), nullptr});
    const std::any sonuc = co_await t;
    if (!self)
        co_return;
    if (const auto* eklenenler = std::any_cast<std::vector<MesajSablonEntity>>(&sonuc)) {
        std::vector<Oge> ogeler;
        for (const MesajSablonEntity& s : *eklenenler)
            ogeler.push_back(std::make_shared<MesajSablonEntity>(s));
        if (!ogeler.empty()) {
            auto e = ekleToplu(std::move(ogeler));
            co_await e;
        }
        co_return;
    }
    auto y = yuklendi();
    co_await y;
}

QCoro::Task<void> MesajSablonListeController::onGuncelleEkrani(Oge sablon)
{
    QPointer<MesajSablonListeController> self(this);
    auto t = Navigasyon::instance().pushBekle(MesajSablonEditController::rota,
                                              MesajSablonEditControllerArgument{std::nullopt, sablon});
    const std::any sonuc = co_await t;
    if (self && std::any_cast<bool>(&sonuc)) {
        auto g = guncelle();
        co_await g;
    }
}

QCoro::Task<void> MesajSablonListeController::onSil(Oge sablon)
{
    auto t = onSilToplu({std::move(sablon)});
    co_await t;
}

QCoro::Task<void> MesajSablonListeController::onSilToplu(std::vector<Oge> sablonlar)
{
    if (sablonlar.empty())
        co_return;
    const DilGenel& dil = DilGenel::inst();
    const QString soru =
        sablonlar.size() == 1 ? dil.itemSilinecek(item) : dil.adetItemSilinecek(qint64(sablonlar.size()), item);
    DialogSecenek s;
    s.baslik = dil.uyari();
    s.mesaj = soru + QStringLiteral(". ") + dil.devamEtmekIstediginizdenEminMisiniz();
    s.olumsuzYazi = dil.iptal();
    s.olumluYazi = dil.sil();
    QPointer<MesajSablonListeController> self(this);
    auto d = Dialoglar::goster(s);
    const bool evet = co_await d;
    if (!self || !evet)
        co_return;
    std::vector<Oge> silinenler;
    bool hataVar = false;
    for (const Oge& x : sablonlar) {
        bool tamam = false;
        try {
            if (x->a >= 1000) {
                tamam = Veritabani::inst().mesajSablon().sil(*x);
            } else {
                auto t = StandartDataServis::mesajSablonSil(x);
                tamam = co_await t;
            }
        } catch (const std::exception& e) {
            LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("MesajSablonListeController->onSilToplu"));
        }
        if (!self)
            co_return;
        if (tamam)
            silinenler.push_back(x);
        else
            hataVar = true;
    }
    if (!silinenler.empty()) {
        degisti = true;
        mesajSablonListeOlay(EsitlemeOlayType::veriDegisti);
    }
    // A failure is named, not hidden behind the deleted notice.
    if (hataVar) {
        Bildirim::uyari(dil.silinemedi());
    } else {
        Bildirim::olumlu(dil.silindi(), false);
        auto ses = SesHelper::cal(SesHelper::silindiSesi);
        Q_UNUSED(ses);
    }
    secimModunuDegistir();
    if (!silinenler.empty()) {
        auto t = silToplu(std::move(silinenler));
        co_await t;
    }
    if (self)
        secilenSayisi.set(0);
}

QCoro::Task<void> MesajSablonListeController::varsayilanSablonlariOlustur()
{
    QPointer<MesajSablonListeController> self(this);
    auto v = MesajSablonStandart::standartOlustur();
    co_await v;
    if (!self)
        co_return;
    auto s = sirala();
    co_await s;
}

void MesajSablonListeController::onKayitSayisiDegisti(int deger)
{
    ayar.setKayitSayisiniGoster(deger);
    ayarNesli.set(ayarNesli() + 1);
}

QCoro::Task<void> MesajSablonListeController::onSiralamaDegisti(int deger)
{
    ayar.setSiralamaType(deger);
    ayarNesli.set(ayarNesli() + 1);
    auto t = sirala();
    co_await t;
}

QCoro::Task<void> MesajSablonListeController::onSiralamaYonDegisti(int deger)
{
    ayar.setSiralamaYonType(deger);
    ayarNesli.set(ayarNesli() + 1);
    auto t = sirala();
    co_await t;
}

QCoro::Task<void> MesajSablonListeController::ayarDialog()
{
    QPointer<MesajSablonListeController> self(this);
    const DilGenel& dil = DilGenel::inst();
    BottomDialogSecenek s;
    s.icerik = {
        new GorunurlukTypeWidget(dil.kayitSayisi(), ayar.kayitSayisiniGoster(),
                                 [self](int v) {
                                     if (self)
                                         self->onKayitSayisiDegisti(v);
                                 }),
        new mesaj_sablon::SiralamaWidget(ayar.siralamaType(),
                           [self](int v) {
                               if (!self)
                                   return;
                               auto t = self->onSiralamaDegisti(v);
                               Q_UNUSED(t);
                           }),
        new SiralamaYonTypeWidget(ayar.siralamaYonType(),
                                  [self](int v) {
                                      if (!self)
                                          return;
                                      auto t = self->onSiralamaYonDegisti(v);
                                      Q_UNUSED(t);
                                  }),
    };
    auto t = BottomDialog::goster(dil.ayarlar(), s);
    co_await t;
}

void MesajSablonListeController::onKapatIkonu()
{
    if (secimIcin()) {
        Navigasyon::instance().pop();
        return;
    }
    secimModunuDegistir();
}

QString MesajSablonListeController::ekranBasligi() const
{
    if (secimIcin())
        return DilGenel::inst().itemSec(item);
    if (secimModu())
        return DilBase::sayiYaz(secilenSayisi());
    if (!ayar.isKayitSayisiniGoster())
        return baslik;
    return baslik + QStringLiteral(" (") + DilBase::sayiYaz(kayitSayisi()) + QStringLiteral(")");
}

void MesajSablonListeController::onClose()
{
    if (degisti)
        mesajSablonListeOlay(EsitlemeOlayType::ekranKapatildi);
}
