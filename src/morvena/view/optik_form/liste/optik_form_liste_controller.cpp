/*
 * Runs the list screen of the optical forms: it loads the tree, answers taps, opens sheets,
 * editors and previews, and creates, clones, imports, shares and deletes forms. Many taps open a
 * bottom sheet whose entries lead back into other methods here; results of the add and clone
 * editors arrive as std::any and are told apart by type in editorSonucu. isTekilSec and secimModu
 * decide what a tap on a form means, and veriDegisti tells onClose that something was stored. The
 * screen can close during a wait, so a method that needs the controller afterwards keeps a
 * QPointer and tests it first.
 */
#include "morvena/view/optik_form/liste/optik_form_liste_controller.h"
#include "morvena/view/sinav/ayar/sinav_ayar_widgetlari.h"

#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/ikonlar.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/form_klasor/form_klasor_edit_controller.h"
#include "morvena/view/form_klasor/form_klasor_liste_controller.h"
#include "morvena/view/optik_form/disari_aktar/form_ayar_widgetlari.h"
#include "morvena/view/optik_form/disari_aktar/ogrencileri_yaz_controller.h"
#include "morvena/view/optik_form/disari_aktar/onizleme_controller.h"
#include "morvena/view/optik_form/edit/gelismis_edit_controller.h"
#include "morvena/view/optik_form/edit/hizli_edit_controller.h"
#include "morvena/view/optik_form/hesaplama/resim_olusturucu.h"
#include "morvena/view/optik_form/optik_standart/optik_standart.h"
#include "morvena/view/optik_form/tasarim/optik_form_tasarim.h"
#include "morvena/view/okul/liste_islemleri.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/form_klasor/form_klasor_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QPointer>
#include <QTimer>

#include <exception>

namespace {

const DilGenel& oflDil() { return DilGenel::inst(); }

BottomDialogItem oflSatir(const QString& sembol, const QString& baslik, std::function<void()> eylem)
{
    BottomDialogItem b;
    b.icon = Ikonlar::sembol(sembol);
    b.baslik = baslik;
    b.eylem = std::move(eylem);
    return b;
}

BottomDialogItem oflAyrac()
{
    BottomDialogItem b;
    b.isDivider = true;
    return b;
}

// A sheet entry: closes the sheet, then runs the controller's step while the controller lives.
template <class F>
std::function<void()> oflEylem(QPointer<OptikFormListeController> self, F is)
{
    return [self, is] {
        Navigasyon::instance().overlaylariKapat();
        if (self) {
            auto t = is(self.data());
            Q_UNUSED(t);
        }
    };
}

}

OptikFormListeController::OptikFormListeController()
    : itemAd(Dil::inst().optikForm()), itemlerAd(Dil::inst().optikFormlar())
{
}

// Opens this same list as a picker and waits for it to close. secVeKapat hands back a shared
// pointer of exactly this type, which any_cast needs; when the list is left without a pick the
// cast finds nothing and the caller gets null.
QCoro::Task<std::shared_ptr<OptikFormEntity>> OptikFormListeController::tekilSec()
{
    auto t = Navigasyon::instance().pushBekle(rota, OptikFormListeControllerArgument{true});
    const std::any sonuc = co_await t;
    if (const auto* f = std::any_cast<std::shared_ptr<OptikFormEntity>>(&sonuc))
        co_return *f;
    co_return std::shared_ptr<OptikFormEntity>();
}

// Loads the screen, and serves editorSonucu and the two design methods as a full reload. The
// default data is created first so that the first listing can already contain it; if that throws,
// the error is logged and the list is still built from what there is.
QCoro::Task<void> OptikFormListeController::yuklendi()
{
    if (argumentAs<OptikFormListeControllerArgument>())
        isTekilSec.set(true);
    QPointer<OptikFormListeController> self(this);
    try {
        auto v = VarsayilanVeriler::isVerilerOlusturuldu();
        if (!co_await v) {
            auto o = VarsayilanVeriler::verileriOlustur();
            co_await o;
        }
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("OptikFormListeController->yuklendi"));
    }
    if (!self)
        co_return;
    auto i = init();
    co_await i;
    if (!self)
        co_return;
    auto l = formlariListele();
    co_await l;
    if (!self)
        co_return;
    QTimer::singleShot(100, this, [self] {
        if (!self)
            return;
        auto t = self->ogretici.goster();
        Q_UNUSED(t);
    });
}

// The node must be a form, as optikForm is read unchecked. Popping only while this screen is the
// current one keeps a quick second tap from closing the screen beneath it. The caller gets a copy,
// so changing it doesn't touch the form in the tree.
void OptikFormListeController::secVeKapat(const Oge& item)
{
    Navigasyon& nav = Navigasyon::instance();
    if (EkranBase* m = nav.mevcut(); m && m->controller() == this)
        nav.pop(std::make_shared<OptikFormEntity>(item->optikForm->getKopya()));
}

// Folders are handled before the picker and selection tests, so a tap never picks or selects a
// folder: with the setting at 0 it opens the sheet, with another value it folds or unfolds. For a
// form the picker comes first, then the selection mode, and the sheet is what remains.
QCoro::Task<void> OptikFormListeController::onItemTiklandi(Oge item)
{
    if (!item)
        co_return;
    if (item->isKlasor()) {
        if (optik_form::Ayar().klasorTiklamaType() == 0) {
            auto t = itemDialog(item);
            co_await t;
            co_return;
        }
        item->isAcik = !item->isAcik;
        auto r = rebuild();
        co_await r;
        co_return;
    }
    if (isTekilSec()) {
        secVeKapat(item);
        co_return;
    }
    if (secimModu()) {
        secimiCevir(item);
        co_return;
    }
    auto t = itemDialog(item);
    co_await t;
}

// A folder opens its sheet here whatever the tap setting says, so the sheet stays reachable when
// taps fold and unfold. For a form, the first long press starts the selection mode and toggles its
// mark; a further one toggles a form just as a tap does.
QCoro::Task<void> OptikFormListeController::onItemUzunTiklandi(Oge item)
{
    if (!item)
        co_return;
    if (item->isKlasor()) {
        auto t = itemDialog(item);
        co_await t;
        co_return;
    }
    if (isTekilSec()) {
        secVeKapat(item);
        co_return;
    }
    if (!secimModu())
        secimModu.set(true);
    secimiCevir(item);
}

void OptikFormListeController::tumunuTemizle()
{
    for (const Oge& o : ustSeviye) {
        o->isSecildi = false;
        for (const Oge& f : o->formlar)
            f->isSecildi = false;
    }
}

// Only ends the selection mode; onItemUzunTiklandi starts it. The marks, the mode and the count
// are reset before guncelle, so the refresh sees one consistent state.
void OptikFormListeController::secimModunuDegistir()
{
    tumunuTemizle();
    secimModu.set(false);
    secilenSayisi.set(0);
    auto t = guncelle();
    Q_UNUSED(t);
}

// Undoes one layer at each call. With the search open during a selection, the first call closes
// the search, the second ends the selection and the third leaves the screen. A picker leaves
// without a value, which tekilSec turns into null.
void OptikFormListeController::geri()
{
    if (aramaModu()) {
        aramaModu.set(false);
        return;
    }
    Navigasyon& nav = Navigasyon::instance();
    if (isTekilSec()) {
        if (EkranBase* m = nav.mevcut(); m && m->controller() == this)
            nav.pop();
        return;
    }
    if (secimModu()) {
        secimModunuDegistir();
        return;
    }
    nav.pop();
}

// Reads the forms anew for each text instead of narrowing the shown list, so deleting a letter
// brings forms back.
QCoro::Task<void> OptikFormListeController::onTextDegisti(QString metin)
{
    QPointer<OptikFormListeController> self(this);
    FormListe tum;
    try {
        auto t = StandartDataServis::tumFormlar();
        tum = co_await t;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("OptikFormListeController->onTextDegisti"));
    }
    if (!self)
        co_return;
    // Plain upper case: "i" becomes "I" in every language.
    const QString aranan = metin.toUpper();
    // Both sides are raised the same way, so "sınıf" and "sinif" both become "SINIF" and find each
    // other. An empty text keeps all forms. Passing a list without the append flag replaces the
    // tree with the matches.
    FormListe kalan;
    for (auto& f : tum)
        if (aranan.isEmpty() || f->c.toUpper().contains(aranan))
            kalan.push_back(std::move(f));
    auto l = formlariListele(std::move(kalan));
    co_await l;
}

QString OptikFormListeController::yardimVideosu() { return HizliEditController::yardimVideosu(); }

QCoro::Task<bool> OptikFormListeController::hizliEkelemeUyari()
{
    const DilGenel& d = oflDil();
    auto t = Dialoglar::gosterWebYonlendirme(d.uyari(), Dil::inst().hizliFormUyari(), d.devamEt(), yardimVideosu(),
                                             d.yardimVideosunuIzleyin(), d.iptal());
    co_return co_await t;
}

// Sorts an editor's result by its type. No result leads to a full reload, a list of forms joins
// the tree as copies without rereading the rest, and a bool, true or false, only calls guncelle. A
// value of another type is ignored.
QCoro::Task<void> OptikFormListeController::editorSonucu(std::any sonuc)
{
    if (!sonuc.has_value()) {
        auto y = yuklendi();
        co_await y;
        co_return;
    }
    if (const auto* l = std::any_cast<std::vector<OptikFormEntity>>(&sonuc)) {
        FormListe yeni;
        for (const OptikFormEntity& f : *l)
            yeni.push_back(std::make_shared<OptikFormEntity>(f.getKopya()));
        auto e = formlariListele(std::move(yeni), true);
        co_await e;
        co_return;
    }
    if (std::any_cast<bool>(&sonuc)) {
        auto g = guncelle();
        co_await g;
    }
}

QCoro::Task<void> OptikFormListeController::ekleDialog()
{
    QPointer<OptikFormListeController> self(this);
    const Dil& dil = Dil::inst();
    BottomDialogSecenek s;
    s.itemListe = {
        oflSatir(QStringLiteral("⚡"), dil.hizliEkle(), oflEylem(self, [](OptikFormListeController* c) -> QCoro::Task<void> {
            // The raw pointer is known to be good only until the first wait, so the entry keeps a
            // weak one. Refusing the warning ends the entry before the editor opens.
            QPointer<OptikFormListeController> bu(c);
            auto u = hizliEkelemeUyari();
            if (!co_await u || !bu)
                co_return;
            auto t = Navigasyon::instance().pushBekle(HizliEditController::rota);
            std::any sonuc = co_await t;
            if (!bu)
                co_return;
            auto e = bu->editorSonucu(std::move(sonuc));
            co_await e;
        })),
        oflSatir(QStringLiteral("✎"), dil.gelismisEkle(), oflEylem(self, [](OptikFormListeController* c) -> QCoro::Task<void> {
            QPointer<OptikFormListeController> bu(c);
            auto t = Navigasyon::instance().pushBekle(GelismisEditController::rota);
            std::any sonuc = co_await t;
            if (!bu)
                co_return;
            auto e = bu->editorSonucu(std::move(sonuc));
            co_await e;
        })),
    };
    auto t = BottomDialog::goster(StringExtension::kelimelerinIlkHarfiniBuyut(oflDil().yeniItem(itemAd)), s);
    co_await t;
}

// Common frame of the methods that create ready-made forms: busy mark on, the step, then init and
// a new listing. A step that throws is logged and reported, but the change mark and the reload
// follow all the same, because it may have stored some forms before it stopped. The callback is a
// by-value parameter, so it and its captures live as long as this coroutine, which the waiting
// step needs.
QCoro::Task<void> OptikFormListeController::olustur(std::function<QCoro::Task<void>()> is)
{
    QPointer<OptikFormListeController> self(this);
    mesgul.set(true);
    co_await tur();
    if (!self)
        co_return;
    try {
        auto t = is();
        co_await t;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("OptikFormListeController->olustur"));
        Bildirim::uyari(oflDil().islemGerceklestirilemedi());
    }
    if (!self)
        co_return;
    veriDegisti = true;
    auto i = init();
    co_await i;
    if (!self)
        co_return;
    auto l = formlariListele();
    co_await l;
    if (self)
        mesgul.set(false);
}

QCoro::Task<void> OptikFormListeController::standartFormlariOlustur()
{
    auto t = olustur([]() -> QCoro::Task<void> { co_await OptikStandart::standartOlustur(true); });
    co_await t;
}

QCoro::Task<void> OptikFormListeController::sayisalFormlariOlustur()
{
    auto t = olustur([]() -> QCoro::Task<void> { co_await OptikStandart::sayisalOlustur(); });
    co_await t;
}

QCoro::Task<void> OptikFormListeController::osymformlariOlustur()
{
    auto t = olustur([]() -> QCoro::Task<void> { co_await OptikStandart::osymformlariOlustur(); });
    co_await t;
}

QCoro::Task<void> OptikFormListeController::burslulukFormlariOlustur()
{
    auto t = olustur([]() -> QCoro::Task<void> { co_await OptikStandart::burslulukFormlariniOlustur(); });
    co_await t;
}

QCoro::Task<void> OptikFormListeController::ozelSoruluFormlariOlustur(int soruSayisi)
{
    // The count is captured by value; olustur keeps the lambda alive until the creation has
    // finished.
    auto t = olustur([soruSayisi]() -> QCoro::Task<void> { co_await OptikStandart::ozelSorulu(soruSayisi); });
    co_await t;
}

// Offers the actions for one node; a null node opens nothing. The entries capture shared pointers,
// so they still refer to the same node or form if the tree is rebuilt while the sheet is open.
QCoro::Task<void> OptikFormListeController::itemDialog(Oge item)
{
    if (!item)
        co_return;
    QPointer<OptikFormListeController> self(this);
    const DilGenel& g = oflDil();
    const Dil& dil = Dil::inst();
    BottomDialogSecenek s;
    if (item->isKlasor()) {
        s.itemListe = {
            oflSatir(QStringLiteral("✎"), g.guncelle(),
                     oflEylem(self, [item](OptikFormListeController* c) { return c->onKlasorGuncelleEkrani(item); })),
            oflSatir(QStringLiteral("⌫"), g.sil(), oflEylem(self, [item](OptikFormListeController* c) { return c->onSil(item); })),
        };
    } else {
        auto form = item->optikForm;
        // A form with a membership gets the entry to leave its folder, one without gets the entry
        // to join one, never both. Deleting and moving need the whole node, the other entries only
        // the form.
        s.itemListe = {
            oflSatir(QStringLiteral("⚡"), dil.hizliGuncelle(),
                     oflEylem(self, [form](OptikFormListeController* c) { return c->onHizliGuncelleEkran(form); })),
            oflSatir(QStringLiteral("✎"), dil.gelismisGuncelle(),
                     oflEylem(self, [form](OptikFormListeController* c) { return c->onGelismisGuncelleEkran(form); })),
            oflSatir(QStringLiteral("⌫"), g.sil(), oflEylem(self, [item](OptikFormListeController* c) { return c->onSil(item); })),
            oflSatir(QStringLiteral("⧉"), g.klonla(), oflEylem(self, [form](OptikFormListeController* c) { return c->klonla(form); })),
            item->formKlasorItem
                ? oflSatir(QStringLiteral("⇱"), g.klasordenCikart(),
                           oflEylem(self, [item](OptikFormListeController* c) { return c->klasordenKaldir(item); }))
                : oflSatir(QStringLiteral("⇲"), g.klasoreAktar(),
                           oflEylem(self, [item](OptikFormListeController* c) { return c->klasoreEkle(item); })),
            oflAyrac(),
            oflSatir(QStringLiteral("⎙"), g.disariAktar(),
                     oflEylem(self, [form](OptikFormListeController* c) { return c->onizlemeAc(form); })),
            oflSatir(QStringLiteral("☰"), dil.ogrencileriOptikFormaYaz(),
                     oflEylem(self, [form](OptikFormListeController* c) { return c->ogrencileriYazAc(form); })),
            oflSatir(QStringLiteral("⇪"), dil.tasarimiPaylas(),
                     oflEylem(self, [form](OptikFormListeController* c) { return c->tasarimiPaylas(form); })),
        };
    }
    auto t = BottomDialog::goster(item->ad(), s);
    co_await t;
}

// True means that the user wants a clone, not that the form may be changed.
QCoro::Task<bool> OptikFormListeController::sistemFormuGuncellemeUyari()
{
    const DilGenel& g = oflDil();
    DialogSecenek d;
    d.baslik = g.uyari();
    d.mesaj = StringExtension::cumleEkle(Dil::inst().sistemItemDegistirilemez(Dil::inst().optikForm()),
                                          Dil::inst().optikKlonlamakIstermisiniz());
    d.olumsuzYazi = g.iptal();
    d.olumluYazi = g.klonla();
    auto t = Dialoglar::goster(d);
    co_return co_await t;
}

// The way both editors are reached for an existing form. A system form, or one with h at 1, is not
// opened itself: the user may clone it instead, and klonla sets h to 0 in the copy before opening
// that in the advanced editor. For other forms hizliUyariyla puts the quick editor's warning
// first, and a refusal ends the call.
QCoro::Task<void> OptikFormListeController::formuDuzenle(std::shared_ptr<OptikFormEntity> form, QString rota,
                                                         std::any argument, bool hizliUyariyla)
{
    if (!form)
        co_return;
    QPointer<OptikFormListeController> self(this);
    if (isSistemFormu(*form) || form->h == 1) {
        auto u = sistemFormuGuncellemeUyari();
        if (co_await u && self) {
            auto k = klonla(form);
            co_await k;
        }
        co_return;
    }
    if (hizliUyariyla) {
        auto u = hizliEkelemeUyari();
        if (!co_await u || !self)
            co_return;
    }
    auto t = liste_islemleri::duzenlemeyiBekle(this, rota, std::move(argument));
    co_await t;
}

QCoro::Task<void> OptikFormListeController::onHizliGuncelleEkran(std::shared_ptr<OptikFormEntity> form)
{
    auto t = formuDuzenle(form, HizliEditController::rota, HizliEditControllerArgument{form}, true);
    co_await t;
}

QCoro::Task<void> OptikFormListeController::onGelismisGuncelleEkran(std::shared_ptr<OptikFormEntity> form)
{
    auto t = formuDuzenle(form, GelismisEditController::rota, GelismisEditControllerArgument{form, false}, false);
    co_await t;
}

// Prepares a copy and opens it in the advanced editor; the tree gains the clone only when the
// editor returns a list of forms.
QCoro::Task<void> OptikFormListeController::klonla(std::shared_ptr<OptikFormEntity> form)
{
    if (!form)
        co_return;
    auto kopya = std::make_shared<OptikFormEntity>(form->getKopya());
    kopya->c.clear();
    kopya->h = 0;
    for (auto& a : kopya->alanlar) {
        a.a = 0;
        a.c = 0;
    }
    try {
        // A picture is kept under its notice's id, so it moves to the fresh id with the notice.
        for (auto& u : kopya->uyarilar) {
            const int64_t yeni = UniqIdHelper::getUniqueInt();
            std::optional<QByteArray> resim;
            // The picture has to be read before u.a changes, since it is kept under that id;
            // afterwards it is written under the new one. Only notices with k at 3 are asked for
            // one.
            if (u.k == 3)
                resim = ResimOlusturucu::getOptikFormUyariEntityImage(u);
            u.a = yeni;
            u.c = 0;
            if (resim)
                ResimOlusturucu::setOptikFormUyariEntityImage(u, resim);
        }
    } catch (const UniqIdHatasi& e) {
        // Without a device number no fresh id exists: nothing is cloned.
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("OptikFormListeController->klonla"));
        co_return;
    }
    QPointer<OptikFormListeController> self(this);
    auto t = Navigasyon::instance().pushBekle(GelismisEditController::rota, GelismisEditControllerArgument{kopya, true});
    const std::any sonuc = co_await t;
    if (!self)
        co_return;
    // An editor closed without a result is left out here, since editorSonucu would answer it with
    // a full reload.
    if (std::any_cast<std::vector<OptikFormEntity>>(&sonuc)) {
        auto e = editorSonucu(sonuc);
        co_await e;
    }
}

// tamam stays false both when ekle returns false and when something throws, so one warning serves
// both. Only a success marks the data as changed and reloads, and the busy mark is kept until the
// reload is over.
QCoro::Task<void> OptikFormListeController::tasarimiIceAktar()
{
    QPointer<OptikFormListeController> self(this);
    mesgul.set(true);
    bool tamam = false;
    try {
        OptikFormTasarim tasarim;
        auto i = tasarim.init();
        co_await i;
        auto e = tasarim.ekle();
        tamam = co_await e;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("OptikFormListeController->tasarimiIceAktar"));
    }
    if (!self)
        co_return;
    if (!tamam) {
        Bildirim::uyari(oflDil().islemGerceklestirilemedi());
    } else {
        veriDegisti = true;
        auto y = yuklendi();
        co_await y;
    }
    if (self)
        mesgul.set(false);
}

QCoro::Task<void> OptikFormListeController::tasarimiPaylas(std::shared_ptr<OptikFormEntity> form)
{
    if (!form)
        co_return;
    QPointer<OptikFormListeController> self(this);
    mesgul.set(true);
    // Stays empty when kaydet returns nothing or a step throws; either way the user gets the
    // warning and no file is handed on.
    std::optional<DosyaData> dosya;
    try {
        OptikFormTasarim tasarim;
        auto i = tasarim.init();
        co_await i;
        dosya = tasarim.kaydet(*form);
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("OptikFormListeController->tasarimiPaylas"));
    }
    if (!self)
        co_return;
    if (!dosya) {
        Bildirim::uyari(oflDil().islemGerceklestirilemedi());
    } else {
        auto p = FileHelper::paylasVeyaIndir({*dosya});
        co_await p;
        if (!self)
            co_return;
        auto y = yuklendi();
        co_await y;
    }
    if (self)
        mesgul.set(false);
}

QCoro::Task<void> OptikFormListeController::onizlemeAc(std::shared_ptr<OptikFormEntity> form)
{
    if (!form)
        co_return;
    // The preview gets its own copy, so what it changes there doesn't replace the form in the
    // tree; ogrencileriYazAc does the same.
    auto t = Navigasyon::instance().pushBekle(optik_form::OnizlemeController::rota,
                                              optik_form::OnizlemeControllerArgument{form->getKopya()});
    co_await t;
}

QCoro::Task<void> OptikFormListeController::ogrencileriYazAc(std::shared_ptr<OptikFormEntity> form)
{
    if (!form)
        co_return;
    auto t = Navigasyon::instance().pushBekle(optik_form::OgrencileriYazController::rota,
                                              optik_form::OgrencileriYazControllerArgument{form->getKopya()});
    co_await t;
}

QCoro::Task<void> OptikFormListeController::onSil(Oge item)
{
    auto t = onSilToplu({std::move(item)});
    co_await t;
}

// Asks once, then deletes the nodes one by one. The list is taken by value, so agactanCikar can
// drop nodes from the tree without disturbing the loop. A failure, returned or thrown, is counted
// and the loop goes on, so the others still get their turn.
QCoro::Task<void> OptikFormListeController::onSilToplu(std::vector<Oge> itemlar)
{
    if (itemlar.empty())
        co_return;
    const DilGenel& g = oflDil();
    // The first node gives the name for the whole question and the size picks the wording: one
    // node gets the text without a number, three get the text with the count 3.
    const QString ad = itemlar.front()->isKlasor() ? Dil::inst().formKlasor() : itemAd;
    QString mesaj = itemlar.size() == 1 ? g.itemSilinecek(ad) : g.adetItemSilinecek(qint64(itemlar.size()), ad);
    mesaj = StringExtension::cumleEkle(mesaj, g.devamEtmekIstediginizdenEminMisiniz());
    DialogSecenek ds;
    ds.baslik = g.uyari();
    ds.mesaj = mesaj;
    ds.olumsuzYazi = g.iptal();
    ds.olumluYazi = g.sil();
    ds.yikici = true;
    QPointer<OptikFormListeController> self(this);
    auto onay = Dialoglar::goster(ds);
    if (!co_await onay || !self)
        co_return;
    mesgul.set(true);
    int silinen = 0;
    int kalan = 0;
    bool formluKlasor = false;
    for (const Oge& item : itemlar) {
        bool tamam = false;
        try {
            if (item->isKlasor()) {
                // The table deletes the folder's memberships with it; its forms stay.
                tamam = Veritabani::inst().formKlasor().sil(*item->formKlasor);
                // The forms of a deleted folder still exist but left the tree with its node, so
                // the list must be read again at the end.
                formluKlasor = formluKlasor || (tamam && !item->formlar.empty());
            } else if (!isSistemFormu(*item->optikForm)) {
                tamam = Veritabani::inst().optikForm().sil(*item->optikForm);
            } else {
                auto s = StandartDataServis::formSil(item->optikForm);
                tamam = co_await s;
            }
        } catch (const std::exception& e) {
            LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("OptikFormListeController->onSilToplu"));
        }
        if (!self)
            co_return;
        // A failed row stays where it is.
        if (!tamam) {
            ++kalan;
            continue;
        }
        ++silinen;
        auto c = agactanCikar(item);
        co_await c;
        if (!self)
            co_return;
    }
    auto i = init();
    co_await i;
    if (!self)
        co_return;
    if (silinen > 0)
        olayVeriDegisti();
    // With three nodes and one failure, silinen is 2 and kalan 1: the change is still reported
    // through olayVeriDegisti, but the user gets the warning and the selection mode is not ended.
    // Only a run without failures ends it.
    if (kalan == 0) {
        Bildirim::olumlu(g.silindi(), false);
        SesHelper::silindi();
        secimModunuDegistir();
    } else {
        Bildirim::uyari(g.silinemedi());
    }
    if (formluKlasor) {
        auto l = formlariListele();
        co_await l;
        if (!self)
            co_return;
    }
    mesgul.set(false);
}

QCoro::Task<void> OptikFormListeController::onKlasorGuncelleEkrani(Oge item)
{
    if (!item || !item->isKlasor())
        co_return;
    auto t = liste_islemleri::duzenlemeyiBekle(this, FormKlasorEditController::rota,
                                               FormKlasorEditControllerArgument{item->formKlasor});
    co_await t;
}

QCoro::Task<void> OptikFormListeController::klasorListesiAc()
{
    auto t = Navigasyon::instance().pushBekle(FormKlasorListeController::rota);
    co_await t;
}

QCoro::Task<void> OptikFormListeController::ayarDialog()
{
    QPointer<OptikFormListeController> self(this);
    const optik_form::Ayar a;
    // Each widget stores its value first and then calls this, so the new Ayar reflects the stored
    // change, and assigning it wakes the views. Only the two sort settings ask for a new sort; the
    // record count and the folder tap leave the order alone. The callbacks hold a weak pointer, as
    // the sheet may outlast the controller.
    auto yenile = [self](bool yenidenSirala) {
        if (!self)
            return;
        self->ayar.set(optik_form::Ayar());
        if (yenidenSirala) {
            auto t = self->sirala();
            Q_UNUSED(t);
        }
    };
    BottomDialogSecenek s;
    s.icerik = {
        new GorunurlukTypeWidget(oflDil().kayitSayisi(), int(a.kayitSayisiniGoster()),
                                 [yenile](int d) {
                                     optik_form::Ayar().setKayitSayisiniGoster(d);
                                     yenile(false);
                                 }),
        new optik_form::SiralamaWidget(int(a.siralamaType()),
                                       [yenile](int d) {
                                           optik_form::Ayar().setSiralamaType(d);
                                           yenile(true);
                                       }),
        new SiralamaYonTypeWidget(int(a.siralamaYonType()),
                                  [yenile](int d) {
                                      optik_form::Ayar().setSiralamaYonType(d);
                                      yenile(true);
                                  }),
        new ::KlasorTiklamaWidget(int(a.klasorTiklamaType()),
                                            [yenile](int d) {
                                                optik_form::Ayar().setKlasorTiklamaType(d);
                                                yenile(false);
                                            }),
    };
    auto t = BottomDialog::goster(oflDil().ayarlar(), s);
    co_await t;
}

// The picker's title wins over the selection count, which wins over the list name. With three
// forms selected the title is the number 3; outside both modes, with twelve records and the count
// switched on, it is the name followed by (12).
QString OptikFormListeController::ekranBasligi() const
{
    if (isTekilSec())
        return StringExtension::kelimelerinIlkHarfiniBuyut(oflDil().itemSec(itemAd));
    if (secimModu())
        return DilBase::sayiYaz(secilenSayisi());
    QString b = itemlerAd;
    if (optik_form::Ayar().isKayitSayisiniGoster())
        b += QStringLiteral(" (") + DilBase::sayiYaz(kayitSayisi()) + QStringLiteral(")");
    return b;
}

// Starts the sync step for a closed screen only if this visit stored something. The task isn't
// awaited, as the screen is going, and it runs on without its Task object.
void OptikFormListeController::onClose()
{
    if (veriDegisti) {
        auto t = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::ekranKapatildi);
        Q_UNUSED(t);
    }
}
