#include "morvena/view/sinav_grup/sinav_grup_liste_controller.h"

#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/ikonlar.h"
#include "morvena/core/dil.h"
#include "morvena/view/sinav_grup/sinav_grup_edit_controller.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/sinav_grup/sinav_grup_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QPointer>

#include <algorithm>
#include <exception>

namespace {
const DilGenel& sglDil() { return DilGenel::inst(); }

BottomDialogItem sglSatir(const QString& sembol, const QString& baslik, std::function<void()> eylem)
{
    BottomDialogItem b;
    b.icon = Ikonlar::sembol(sembol);
    b.baslik = baslik;
    b.eylem = std::move(eylem);
    return b;
}
}

SinavGrupListeController::SinavGrupListeController()
    : itemAd(Dil::inst().sinavGrup()), itemlerAd(Dil::inst().sinavGruplari())
{
}

std::vector<SinavGrupListeController::Oge> SinavGrupListeController::tumGruplar()
{
    std::vector<Oge> sonuc;
    try {
        for (SinavGrupEntity& g : Veritabani::inst().sinavGrup().listele())
            sonuc.push_back(std::make_shared<SinavGrupEntity>(std::move(g)));
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("SinavGrupListeController->tumGruplar"));
    }
    return sonuc;
}

QCoro::Task<void> SinavGrupListeController::yuklendi()
{
    if (argumentAs<SinavGrupListeControllerArgument>())
        isSecim.set(true);
    auto t = sirala();
    co_await t;
}

void SinavGrupListeController::sirala(std::vector<Oge>& liste, int tur, bool isArtan)
{
    std::function<bool(const SinavGrupEntity&, const SinavGrupEntity&)> kucuk;
    switch (tur) {
    case 0: kucuk = [](const SinavGrupEntity& x, const SinavGrupEntity& y) { return x.c < y.c; }; break;
    case 1: kucuk = [](const SinavGrupEntity& x, const SinavGrupEntity& y) { return x.a < y.a; }; break;
    default: return;
    }
    std::stable_sort(liste.begin(), liste.end(), [&](const Oge& x, const Oge& y) {
        return isArtan ? kucuk(*x, *y) : kucuk(*y, *x);
    });
}

QCoro::Task<void> SinavGrupListeController::sirala(std::optional<std::vector<Oge>> liste)
{
    std::vector<Oge> gruplar = liste ? std::move(*liste) : tumGruplar();
    const sinav_grup::Ayar a;
    sirala(gruplar, a.siralamaType(), a.isArtan());
    QPointer<SinavGrupListeController> self(this);
    co_await tur();
    if (!self)
        co_return;
    auto t = filtrele(std::move(gruplar));
    co_await t;
}

QCoro::Task<void> SinavGrupListeController::onTextDegisti(QString metin)
{
    std::vector<Oge> sonuc;
    const QString aranan = metin.toUpper();
    for (Oge& g : tumGruplar())
        if (aranan.isEmpty() || g->c.toUpper().contains(aranan))
            sonuc.push_back(std::move(g));
    auto t = sirala(std::move(sonuc));
    co_await t;
}

void SinavGrupListeController::secVeKapat(const Oge& grup)
{
    Navigasyon& nav = Navigasyon::instance();
    if (EkranBase* m = nav.mevcut(); m && m->controller() == this)
        nav.pop(std::make_shared<SinavGrupEntity>(grup->getKopya()));
}

QCoro::Task<void> SinavGrupListeController::onItemTiklandi(Oge grup)
{
    if (isSecim()) {
        secVeKapat(grup);
        co_return;
    }
    if (secimModu()) {
        secimiCevir(grup);
        co_return;
    }
    auto t = itemDialog(grup);
    co_await t;
}

QCoro::Task<void> SinavGrupListeController::onItemUzunTiklandi(Oge grup)
{
    if (isSecim()) {
        secVeKapat(grup);
        co_return;
    }
    if (!secimModu())
        secimModu.set(true);
    secimiCevir(grup);
    co_return;
}

QCoro::Task<void> SinavGrupListeController::itemDialog(Oge grup)
{
    QPointer<SinavGrupListeController> self(this);
    BottomDialogSecenek s;
    s.itemListe = {
        sglSatir(QStringLiteral("✎"), sglDil().guncelle(), [self, grup] {
            Navigasyon::instance().overlaylariKapat();
            if (self) {
                auto t = self->onGuncelleEkrani(grup);
                Q_UNUSED(t);
            }
        }),
        sglSatir(QStringLiteral("⌫"), sglDil().sil(), [self, grup] {
            Navigasyon::instance().overlaylariKapat();
            if (self) {
                auto t = self->onSil(grup);
                Q_UNUSED(t);
            }
        }),
    };
    auto t = BottomDialog::goster(grup->c, s);
    co_await t;
}

QCoro::Task<void> SinavGrupListeController::onSil(Oge grup)
{
    auto t = onSilToplu({std::move(grup)});
    co_await t;
}

QCoro::Task<void> SinavGrupListeController::onSilToplu(std::vector<Oge> gruplar)
{
    if (gruplar.empty())
        co_return;
    QString mesaj = gruplar.size() == 1 ? sglDil().itemSilinecek(itemAd)
                                        : sglDil().adetItemSilinecek(qint64(gruplar.size()), itemAd);
    mesaj += QStringLiteral(". ") + sglDil().devamEtmekIstediginizdenEminMisiniz();
    DialogSecenek ds;
    ds.baslik = sglDil().uyari();
    ds.mesaj = mesaj;
    ds.olumsuzYazi = sglDil().iptal();
    ds.olumluYazi = sglDil().sil();
    QPointer<SinavGrupListeController> self(this);
    auto onay = Dialoglar::goster(ds);
    if (!co_await onay || !self)
        co_return;
    mesgul.set(true);
    int silinen = 0;
    int kalan = 0;
    // The exams of a group keep its id; the exam list shows them without a group.
    for (const Oge& g : gruplar) {
        bool tamam = false;
        try {
            tamam = Veritabani::inst().sinavGrup().sil(*g);
        } catch (const std::exception& e) {
            LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("SinavGrupListeController->onSilToplu"));
        }
        if (!tamam) {
            ++kalan;
            continue;
        }
        ++silinen;
        auto st = sil(g);
        co_await st;
        if (!self)
            co_return;
    }
    if (silinen > 0) {
        veriDegisti = true;
        auto ot = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
        Q_UNUSED(ot);
    }
    if (kalan == 0) {
        Bildirim::olumlu(sglDil().silindi(), false);
        SesHelper::silindi();
    } else {
        ServisBildirim::uyari(sglDil().silinemedi());
    }
    secimModunuDegistir();
    mesgul.set(false);
}

void SinavGrupListeController::secimModunuDegistir()
{
    ListeControllerBase::secimModunuDegistir();
    secilenSayisi.set(0);
}

void SinavGrupListeController::geri()
{
    if (aramaModu()) {
        aramaModu.set(false);
        return;
    }
    if (isSecim()) {
        Navigasyon& nav = Navigasyon::instance();
        if (EkranBase* m = nav.mevcut(); m && m->controller() == this)
            nav.pop();
        return;
    }
    if (secimModu()) {
        secimModunuDegistir();
        return;
    }
    Navigasyon::instance().pop();
}

QCoro::Task<void> SinavGrupListeController::onGuncelleEkrani(Oge grup)
{
    QPointer<SinavGrupListeController> self(this);
    auto t = Navigasyon::instance().pushBekle(SinavGrupEditController::rota, SinavGrupEditControllerArgument{grup});
    const std::any sonuc = co_await t;
    if (!self)
        co_return;
    if (std::any_cast<bool>(&sonuc)) {
        auto g = guncelle();
        co_await g;
    }
}

QCoro::Task<void> SinavGrupListeController::onEkleEkrani()
{
    QPointer<SinavGrupListeController> self(this);
    auto t = Navigasyon::instance().pushBekle(SinavGrupEditController::rota);
    const std::any sonuc = co_await t;
    if (!self)
        co_return;
    const auto* eklenenler = std::any_cast<std::vector<SinavGrupEntity>>(&sonuc);
    if (!eklenenler) {
        auto y = yuklendi();
        co_await y;
        co_return;
    }
    std::vector<Oge> yeni;
    for (const SinavGrupEntity& g : *eklenenler)
        yeni.push_back(std::make_shared<SinavGrupEntity>(g.getKopya()));
    if (yeni.empty())
        co_return;
    auto e = ekleToplu(std::move(yeni));
    co_await e;
}

QCoro::Task<void> SinavGrupListeController::ayarDialog()
{
    QPointer<SinavGrupListeController> self(this);
    const sinav_grup::Ayar a;
    auto yenile = [self](bool yenidenSirala) {
        if (!self)
            return;
        self->ayar.set(sinav_grup::Ayar());
        if (yenidenSirala) {
            auto t = self->sirala();
            Q_UNUSED(t);
        }
    };
    RadioListAyarSecenek siralamaSecenek;
    siralamaSecenek.icon = Ikonlar::harfSiralama();
    BottomDialogSecenek s;
    s.icerik = {
        new GorunurlukTypeWidget(sglDil().kayitSayisi(), a.kayitSayisi(),
                                 [yenile](int d) {
                                     sinav_grup::Ayar().setKayitSayisi(d);
                                     yenile(false);
                                 }),
        new RadioListAyarWidget(a.siralamaType(), sglDil().siralamaTuru(),
                                menuSecenekleri({{0, sglDil().ad()}, {1, sglDil().tarih()}}),
                                [yenile](int d) {
                                    sinav_grup::Ayar().setSiralamaType(d);
                                    yenile(true);
                                },
                                siralamaSecenek),
        new SiralamaYonTypeWidget(a.siralamaYonType(),
                                  [yenile](int d) {
                                      sinav_grup::Ayar().setSiralamaYonType(d);
                                      yenile(true);
                                  }),
    };
    auto t = BottomDialog::goster(sglDil().ayarlar(), s);
    co_await t;
}

QString SinavGrupListeController::ekranBasligi() const
{
    if (isSecim())
        return StringExtension::kelimelerinIlkHarfiniBuyut(sglDil().itemSec(itemAd));
    if (secimModu())
        return DilBase::sayiYaz(secilenSayisi());
    QString b = itemlerAd;
    if (ayar().isKayitSayisiniGoster())
        b += QStringLiteral(" (") + DilBase::sayiYaz(kayitSayisi()) + QStringLiteral(")");
    return b;
}

QCoro::Task<std::shared_ptr<SinavGrupEntity>> SinavGrupListeController::sinavSec()
{
    auto t = Navigasyon::instance().pushBekle(rota, SinavGrupListeControllerArgument{true});
    const std::any sonuc = co_await t;
    if (const auto* g = std::any_cast<std::shared_ptr<SinavGrupEntity>>(&sonuc))
        co_return *g;
    co_return std::shared_ptr<SinavGrupEntity>();
}

void SinavGrupListeController::onClose()
{
    if (veriDegisti) {
        auto t = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::ekranKapatildi);
        Q_UNUSED(t);
    }
}
