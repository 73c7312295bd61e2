#pragma once

#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/liste_controller_base.h"
#include "morvena/view/ders/ad_liste_ayar.h"
#include "morvena/view/okul/liste_islemleri.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"

#include <QPointer>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The argument of a name editor: the record to edit, or a name to start a new one from. Both
// may be empty (an empty add screen).
template <class E>
struct AdEditControllerArgument {
    QString klonAd;
    std::shared_ptr<E> kayit;
};

// One entry of a list screen's menu; an entry with sub-entries opens them as a sub-menu.
struct AdListeMenuGirdisi {
    QString metin;
    std::function<void()> eylem;
    std::vector<AdListeMenuGirdisi> altGirdiler = {};
};

// The list shape that courses, patterns, outcome groups and outcomes share: search, sorting by
// the list's settings, selection, delete, add and edit through the editor. `Tur` holds what
// differs between them: the words, the settings group, the table or service behind the list,
// the built-in rule and the routes.
template <class Tur>
class AdListeController : public ListeControllerBase<typename Tur::Entity> {
public:
    using Entity = typename Tur::Entity;
    using Oge = std::shared_ptr<Entity>;
    using Base = ListeControllerBase<Entity>;

    AdListeController() : itemAd(Tur::itemAd()), itemlerAd(Tur::itemlerAd()), ayar(AdListeAyar(Tur::ayarGrupId)) {}

    const QString itemAd;
    const QString itemlerAd;
    // Renewed after each change of a setting, so the title follows.
    Gozlenebilir<AdListeAyar> ayar;
    // Every record of the kind; search filters this list.
    std::vector<Oge> tumListe;
    // Set once the screen changed stored data; its closing then raises `ekranKapatildi`.
    bool degisti = false;

    QCoro::Task<void> yuklendi() override
    {
        QPointer<AdListeController> self(this);
        auto t = Tur::tumu();
        std::vector<Oge> hepsi = co_await t;
        if (!self)
            co_return;
        tumListe = hepsi;
        auto s = sirala(std::move(hepsi));
        co_await s;
    }

    // Sorts the given records, or a fresh list of all, and shows them.
    QCoro::Task<void> sirala(std::optional<std::vector<Oge>> liste = std::nullopt)
    {
        QPointer<AdListeController> self(this);
        std::vector<Oge> l;
        if (liste) {
            l = std::move(*liste);
        } else {
            auto t = Tur::tumu();
            l = co_await t;
            if (!self)
                co_return;
            tumListe = l;
        }
        const AdListeAyar a(Tur::ayarGrupId);
        siralaListe(l, a.siralamaType(), a.isArtan());
        co_await Base::tur();
        if (!self)
            co_return;
        auto f = Base::filtrele(std::move(l));
        co_await f;
    }

    // Sort key 0 compares names by code units (case-sensitive, no locale), 1 ids; any other
    // key keeps the order.
    static void siralaListe(std::vector<Oge>& liste, int tur, bool artan)
    {
        std::function<bool(const Entity&, const Entity&)> kucuk;
        switch (tur) {
        case 0: kucuk = [](const Entity& x, const Entity& y) { return x.c < y.c; }; break;
        case 1: kucuk = [](const Entity& x, const Entity& y) { return x.a < y.a; }; break;
        default: return;
        }
        std::stable_sort(liste.begin(), liste.end(),
                         [&](const Oge& x, const Oge& y) { return artan ? kucuk(*x, *y) : kucuk(*y, *x); });
    }

    // Keeps the records whose upper-cased name holds the upper-cased text (all for no text).
    QCoro::Task<void> onTextDegisti(QString metin)
    {
        const QString aranan = metin.toUpper();
        std::vector<Oge> sonuc;
        for (const Oge& o : tumListe)
            if (o->c.toUpper().contains(aranan))
                sonuc.push_back(o);
        auto t = sirala(std::move(sonuc));
        co_await t;
    }

    QCoro::Task<void> onItemTiklandi(Oge oge)
    {
        if (this->secimModu()) {
            this->secimiCevir(oge);
            co_return;
        }
        auto t = itemDialog(oge);
        co_await t;
    }

    QCoro::Task<void> onItemUzunTiklandi(Oge oge)
    {
        if (!this->secimModu())
            this->secimModu.set(true);
        this->secimiCevir(oge);
        co_return;
    }

    // The row's sheet: edit, delete and, for kinds with built-in records, clone.
    QCoro::Task<void> itemDialog(Oge oge)
    {
        BottomDialogSecenek s;
        s.itemListe = liste_islemleri::guncelleSilSatirlari(this, oge);
        if constexpr (Tur::klonVar) {
            s.itemListe.push_back(liste_islemleri::sayfaSatiri(QStringLiteral("⧉"), DilGenel::inst().klonla(), this,
                                                               [oge](AdListeController& c) { return c.onEkleEkrani(oge->c); }));
        }
        auto t = BottomDialog::goster(oge->c, s);
        co_await t;
    }

    // Opens the editor to add, with a name to start from when cloning.
    QCoro::Task<void> onEkleEkrani(std::optional<QString> klonAd = std::nullopt)
    {
        QPointer<AdListeController> self(this);
        std::any arg;
        if (klonAd)
            arg = AdEditControllerArgument<Entity>{*klonAd, nullptr};
        auto t = Navigasyon::instance().pushBekle(Tur::editRota, std::move(arg));
        const std::any sonuc = co_await t;
        if (!self)
            co_return;
        auto e = eklemeSonucu(sonuc);
        co_await e;
    }

    // A built-in record is not edited: its clone is offered instead.
    QCoro::Task<void> onGuncelleEkrani(Oge oge)
    {
        QPointer<AdListeController> self(this);
        if (Tur::sistemKaydi(*oge)) {
            auto d = liste_islemleri::klonlamaOnayi();
            if (!co_await d || !self)
                co_return;
            auto e = onEkleEkrani(oge->c);
            co_await e;
            co_return;
        }
        auto t = Navigasyon::instance().pushBekle(Tur::editRota, AdEditControllerArgument<Entity>{{}, oge});
        const std::any sonuc = co_await t;
        if (!self)
            co_return;
        auto g = guncellemeSonucu(sonuc);
        co_await g;
    }

    QCoro::Task<void> onSil(Oge oge)
    {
        auto t = onSilToplu({std::move(oge)});
        co_await t;
    }

    // Asks once, removes each record in order; a failed one stays and is reported.
    QCoro::Task<void> onSilToplu(std::vector<Oge> liste)
    {
        if (liste.empty())
            co_return;
        QPointer<AdListeController> self(this);
        auto mt = silmeMesaji(liste);
        QString mesaj = co_await mt;
        if (!self)
            co_return;
        auto onay = liste_islemleri::silmeOnayi(mesaj);
        if (!co_await onay || !self)
            co_return;
        auto st = liste_islemleri::siraylaKaldir(
            this, std::move(liste), [](Oge o) { return Tur::kaldir(o); }, [this](const Oge& o) { std::erase(tumListe, o); });
        const auto n = co_await st;
        if (!n)
            co_return;
        if (n->silinen > 0) {
            degisti = true;
            auto ot = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
            Q_UNUSED(ot);
        }
        liste_islemleri::silmeSonucu(n->kalan);
        secimModunuDegistir();
    }

    // The settings sheet: record count, sort key and direction. A sort change shows every record
    // again, sorted, so a search is dropped.
    QCoro::Task<void> ayarDialog()
    {
        const DilGenel& dil = DilGenel::inst();
        const AdListeAyar a(Tur::ayarGrupId);
        auto yenile = liste_islemleri::ayarYenileyici(this, [] { return AdListeAyar(Tur::ayarGrupId); });
        RadioListAyarSecenek siralamaSecenek;
        siralamaSecenek.icon = Ikonlar::harfSiralama();
        BottomDialogSecenek s;
        s.icerik = {
            new GorunurlukTypeWidget(dil.kayitSayisi(), a.kayitSayisi(),
                                     [yenile](int d) {
                                         AdListeAyar(Tur::ayarGrupId).setKayitSayisi(d);
                                         yenile(false);
                                     }),
            new RadioListAyarWidget(a.siralamaType(), dil.siralamaTuru(),
                                    menuSecenekleri({{0, dil.ad()}, {1, dil.tarih()}}),
                                    [yenile](int d) {
                                        AdListeAyar(Tur::ayarGrupId).setSiralamaType(d);
                                        yenile(true);
                                    },
                                    siralamaSecenek),
            new SiralamaYonTypeWidget(a.siralamaYonType(),
                                      [yenile](int d) {
                                          AdListeAyar(Tur::ayarGrupId).setSiralamaYonType(d);
                                          yenile(true);
                                      }),
        };
        auto t = BottomDialog::goster(dil.ayarlar(), s);
        co_await t;
    }

    void secimModunuDegistir() override
    {
        Base::secimModunuDegistir();
        this->secilenSayisi.set(0);
    }

    // The menu of the title bar, in order.
    virtual std::vector<AdListeMenuGirdisi> menuGirdileri()
    {
        QPointer<AdListeController> self(this);
        const DilGenel& dil = DilGenel::inst();
        return {{dil.ayarlar(),
                 [self] {
                     if (self) {
                         auto t = self->ayarDialog();
                         Q_UNUSED(t);
                     }
                 }},
                {dil.hepsiniSec(), [self] {
                     if (self)
                         self->secimDegistir(true);
                 }}};
    }

    // The row's second line; none by default.
    virtual QString altBaslik(const Entity&) const { return {}; }

    QString ekranBasligi() const
    {
        if (this->secimModu())
            return DilBase::sayiYaz(this->secilenSayisi());
        QString b = itemlerAd;
        if (ayar().isKayitSayisiniGoster())
            b += QStringLiteral(" (") + DilBase::sayiYaz(this->kayitSayisi()) + QStringLiteral(")");
        return b;
    }

protected:
    // The delete confirmation's text before its question.
    virtual QCoro::Task<QString> silmeMesaji(const std::vector<Oge>& liste)
    {
        co_return liste_islemleri::silinecekMetni(itemAd, liste.size());
    }

    // What the editor opened to add returned: the records added go on top; nothing (left by
    // other means) loads the list again.
    virtual QCoro::Task<void> eklemeSonucu(const std::any& sonuc)
    {
        auto yeni = liste_islemleri::eklenenler<Entity>(sonuc);
        if (!yeni) {
            auto y = yuklendi();
            co_await y;
            co_return;
        }
        tumListe.insert(tumListe.begin(), yeni->begin(), yeni->end());
        auto e = Base::ekleToplu(std::move(*yeni));
        co_await e;
    }

    // What the editor opened to edit returned: the edited object already carries the change.
    virtual QCoro::Task<void> guncellemeSonucu(const std::any& sonuc)
    {
        if (std::any_cast<bool>(&sonuc)) {
            auto g = Base::guncelle();
            co_await g;
        }
    }

    // Installs the built-in records again and shows the fresh list.
    QCoro::Task<void> standartlariOlustur(std::function<QCoro::Task<void>()> olustur)
    {
        QPointer<AdListeController> self(this);
        auto t = olustur();
        co_await t;
        if (!self)
            co_return;
        degisti = true;
        auto s = sirala();
        co_await s;
    }

    void onClose() override
    {
        if (degisti) {
            auto t = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::ekranKapatildi);
            Q_UNUSED(t);
        }
    }
};
