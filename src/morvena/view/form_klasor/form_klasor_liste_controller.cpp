#include "morvena/view/form_klasor/form_klasor_liste_controller.h"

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
#include "morvena/view/form_klasor/form_klasor_edit_controller.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/form_klasor/form_klasor_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QPointer>

#include <algorithm>
#include <exception>

namespace {
const DilGenel& fklDil() { return DilGenel::inst(); }

BottomDialogItem fklSatir(const QString& sembol, const QString& baslik, std::function<void()> eylem)
{
    BottomDialogItem b;
    b.icon = Ikonlar::sembol(sembol);
    b.baslik = baslik;
    b.eylem = std::move(eylem);
    return b;
}
}

FormKlasorListeController::FormKlasorListeController()
    : itemAd(Dil::inst().formKlasor()), itemlerAd(Dil::inst().formKlasorler())
{
}

std::vector<FormKlasorListeController::Oge> FormKlasorListeController::tumKlasorler()
{
    std::vector<Oge> sonuc;
    try {
        for (FormKlasorEntity& g : Veritabani::inst().formKlasor().listele())
            sonuc.push_back(std::make_shared<FormKlasorEntity>(std::move(g)));
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("FormKlasorListeController->tumKlasorler"));
    }
    return sonuc;
}

QCoro::Task<void> FormKlasorListeController::yuklendi()
{
    if (argumentAs<FormKlasorListeControllerArgument>())
        isSecim.set(true);
    auto t = sirala();
    co_await t;
}

void FormKlasorListeController::sirala(std::vector<Oge>& liste, int tur, bool isArtan)
{
    std::function<bool(const FormKlasorEntity&, const FormKlasorEntity&)> kucuk;
    switch (tur) {
    case 0: kucuk = [](const FormKlasorEntity& x, const FormKlasorEntity& y) { return x.c < y.c; }; break;
    case 1: kucuk = [](const FormKlasorEntity& x, const FormKlasorEntity& y) { return x.a < y.a; }; break;
    default: return;
    }
    std::stable_sort(liste.begin(), liste.end(), [&](const Oge& x, const Oge& y) {
        return isArtan ? kucuk(*x, *y) : kucuk(*y, *x);
    });
}

QCoro::Task<void> FormKlasorListeController::sirala(std::optional<std::vector<Oge>> liste)
{
    std::vector<Oge> klasorler = liste ? std::move(*liste) : tumKlasorler();
    const form_klasor::Ayar a;
    sirala(klasorler, a.siralamaType(), a.isArtan());
    QPointer<FormKlasorListeController> self(this);
    co_await tur();
    if (!self)
        co_return;
    auto t = filtrele(std::move(klasorler));
    co_await t;
}

QCoro::Task<void> FormKlasorListeController::onTextDegisti(QString metin)
{
    std::vector<Oge> sonuc;
    const QString aranan = metin.toUpper();
    for (Oge& g : tumKlasorler())
        if (aranan.isEmpty() || g->c.toUpper().contains(aranan))
            sonuc.push_back(std::move(g));
    auto t = sirala(std::move(sonuc));
    co_await t;
}

void FormKlasorListeController::secVeKapat(const Oge& klasor)
{
    Navigasyon& nav = Navigasyon::instance();
    if (EkranBase* m = nav.mevcut(); m && m->controller() == this)
        nav.pop(std::make_shared<FormKlasorEntity>(klasor->getKopya()));
}

QCoro::Task<void> FormKlasorListeController::onItemTiklandi(Oge klasor)
{
    if (isSecim()) {
        secVeKapat(klasor);
        co_return;
    }
    if (secimModu()) {
        secimiCevir(klasor);
        co_return;
    }
    auto t = itemDialog(klasor);
    co_await t;
}

QCoro::Task<void> FormKlasorListeController::onItemUzunTiklandi(Oge klasor)
{
    if (isSecim()) {
        secVeKapat(klasor);
        co_return;
    }
    if (!secimModu())
        secimModu.set(true);
    secimiCevir(klasor);
    co_return;
}

QCoro::Task<void> FormKlasorListeController::itemDialog(Oge klasor)
{
    QPointer<FormKlasorListeController> self(this);
    BottomDialogSecenek s;
    s.itemListe = {
        fklSatir(QStringLiteral("✎"), fklDil().guncelle(), [self, klasor] {
            Navigasyon::instance().overlaylariKapat();
            if (self) {
                auto t = self->onGuncelleEkrani(klasor);
                Q_UNUSED(t);
            }
        }),
        fklSatir(QStringLiteral("⌫"), fklDil().sil(), [self, klasor] {
            Navigasyon::instance().overlaylariKapat();
            if (self) {
                auto t = self->onSil(klasor);
                Q_UNUSED(t);
            }
        }),
    };
    auto t = BottomDialog::goster(klasor->c, s);
    co_await t;
}

QCoro::Task<void> FormKlasorListeController::onSil(Oge klasor)
{
    auto t = onSilToplu({std::move(klasor)});
    co_await t;
}

QCoro::Task<void> FormKlasorListeController::onSilToplu(std::vector<Oge> klasorler)
{
    if (klasorler.empty())
        co_return;
    QString mesaj = klasorler.size() == 1 ? fklDil().itemSilinecek(itemAd)
                                        : fklDil().adetItemSilinecek(qint64(klasorler.size()), itemAd);
    mesaj += QStringLiteral(". ") + fklDil().devamEtmekIstediginizdenEminMisiniz();
    DialogSecenek ds;
    ds.baslik = fklDil().uyari();
    ds.mesaj = mesaj;
    ds.olumsuzYazi = fklDil().iptal();
    ds.olumluYazi = fklDil().sil();
    QPointer<FormKlasorListeController> self(this);
    auto onay = Dialoglar::goster(ds);
    if (!co_await onay || !self)
        co_return;
    mesgul.set(true);
    int silinen = 0;
    int kalan = 0;
    // The table deletes a folder's memberships with it; its forms stay.
    for (const Oge& g : klasorler) {
        bool tamam = false;
        try {
            tamam = Veritabani::inst().formKlasor().sil(*g);
        } catch (const std::exception& e) {
            LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("FormKlasorListeController->onSilToplu"));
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
    // A failed row stays, selected, and spoils the whole run's notice.
    if (kalan == 0) {
        Bildirim::olumlu(fklDil().silindi(), false);
        SesHelper::silindi();
        secimModunuDegistir();
    } else {
        Bildirim::uyari(fklDil().silinemedi());
    }
    mesgul.set(false);
}

void FormKlasorListeController::secimModunuDegistir()
{
    ListeControllerBase::secimModunuDegistir();
    secilenSayisi.set(0);
}

void FormKlasorListeController::geri()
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

QCoro::Task<void> FormKlasorListeController::onGuncelleEkrani(Oge klasor)
{
    QPointer<FormKlasorListeController> self(this);
    auto t = Navigasyon::instance().pushBekle(FormKlasorEditController::rota, FormKlasorEditControllerArgument{klasor});
    const std::any sonuc = co_await t;
    if (!self)
        co_return;
    if (std::any_cast<bool>(&sonuc)) {
        auto g = guncelle();
        co_await g;
    }
}

QCoro::Task<void> FormKlasorListeController::onEkleEkrani()
{
    QPointer<FormKlasorListeController> self(this);
    auto t = Navigasyon::instance().pushBekle(FormKlasorEditController::rota);
    const std::any sonuc = co_await t;
    if (!self)
        co_return;
    const auto* eklenenler = std::any_cast<std::vector<FormKlasorEntity>>(&sonuc);
    if (!eklenenler) {
        auto y = yuklendi();
        co_await y;
        co_return;
    }
    std::vector<Oge> yeni;
    for (const FormKlasorEntity& g : *eklenenler)
        yeni.push_back(std::make_shared<FormKlasorEntity>(g.getKopya()));
    if (yeni.empty())
        co_return;
    auto e = ekleToplu(std::move(yeni));
    co_await e;
}

QCoro::Task<void> FormKlasorListeController::ayarDialog()
{
    QPointer<FormKlasorListeController> self(this);
    const form_klasor::Ayar a;
    auto yenile = [self](bool yenidenSirala) {
        if (!self)
            return;
        self->ayar.set(form_klasor::Ayar());
        if (yenidenSirala) {
            auto t = self->sirala();
            Q_UNUSED(t);
        }
    };
    RadioListAyarSecenek siralamaSecenek;
    siralamaSecenek.icon = Ikonlar::harfSiralama();
    BottomDialogSecenek s;
    s.icerik = {
        new GorunurlukTypeWidget(fklDil().kayitSayisi(), a.kayitSayisi(),
                                 [yenile](int d) {
                                     form_klasor::Ayar().setKayitSayisi(d);
                                     yenile(false);
                                 }),
        new RadioListAyarWidget(a.siralamaType(), fklDil().siralamaTuru(),
                                menuSecenekleri({{0, fklDil().ad()}, {1, fklDil().tarih()}}),
                                [yenile](int d) {
                                    form_klasor::Ayar().setSiralamaType(d);
                                    yenile(true);
                                },
                                siralamaSecenek),
        new SiralamaYonTypeWidget(a.siralamaYonType(),
                                  [yenile](int d) {
                                      form_klasor::Ayar().setSiralamaYonType(d);
                                      yenile(true);
                                  }),
    };
    auto t = BottomDialog::goster(fklDil().ayarlar(), s);
    co_await t;
}

QString FormKlasorListeController::ekranBasligi() const
{
    if (isSecim())
        return StringExtension::kelimelerinIlkHarfiniBuyut(fklDil().itemSec(itemAd));
    if (secimModu())
        return DilBase::sayiYaz(secilenSayisi());
    QString b = itemlerAd;
    if (ayar().isKayitSayisiniGoster())
        b += QStringLiteral(" (") + DilBase::sayiYaz(kayitSayisi()) + QStringLiteral(")");
    return b;
}

QCoro::Task<std::shared_ptr<FormKlasorEntity>> FormKlasorListeController::tekilSec()
{
    auto t = Navigasyon::instance().pushBekle(rota, FormKlasorListeControllerArgument{true});
    const std::any sonuc = co_await t;
    if (const auto* g = std::any_cast<std::shared_ptr<FormKlasorEntity>>(&sonuc))
        co_return *g;
    co_return std::shared_ptr<FormKlasorEntity>();
}

void FormKlasorListeController::onClose()
{
    if (veriDegisti) {
        auto t = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::ekranKapatildi);
        Q_UNUSED(t);
    }
}
