/*
 * Loads the schools from the database, sorts or searches them and runs the actions on them.
 * Loading, searching and the end of a merge all go through the sirala coroutine, which orders the
 * list and passes it to filtrele. Deleting and merging ask first, hold mesgul while they write,
 * and report a data change to EsitlemeOlayIsleyici once something was really changed. Coroutines
 * that use the controller after a dialog or another screen guard it with a QPointer, since it may
 * be destroyed during the wait.
 */
#include "morvena/view/okul/okul_liste_controller.h"

#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_ingilizce.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/ikonlar.h"
#include "morvena/core/dil.h"
#include "morvena/view/okul/liste_islemleri.h"
#include "morvena/view/okul/okul_edit_controller.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QPointer>

#include <algorithm>
#include <exception>

namespace {
const DilGenel& okulListeDil() { return DilGenel::inst(); }

void log(const std::exception& e, const char* yer)
{
    LogHelper::inst().ekle(QString::fromUtf8(e.what()), QString::fromUtf8(yer));
}
}

OkulListeController::OkulListeController() : itemAd(okulListeDil().okul()), itemlerAd(okulListeDil().okullar()) {}

// Each entity is moved into its own shared object, so rows, dialogs and the editor can hold the
// same school. A database error is logged and not passed on, so a caller cannot tell it from an
// empty table.
std::vector<OkulListeController::Oge> OkulListeController::tumOkullar()
{
    std::vector<Oge> sonuc;
    try {
        for (OkulEntity& o : Veritabani::inst().okul().listele(true))
            sonuc.push_back(std::make_shared<OkulEntity>(std::move(o)));
    } catch (const std::exception& e) {
        log(e, "OkulListeController->tumOkullar");
    }
    return sonuc;
}

QCoro::Task<void> OkulListeController::yuklendi()
{
    auto t = sirala();
    co_await t;
}

// Orders in place. Descending order swaps the arguments instead of negating the result, so equal
// schools still compare as equal and stable_sort keeps their order: student counts 3, 5, 3 become
// 5, 3, 3 with the two threes as they stood. An unknown key returns before the empty kucuk could
// be called.
void OkulListeController::sirala(std::vector<Oge>& liste, int tur, int yon)
{
    std::function<bool(const OkulEntity&, const OkulEntity&)> kucuk;
    switch (tur) {
    case 0: kucuk = [](const OkulEntity& x, const OkulEntity& y) { return x.c < y.c; }; break;
    case 1: kucuk = [](const OkulEntity& x, const OkulEntity& y) { return x.a < y.a; }; break;
    case 2: kucuk = [](const OkulEntity& x, const OkulEntity& y) { return x.ogrenciler.size() < y.ogrenciler.size(); }; break;
    default: return;
    }
    const bool azalan = yon != 0;
    std::stable_sort(liste.begin(), liste.end(), [&](const Oge& x, const Oge& y) {
        return azalan ? kucuk(*y, *x) : kucuk(*x, *y);
    });
}

QCoro::Task<void> OkulListeController::sirala(std::optional<std::vector<Oge>> liste)
{
    // A given list is used even when it is empty, as after a search without matches; only a
    // missing one makes the table be read.
    std::vector<Oge> okullar = liste ? std::move(*liste) : tumOkullar();
    const okul::Ayar a;
    sirala(okullar, a.siralamaTuru(), a.siralamaYonu());
    // The controller may be gone once tur() resumes, so it is checked before filtrele is called on
    // it.
    QPointer<OkulListeController> self(this);
    co_await tur();
    if (!self)
        co_return;
    auto t = filtrele(std::move(okullar));
    co_await t;
}

// Searches all stored schools again and not the rows on show, so shortening the text brings
// schools back. Both sides are upper-cased to ignore case, and an empty text matches every school.
QCoro::Task<void> OkulListeController::onTextDegisti(QString metin)
{
    std::vector<Oge> sonuc;
    const QString aranan = metin.toUpper();
    for (Oge& o : tumOkullar())
        if (o->c.toUpper().contains(aranan))
            sonuc.push_back(std::move(o));
    auto t = sirala(std::move(sonuc));
    co_await t;
}

QCoro::Task<void> OkulListeController::onItemTiklandi(Oge okul)
{
    if (secimModu()) {
        secimiCevir(okul);
        co_return;
    }
    auto t = itemDialog(okul);
    co_await t;
}

QCoro::Task<void> OkulListeController::onItemUzunTiklandi(Oge okul)
{
    // The mode goes on only if it was off, so a long press during selection just flips that row.
    if (!secimModu())
        secimModu.set(true);
    secimiCevir(okul);
    co_return;
}

QCoro::Task<void> OkulListeController::itemDialog(Oge okul)
{
    BottomDialogSecenek s;
    s.itemListe = liste_islemleri::guncelleSilSatirlari(this, okul);
    auto t = BottomDialog::goster(okul->c, s);
    co_await t;
}

QCoro::Task<void> OkulListeController::onSil(Oge okul)
{
    auto t = onSilToplu({std::move(okul)});
    co_await t;
}

QCoro::Task<void> OkulListeController::onSilToplu(std::vector<Oge> okullar)
{
    if (okullar.empty())
        co_return;
    // One school with students is enough for the stronger warning: with 0, 0 and 4 students the
    // message about students is shown for the whole batch.
    const bool ogrenciVar = std::any_of(okullar.begin(), okullar.end(), [](const Oge& o) { return !o->ogrenciler.empty(); });
    const QString mesaj = ogrenciVar ? Dil::inst().itemAltindaOgrencilerVar(itemAd)
                                     : liste_islemleri::silinecekMetni(itemAd, okullar.size());
    QPointer<OkulListeController> self(this);
    auto onay = liste_islemleri::silmeOnayi(mesaj);
    // The answer is awaited first and the controller checked after it, because it can disappear
    // while the question is open.
    if (!co_await onay || !self)
        co_return;
    mesgul.set(true);
    auto st = liste_islemleri::tablodanKaldir(
        this, std::move(okullar), [](const OkulEntity& o) { return Veritabani::inst().okul().sil(o); },
        QStringLiteral("OkulListeController->onSilToplu"), [](const Oge&) {});
    const auto n = co_await st;
    if (!n)
        co_return;
    // One event covers the whole batch, and it is raised even when some schools could not be
    // removed, as long as at least one was.
    if (n->silinen > 0) {
        auto ot = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
        Q_UNUSED(ot);
    }
    liste_islemleri::silmeSonucu(n->kalan);
    secimModunuDegistir();
    mesgul.set(false);
}

void OkulListeController::secimModunuDegistir()
{
    ListeControllerBase::secimModunuDegistir();
    secilenSayisi.set(0);
}

// The argument shares the list's own object, so the name the editor saves is copied into the very
// school the list holds.
QCoro::Task<void> OkulListeController::onGuncelleEkrani(Oge okul)
{
    auto t = liste_islemleri::duzenlemeyiBekle(this, OkulEditController::rota, OkulEditControllerArgument{okul});
    co_await t;
}

QCoro::Task<void> OkulListeController::onEkleEkrani()
{
    QPointer<OkulListeController> self(this);
    auto t = Navigasyon::instance().pushBekle(OkulEditController::rota);
    const std::any sonuc = co_await t;
    if (!self)
        co_return;
    // A result without a list of added schools leads to a full reload; otherwise the new schools
    // are added to the list without reading the table again.
    auto yeni = liste_islemleri::eklenenler<OkulEntity>(sonuc);
    if (!yeni) {
        auto y = yuklendi();
        co_await y;
        co_return;
    }
    auto e = ekleToplu(std::move(*yeni));
    co_await e;
}

// Merges the selected schools into the first one and then gives that one the typed name. With ids
// 4, 7 and 9 selected in this order, the loop passes 7 to 4 and then 9 to 4, and school 4 is
// renamed. Nothing is written until both the warning and the name dialog are confirmed.
QCoro::Task<void> OkulListeController::okullariBirlestir()
{
    const std::vector<Oge> secili = secilenler();
    if (secili.size() < 2) {
        ServisBildirim::uyari(okulListeDil().enAzAdetItemSecmelisiniz(2, itemAd));
        co_return;
    }
    QPointer<OkulListeController> self(this);
    DialogSecenek ds;
    ds.baslik = Dil::inst().okullariBirlestir();
    ds.mesaj = Dil::inst().okullariBirlestirUyari() + QStringLiteral("\n\n") + okulListeDil().devamEtmekIstediginizdenEminMisiniz();
    ds.olumluYazi = okulListeDil().devamEt();
    ds.olumsuzYazi = okulListeDil().iptal();
    ds.ekOnaySayisi = 10;
    auto onay = Dialoglar::goster(ds);
    if (!co_await onay || !self)
        co_return;
    auto at = Dialoglar::adDialog(okulListeDil().ad(), okulListeDil().itemAd(itemAd), QString());
    const std::optional<QString> ad = co_await at;
    if (!ad || !self)
        co_return;
    mesgul.set(true);
    const Oge kalan = secili.front();
    bool tasindi = false;
    for (size_t i = 1; i < secili.size(); ++i) {
        // An entry with the kept school's own id has nothing to move.
        if (secili[i]->a == kalan->a)
            continue;
        if (!Veritabani::inst().okul().eskiKayitlariYeniUidIleGuncelle(secili[i]->a, kalan->a)) {
            mesgul.set(false);
            ServisBildirim::uyari(okulListeDil().islemGerceklestirilemedi());
            // A failure stops the loop, but earlier moves are already stored, so they still have
            // to be reported as a data change.
            if (tasindi) {
                auto ot = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
                Q_UNUSED(ot);
            }
            co_return;
        }
        tasindi = true;
    }
    // The new name is tried on a copy, and the shared object takes it only after the table
    // accepted it. A failed rename therefore leaves the old name on the object, while the moves
    // made before it stay and are still reported.
    OkulEntity yeni;
    yeni.setKopya(*kalan);
    yeni.c = ad->trimmed();
    bool adlandi = false;
    try {
        adlandi = Veritabani::inst().okul().guncelle(yeni, false);
    } catch (const std::exception& e) {
        log(e, "OkulListeController->okullariBirlestir");
    }
    if (adlandi)
        kalan->setKopya(yeni);
    mesgul.set(false);
    if (tasindi || adlandi) {
        auto ot = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
        Q_UNUSED(ot);
    }
    if (!adlandi)
        ServisBildirim::uyari(okulListeDil().islemGerceklestirilemedi());
    secilenSayisi.set(0);
    // Called without a list, so the schools are read from the table as the merge left them.
    auto t = sirala();
    co_await t;
}

QCoro::Task<void> OkulListeController::ayarDialog()
{
    const okul::Ayar a;
    auto yenile = liste_islemleri::ayarYenileyici(this, [] { return okul::Ayar(); });
    RadioListAyarSecenek siralamaSecenek;
    siralamaSecenek.icon = Ikonlar::harfSiralama();
    BottomDialogSecenek s;
    // The sort keys 0, 1 and 2 offered here must match the cases of the static sirala. Each
    // handler stores its value first and then calls yenile, with true for the two sort settings
    // and false for the record count, which here only affects the title.
    s.icerik = {
        new GorunurlukTypeWidget(okulListeDil().kayitSayisi(), a.kayitSayisi(),
                                 [yenile](int d) {
                                     okul::Ayar().setKayitSayisi(d);
                                     yenile(false);
                                 }),
        new RadioListAyarWidget(a.siralamaTuru(), okulListeDil().siralamaTuru(),
                                menuSecenekleri({{0, okulListeDil().ad()}, {1, okulListeDil().tarih()}, {2, okulListeDil().itemSayisi(okulListeDil().ogrenci())}}),
                                [yenile](int d) {
                                    okul::Ayar().setSiralamaTuru(d);
                                    yenile(true);
                                },
                                siralamaSecenek),
        new SiralamaYonTypeWidget(a.siralamaYonu(),
                                  [yenile](int d) {
                                      okul::Ayar().setSiralamaYonu(d);
                                      yenile(true);
                                  }),
    };
    auto t = BottomDialog::goster(okulListeDil().ayarlar(), s);
    co_await t;
}

QString OkulListeController::ekranBasligi() const
{
    if (secimModu())
        return DilBase::sayiYaz(secilenSayisi());
    QString b = itemlerAd;
    // The record count joins the title only when the setting is 0; in selection mode the number of
    // selected rows has already replaced the whole title.
    if (ayar().kayitSayisi() == 0)
        b += QStringLiteral(" (") + DilBase::sayiYaz(kayitSayisi()) + QStringLiteral(")");
    return b;
}

QString OkulListeController::altBaslik(const OkulEntity& okul)
{
    return ListeExtension::toDizDil(std::vector<QString>{DilBase::sayiYaz(qint64(okul.ogrenciler.size())),
                                                         DilIngilizce::adetliItem(qint64(okul.ogrenciler.size()), okulListeDil().ogrenci())});
}
