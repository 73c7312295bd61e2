/*
 * Loads schools with their classes and students as a tree of tick records and turns the ticked
 * students into files of the filled-in form. okullariListele fills okullar; sinifSec and
 * ogrenciSec then change ticks by position and raise agac, so a bound view can follow. Save, share
 * and print all go through _dosyalariHazirla, which shows the notes, lets _setAyar collect the
 * ticked students and ask for the settings, and then has the files made. An empty optional from a
 * step ends the output without a further message.
 */
#include "morvena/view/optik_form/disari_aktar/ogrencileri_yaz_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/siralama_helper.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/dosya/dosya_controller.h"
#include "morvena/core/dil.h"
#include "morvena/view/optik_form/disari_aktar/ayar_controller.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QPointer>

#include <algorithm>

namespace optik_form {

OgrencileriYazController::OgrencileriYazController() { baslik.set(Dil::inst().ogrencileriOptikFormaYaz()); }

void OgrencileriYazController::onReady()
{
    // A QCoro task starts at once and runs on when its handle is dropped, so loading needs no
    // await here.
    auto t = yuklendi();
    Q_UNUSED(t);
}

QCoro::Task<void> OgrencileriYazController::yuklendi()
{
    const auto* a = argumentAs<OgrencileriYazControllerArgument>();
    if (!a) {
        Navigasyon::instance().pop();
        co_return;
    }
    optikForm = a->optikForm;
    baslik.set(a->optikForm.c);
    auto t = okullariListele();
    co_await t;
}

// Once schools are loaded, further calls return them with their present ticks and run no query. An
// empty result is not remembered, so the next call asks the database again.
QCoro::Task<std::vector<OkulData>> OgrencileriYazController::okullariListele()
{
    // A copy: the task's result is moved out of whatever is returned.
    if (!okullar.empty()) {
        std::vector<OkulData> kopya = okullar;
        co_return kopya;
    }
    std::vector<OkulData> liste;
    try {
        std::vector<OkulEntity> kayitlar = Veritabani::inst().okul().listele(true);
        const QString sinifsiz = Dil::inst().sinif();
        for (OkulEntity& k : kayitlar) {
            OkulData okul;
            okul.ad = k.c;
            for (OgrenciEntity& o : k.ogrenciler) {
                // A missing and an empty class name share one group: students with "9-A", none, ""
                // and "9-A" give two classes of two students each.
                const QString ad = o.f && !o.f->isEmpty() ? *o.f : sinifsiz;
                auto it = std::find_if(okul.siniflar.begin(), okul.siniflar.end(),
                                       [&ad](const SinifData& s) { return s.sinifAd == ad; });
                if (it == okul.siniflar.end()) {
                    SinifData s;
                    s.sinifAd = ad;
                    s.okulAd = k.c;
                    okul.siniflar.push_back(std::move(s));
                    // push_back may have moved the vector's storage, so the iterator is taken
                    // again and points at the class just added.
                    it = okul.siniflar.end() - 1;
                }
                // ogrenciler and secililer grow together: secililer[i] is the tick of
                // ogrenciler[i], and _setAyar relies on equal lengths.
                it->ogrenciler.push_back(std::move(o));
                it->secililer.push_back(false);
            }
            liste.push_back(std::move(okul));
        }
        // Positions in the sorted lists are what sinifSec and ogrenciSec receive later, so okullar
        // must keep this order once agac was raised. Equal names stay in the order they were read.
        std::stable_sort(liste.begin(), liste.end(), [](const OkulData& x, const OkulData& y) { return x.ad < y.ad; });
        for (OkulData& o : liste)
            std::stable_sort(o.siniflar.begin(), o.siniflar.end(), [](const SinifData& x, const SinifData& y) {
                return SiralamaHelper::compareTo(x.sinifAd, y.sinifAd) < 0;
            });
    } catch (const std::exception& e) {
        ServisBildirim::hata(QString::fromUtf8(e.what()));
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("OgrencileriYazController->okullariListele"));
    }
    // Reached after an error too: a failed query leaves liste empty, yet loading still ends and
    // the view is told.
    okullar = std::move(liste);
    yukleniyor.set(false);
    if (okullar.empty())
        ServisBildirim::uyari(DilGenel::inst().itemBulunmuyor(DilGenel::inst().ogrenci()));
    agac.set(agac() + 1);
    std::vector<OkulData> kopya = okullar;
    co_return kopya;
}

// A class tick overwrites the ticks of its students: {1,0,1} becomes {1,1,1} when ticked and
// {0,0,0} when cleared. Positions out of range are ignored.
void OgrencileriYazController::sinifSec(size_t okul, size_t sinif, bool secili)
{
    if (okul >= okullar.size() || sinif >= okullar[okul].siniflar.size())
        return;
    SinifData& s = okullar[okul].siniflar[sinif];
    s.isSecildi = secili;
    std::fill(s.secililer.begin(), s.secililer.end(), secili);
    agac.set(agac() + 1);
}

// Only the one student changes; the class keeps its own isSecildi. The output is not affected by
// that, since _setAyar goes by secililer alone.
void OgrencileriYazController::ogrenciSec(size_t okul, size_t sinif, size_t ogrenci, bool secili)
{
    if (okul >= okullar.size() || sinif >= okullar[okul].siniflar.size() ||
        ogrenci >= okullar[okul].siniflar[sinif].secililer.size())
        return;
    okullar[okul].siniflar[sinif].secililer[ogrenci] = secili;
    agac.set(agac() + 1);
}

// Collects the ticked students before the settings page opens, so that page is not shown for an
// empty choice. Gives nullopt when nothing is ticked, the page is not confirmed or the controller
// is gone by then.
QCoro::Task<std::optional<std::vector<SinifData>>> OgrencileriYazController::_setAyar(bool isDosyaTurleriniGoster)
{
    std::vector<SinifData> secilen;
    for (const OkulData& o : okullar)
        for (const SinifData& s : o.siniflar) {
            // A new record holding copies of the ticked students only; the tree itself stays as it
            // is. With ticks {1,0,1} and {0,0} in two classes, the result is one class with its
            // first and third student.
            SinifData g;
            g.isSecildi = true;
            g.sinifAd = s.sinifAd;
            g.okulAd = s.okulAd;
            for (size_t i = 0; i < s.ogrenciler.size(); ++i)
                if (s.secililer[i])
                    g.ogrenciler.push_back(s.ogrenciler[i]);
            if (!g.ogrenciler.empty())
                secilen.push_back(std::move(g));
        }
    if (secilen.empty()) {
        ServisBildirim::uyari(DilGenel::inst().itemSecmediniz(Dil::inst().sinif()));
        co_return std::nullopt;
    }
    QPointer<OgrencileriYazController> bu(this);
    auto t = Navigasyon::instance().pushBekle(AyarController::rota, AyarControllerArgument{true, isDosyaTurleriniGoster});
    const std::any sonuc = co_await t;
    // The pointer form of any_cast gives null instead of throwing when the page returned no bool,
    // which counts as not confirmed.
    const bool* onay = std::any_cast<bool>(&sonuc);
    if (!bu || !onay || !*onay)
        co_return std::nullopt;
    co_return secilen;
}

QCoro::Task<std::optional<QList<DosyaData>>> OgrencileriYazController::_dosyalariHazirla(bool isYazdir, bool isPaylas)
{
    QPointer<OgrencileriYazController> bu(this);
    auto d = dikkatEdileceklerDialog();
    co_await d;
    if (!bu)
        co_return std::nullopt;
    if (isPaylas) {
        Dialoglar::Secenek s;
        s.baslik = DilGenel::inst().uyari();
        s.mesaj = DilGenel::inst().yazdirirkenSayfayaSigdirin();
        s.olumluYazi = DilGenel::inst().tamam();
        // The note is only advice: if it can't be shown, that is logged and the share goes on.
        try {
            auto t = Dialoglar::goster(s);
            co_await t;
        } catch (const std::exception& e) {
            LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("OgrencileriYazController->paylas"));
        }
        if (!bu)
            co_return std::nullopt;
    }
    // The flag asks for the file types on the settings page, except when printing.
    auto a = _setAyar(!isYazdir);
    const auto siniflar = co_await a;
    if (!bu || !siniflar || !optikForm)
        co_return std::nullopt;
    auto w = webdeIslemUzunSurebilirUyari();
    co_await w;
    islemBaslatiliyor();
    auto k = dosyalariKaydet(isYazdir, ayar.isTekilResim(), *siniflar);
    QList<DosyaData> dosyalar = co_await k;
    if (!bu)
        co_return std::nullopt;
    // An empty list is still a value here, so paylas and yazdir test for it themselves, while
    // kaydet stops only on nullopt.
    co_return dosyalar;
}

QCoro::Task<void> OgrencileriYazController::kaydet()
{
    auto t = _dosyalariHazirla(false, false);
    std::optional<QList<DosyaData>> dosyalar = co_await t;
    if (!dosyalar)
        co_return;
    Navigasyon::instance().push(DosyaController::rota,
                                DosyaControllerArguments{std::move(*dosyalar), optikForm ? optikForm->c : QString()});
}

QCoro::Task<void> OgrencileriYazController::paylas()
{
    auto t = _dosyalariHazirla(false, true);
    std::optional<QList<DosyaData>> dosyalar = co_await t;
    if (!dosyalar || dosyalar->isEmpty())
        co_return;
    auto p = paylasVeyaIndir(std::move(*dosyalar));
    co_await p;
}

QCoro::Task<void> OgrencileriYazController::yazdir()
{
    auto t = _dosyalariHazirla(true, false);
    std::optional<QList<DosyaData>> dosyalar = co_await t;
    if (!dosyalar || dosyalar->isEmpty())
        co_return;
    // One file goes to the printer, the first; the isEmpty test above is what makes first() valid.
    auto y = yazdirDosya(dosyalar->first());
    co_await y;
}

}
