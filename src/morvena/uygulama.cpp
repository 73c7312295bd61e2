/*
 * Brings the program up inside the widget it is given. morvenaMain() does the one-time work:
 * fonts, deployment settings, the hooks through which subsystems call each other, the root widget
 * and the screen routes. It then launches uygulamaBaslat(), which loads the settings, clears what
 * an interrupted run left behind and opens the welcome screen, or the error screen when the
 * settings fail. The hooks and routes must be in place before that launch, since the start
 * navigates by route and the welcome screen's steps are among the hooks. uygulamaBaslat() can run
 * more than once, as the error screen calls it again.
 */
#include "morvena/uygulama.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/dil_kurulum.h"
#include "arayuz/ayar/font/program_fontlari.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/applikasyon.h"
#include "arayuz/io/helper/tercih_baglantisi.h"
#include "arayuz/io/servis/cihaz/cihaz_servis.h"
#include "arayuz/io/servis/dagitim_ayar.h"
#include "arayuz/io/servis/mesaj/mesaj_servis.h"
#include "arayuz/io/servis/ogretici/ogretici_kontrol_servis.h"
#include "arayuz/io/kutu/tercih_deposu.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/kullanici/kullanici_rotalari.h"
#include "arayuz/view/yardim/kullanim/kullanim_ekran.h"
#include "arayuz/view/yardim/mesaj/mesaj_ekran.h"
#include "arayuz/view/yardim/yardim_ekranlari.h"
#include "arayuz/view/yardim/ogretici/ogretici_rotalari.h"
#include "arayuz/view/yardim/yedekleme/google_oturum_masaustu.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "arayuz/widget/rapor/font/grup_ekran.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/cevap/cevap_ekran.h"
#include "morvena/view/cevap/cevap_anahtari_islemleri.h"
#include "morvena/view/cevap/cevap_anahtari_paylasim.h"
#include "morvena/view/cevap/puan_guncelle_ekran.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/ana/data_islemleri/data_islemleri_rotalari.h"
#include "morvena/view/ana/data_islemleri/yedekleme_helper.h"
#include "morvena/view/ana/baslatma_hata/baslatma_hata_controller.h"
#include "morvena/view/ana/baslatma_hata/baslatma_hata_ekrani.h"
#include "morvena/view/ana/data_islemleri/google_drive_yedekleme_servis.h"
#include "morvena/view/ana/data_islemleri/yedek_geri_yukleme_servis.h"
#include "morvena/view/ana/karsilama_ekrani.h"
#include "morvena/view/ana/ana_controller.h"
#include "morvena/view/ana/ana_rotalari.h"
#include "morvena/view/ana/karsilama_ekrani_state.h"
#include "morvena/view/ana/guncelleme/masaustu_guncelleme.h"
#include "morvena/view/ana/kullanim/kullanim_helper.h"
#include "morvena/view/ana/ozel_dosya/acilan_dosya_isleyici.h"
#include "morvena/view/ana/ozel_dosya/mesaj_ozel_dosya_isleyici_morvena.h"
#include "morvena/view/ana/sol_menu.h"
#include "morvena/view/ogrenci/eokul_islemleri.h"
#include "morvena/view/ogrenci/ogrenci_liste_controller.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/mesaj_sablon/gonderim/mesaj_gonder_ekran.h"
#include "morvena/view/kagit/edit/kagit_edit_ekran.h"
#include "morvena/view/kagit/kagit_liste_controller.h"
#include "morvena/view/kagit/kagit_liste_ekran.h"
#include "morvena/view/kagit/ogrenci_secim_ekran.h"
#include "morvena/view/kagit/paylas/ogrenci_sonuclarini_paylas_ekran.h"
#include "morvena/view/kagit/tarama/tarama_ayarlari_ekran.h"
#include "morvena/view/kamera/kamera_ekran.h"
#include "morvena/view/kamera/cevap_kamera_ekran.h"
#include "morvena/view/kamera/toplu_okuma_ekran.h"
#include "morvena/view/kagit/disari_aktar/disa_aktar_ekran.h"
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_rotalari.h"
#include "eokul/view/eokul_rotalari.h"
#include "morvena/view/ogrenci/ogrenci_rotalari.h"
#include "morvena/view/okul/okul_rotalari.h"
#include "morvena/view/optik_form/disari_aktar/disari_aktar_rotalari.h"
#include "morvena/view/optik_form/edit/optik_form_edit_rotalari.h"
#include "morvena/view/optik_form/liste/optik_form_liste_ekran.h"
#include "morvena/view/form_klasor/form_klasor_rotalari.h"
#include "morvena/view/sms_api/sms_api_editor_ekran.h"
#include "morvena/view/sms_api/sms_api_liste_controller.h"
#include "morvena/view/sms_api/sms_api_rotalari.h"
#include "morvena/view/rapor/sinav/acik_uclu_sinav/acik_uclu_sinav_rapor.h"
#include "morvena/view/rapor/rapor_liste_ekran.h"
#include "morvena/view/rapor/sinav/sinav_rapor_ekran.h"
#include "morvena/view/sinav/sinav_edit_controller.h"
#include "morvena/view/sinav/sinav_liste_controller.h"
#include "morvena/view/sinav/online_sinav/online_sinav_ekran.h"
#include "morvena/view/sinav/online_sinav/online_sinav_helper.h"
#include "morvenamodel/servis/quilora/quilora_servis.h"
#include "arayuz/view/kullanici/kullanici_giris_controller.h"
#include "morvena/view/rapor/ogrenci/ogrenci_rapor_ekran.h"
#include "morvena/view/rapor/sinavlar/sinavlar_rapor_ekran.h"
#include "morvena/view/sinav/sinav_rotalari.h"
#include "morvena/view/sinav/sinav_sec_controller.h"
#include "morvena/view/sinav_grup/sinav_grup_rotalari.h"
#include "morvena/view/ders/ders_standart.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_rotalari.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_standart.h"
#include "morvena/view/desen/desen_standart.h"
#include "morvena/view/ders/ders_rotalari.h"
#include "morvena/view/desen/desen_rotalari.h"
#include "morvena/view/kazanim/kazanim_rotalari.h"
#include "morvena/view/kazanim/sinav/kazanim_sinav_rotalari.h"
#include "morvena/view/kazanim_grup/kazanim_grup_rotalari.h"
#include "morvena/view/optik_form/optik_standart/optik_standart.h"
#include "morvena/view/optik_form/tasarim/optik_form_tasarim.h"
#include "morvena/yardimci_baglantilari.h"
#include "morvenamodel/servis/esitleme/app_esitleme_servis.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QDir>
#include <QLocale>
#include <QPointer>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace {

// Waits for nothing; the co_return makes it a coroutine, so that it has the task form in which
// GenelAyar::init() is handed it as a callback.
QCoro::Task<void> karsilamayaGit()
{
    Navigasyon::instance().hepsiniDegistir(KarsilamaEkrani::rota);
    co_return;
}

// The settings could not be opened: in place of an empty window, the start-up error screen says
// why (in the system's language, as no setting can be read) and Try Again runs this start again.
QCoro::Task<void> ayarlarAcilamadi(QString ayrinti, DepolamaNedeni neden)
{
    // The saved language lives in the store that did not open: the system's, else English.
    for (const QString& etiket : {QLocale::system().name(), QStringLiteral("en")}) {
        // The try sits inside the loop so that an exception for the system's language still leaves
        // the turn for English. Both text sets have to load for the loop to stop: if only one
        // knows the system's language, both are loaded again in English and the screen does not
        // mix two languages.
        try {
            auto genel = DilGenel::inst().diliYukleEtiket(etiket, false);
            const bool genelVar = co_await genel;
            auto uygulama = Dil::inst().diliYukleEtiket(etiket, false);
            const bool uygulamaVar = co_await uygulama;
            if (genelVar && uygulamaVar)
                break;
        } catch (const std::exception& e) {
            qWarning("start-up: the texts failed: %s", e.what());
        }
    }
    // Reached even when no texts could be loaded, so the reason for the failure is still shown.
    // The function passed along is the whole start, not only the settings step.
    Navigasyon::instance().hepsiniDegistir(BaslatmaHataEkrani::rota,
                                           BaslatmaHataArgument{ayrinti, std::move(neden), &uygulamaBaslat});
}

}

// Runs once from morvenaMain() and again for each Try Again, so only steps that can be repeated
// belong here. Registrations and hooks that are set once stay in morvenaMain(). A settings failure
// ends in the error screen and is not thrown on to the caller.
QCoro::Task<void> uygulamaBaslat()
{
    // Carries the failure out of the handler: C++ does not allow co_await inside a catch block,
    // and showing the error screen has to be awaited.
    std::optional<std::pair<QString, DepolamaNedeni>> hata;
    try {
        auto t = GenelAyar::inst().init(
            TemaData::acik(), hesapVerileriniSil, karsilamayaGit, TemaData::koyu(),
            std::make_shared<MesajOzelDosyaIsleyiciMorvena>(), &Dil::inst(),
            &KullanimHelper::getListe, []() -> std::optional<QString> {
                // A missing address is passed on as nullopt, so the receiver does not have to test
                // for an empty string.
                const QString adres = KullanimHelper::temelKullanimVideoUrl();
                return adres.isEmpty() ? std::nullopt : std::optional<QString>(adres);
            });
        co_await t;
    } catch (const std::exception& e) {
        qWarning("start-up: settings failed: %s", e.what());
        // The text and the cause are taken from the exception here, because e no longer exists
        // once the handler ends and they are used after it.
        hata = std::pair(QString::fromUtf8(e.what()), depolamaNedeniBul(e));
    }
    if (hata) {
        auto t = ayarlarAcilamadi(hata->first, hata->second);
        co_await t;
        // Ends this attempt before the clean-up and the welcome screen. Both wait for an attempt
        // in which the settings open.
        co_return;
    }
    qDebug("start-up: settings ready");
    // The root takes the saved look, language and text size now: the language it records here is
    // the one a later change is told apart from.
    {
        auto t = GenelAyar::inst().arayuzuYenidenCiz();
        co_await t;
    }
    // Before the database opens: a restore the last run did not finish is undone, and what a
    // backup cut off left in the temporary folder is removed.
    YedekGeriYuklemeServis::yarimKalaniToparla();
    YedeklemeHelper::yarimKalanlariTemizle();
    // Comes last, so the welcome screen starts its own steps with the settings loaded and the
    // leftovers of the previous run already dealt with.
    Navigasyon::instance().hepsiniDegistir(KarsilamaEkrani::rota);
}

// Only Windows gets a folder set here; on other platforms the database layer's own choice is left
// alone. It has to run before the database is opened, as the folder decides where the file is
// looked for.
void uygulamaVeritabaniKlasorunuKur()
{
    if (!Applikasyon::isWindows())
        return;
    // The application-support folder: the per-user data folder of this program.
    QString klasor = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Qt returns an empty string when it cannot determine the location. The hidden folder in the
    // user's home then takes its place, so the database is not given an empty path.
    if (klasor.isEmpty())
        klasor = QDir::homePath() + QStringLiteral("/.morvena");
    // writableLocation() only names a folder, which need not exist yet. mkpath() creates it with
    // any missing parents and also succeeds when it is already there.
    QDir().mkpath(klasor);
    Veritabani::setVeritabaniKlasoru(klasor);
}

// Stores functions, not finished lists, so no catalogue is built at this point. It must run before
// StandartDataServis::init(): with empty functions the markers would be read but no built-in item
// would be installed for them.
void standartKataloglariBagla()
{
    // The built-in records, built at each load in the language of that moment.
    StandartDataServis::kataloglar().formlar = &OptikStandart::liste;
    StandartDataServis::kataloglar().dersler = &DersStandart::liste;
    StandartDataServis::kataloglar().desenler = &DesenStandart::liste;
    StandartDataServis::kataloglar().mesajSablonlari = &MesajSablonStandart::liste;
    StandartDataServis::kataloglar().acikUcluSinavFormu = [](int64_t uid) {
        return OptikStandart::acikUcluSinavFormu(uid);
    };
    AnaController::adimlar().sayisalForm = [](int basamak, bool bosluklu, bool a5, int64_t id) {
        return OptikStandart::_getSistemFormu(OptikStandart::sayisalForm(basamak, bosluklu, a5), id);
    };
    // Until this is set, VarsayilanVeriler::verileriOlustur() returns without making any form.
    VarsayilanVeriler::ilkYuklemeFormlariniOlustur = &OptikStandart::ilkYuklemeFormlariniOlustur;
    // A design sent in the support chat, read against every course.
    MesajOzelDosyaIsleyiciMorvena::baglantilar().formTasarimiEkle = [](DosyaData dosya) -> QCoro::Task<bool> {
        // The design lives in the coroutine's frame and both tasks are awaited, so it outlasts the
        // work that uses it. The file is taken by value for the same reason: the caller's object
        // may be gone by the time init() has finished.
        OptikFormTasarim tasarim;
        auto i = tasarim.init();
        co_await i;
        auto t = tasarim.ekleDosyadan(std::move(dosya));
        co_return co_await t;
    };
}

// Does not run an event loop: it sets everything up, launches the start and returns to its caller.
// gorunum becomes the parent of the root widget and of the layout, so it must be a live widget
// that outlasts them.
int morvenaMain(QWidget* gorunum)
{
    // Before anything is laid out: every text is drawn with the program's own fonts.
    ProgramFontlari::kaydet();
    // Before any setting is read: the deployment's addresses.
    {
        QString neden;
        // A deployment file that cannot be used is not fatal. The reason is logged and the start
        // goes on without it.
        if (!DagitimAyar::oku(DagitimAyar::dosyaYolu(), &neden))
            qWarning("start-up: the deployment file %s is not used: %s", qPrintable(DagitimAyar::dosyaYolu()),
                     qPrintable(neden));
    }
    Applikasyon::isWindows();
    // Placed ahead of the services below and of uygulamaBaslat(), so that whatever opens the
    // database first already finds the folder set.
    uygulamaVeritabaniKlasorunuKur();
    AppEsitlemeServis::kur();
    DialogSunucu::setAktif(std::make_shared<QtDialogSunucu>());
    dilServisleriniKur();
    // The preferences live in their box of the record store.
    TercihBaglantisi::set(
        [](const QString& anahtar) -> std::optional<QVariant> {
            // A key that was never written gives nullopt, which a caller can tell from a stored
            // empty text. Values are kept as text: the number 12 is written as "12" and comes back
            // as a string variant, so the reader has to convert it to the type it wants.
            if (auto v = TercihDeposu::getString(anahtar))
                return QVariant(*v);
            return std::nullopt;
        },
        [](const QString& anahtar, const QVariant& deger) { TercihDeposu::setString(anahtar, deger.toString()); });
    yardimcilariBagla();
    standartKataloglariBagla();
    // From here on the welcome screen's steps are filled in. They are only stored now and run when
    // that screen calls them, after the settings are loaded.
    KarsilamaEkraniState::adimlar().standartDataYukle = &StandartDataServis::init;
    // Wrapped in a lambda because the step takes no arguments while kontrolEt() needs two. The
    // service is also first asked for when the step runs, not while it is being set.
    KarsilamaEkraniState::adimlar().ogreticiKontrolEt = []() -> QCoro::Task<void> {
        auto t = OgreticiKontrolServis::inst().kontrolEt(false, true);
        co_await t;
    };
    KarsilamaEkraniState::adimlar().mesajlariEsitle = []() -> QCoro::Task<void> {
        auto t = MesajServis::inst().esitleVeOkunmamisMesajSayisiniHesapla();
        co_await t;
    };
    KarsilamaEkraniState::adimlar().guncellemeKontrolEt = &MasaustuGuncelleme::kontrolEt;
    KarsilamaEkraniState::adimlar().acilanDosyalar = &AcilanDosyaIsleyici::dinle;
    AcilanDosyaIsleyici::baglantilar().cevapAnahtari = &CevapAnahtariPaylasim::ekleAcilistaGelenDosyadan;
    AcilanDosyaIsleyici::baglantilar().formTasarimi = &OptikFormTasarim::ekleAcilistaGelenDosyadan;
    MesajOzelDosyaIsleyiciMorvena::baglantilar().yedekOlustur = &YedeklemeHelper::yedekOlustur;
    BaslatmaHataController::baglantilar().yukseltmeYedekleri = &YedekGeriYuklemeServis::yukseltmeYedekleri;
    BaslatmaHataController::baglantilar().yukseltmeYedeginiGeriYukle =
        [](const QString& kopya) -> std::optional<QString> {
        // The hook turns the result round: nullopt stands for success, and a text is the message
        // of the failure. A caller must not read an empty answer as an error.
        const GeriYuklemeSonuc sonuc = YedekGeriYuklemeServis::yukseltmeYedeginiGeriYukle(kopya);
        if (sonuc.isBasarili())
            return std::nullopt;
        return YedeklemeHelper::hataMetni(sonuc);
    };
    KarsilamaEkraniState::adimlar().izle = [](const QString& a) { qDebug("start-up: %s", qPrintable(a)); };

    // The root every screen lives in, filling the engine view; it goes with the view and is the
    // navigator's host.
    auto* kok = new UygulamaKoku(gorunum);
    // A setting that changes the look, the language, the direction or the text size redraws the root.
    GenelAyar::servisler().arayuzuYenidenCiz = [k = QPointer<UygulamaKoku>(kok)] {
        if (k)
            k->yenidenCiz();
    };
    // Passing gorunum makes this its layout, and Qt accepts only one per widget, so the view must
    // arrive without one. The zero margins let the root cover the view up to its edges.
    auto* duzen = new QVBoxLayout(gorunum);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(kok);

    Navigasyon& nav = Navigasyon::instance();
    // Registers a maker, not a screen: a new KarsilamaEkrani is created each time the maker is
    // called. The route has to be known before uygulamaBaslat() navigates to it at the end of this
    // function.
    nav.kaydet(KarsilamaEkrani::rota, [] { return new KarsilamaEkrani; });
    KullaniciRotalari::kaydet();
    AnaRotalari::kaydet();
    DataIslemleriRotalari::kaydet();
    KullanimEkran::kaydet();
    OgreticiRota::kaydet();
    MesajEkran::kaydet();
    YardimEkranlari::kaydet(AnaRotalari::kurulum);
    BaslatmaHataEkrani::kaydet();
    rapor_font::GrupEkran::kaydet();
    OkulRotalari::kaydet();
    OgrenciRotalari::kaydet();
    SolMenu::denemeVarsayilanlari = &OgrenciListeController::denemeVarsayilanlari;
    OptikFormEditRotalari::kaydet();
    DisariAktarRotalari::kaydet();
    OptikFormListeEkran::kaydet();
    FormKlasorRotalari::kaydet();
    // The exam editor reaches the form list's single choice through this hook. The baglantilar()
    // assignments further down tie other controllers together in the same way, and each must be
    // set before a user can reach the action behind it.
    SinavEditController::baglantilar().formSec = &OptikFormListeController::tekilSec;
    SmsApiRotalari::kaydet();
    SmsApiEditorEkran::kaydet();
    MesajSablonRotalari::kaydet();
    MesajGonderEkran::kaydet();
    DersRotalari::kaydet();
    DesenRotalari::kaydet();
    KazanimGrupRotalari::kaydet();
    KazanimRotalari::kaydet();
    KazanimSinavRotalari::kaydet();
    SinavRotalari::kaydet();
    SinavGrupRotalari::kaydet();
    PuanGuncelleEkran::kaydet();
    CevapEkran::kaydet();
    CevapAnahtariIslemleri::kaydet();
    CevapController::baglantilar().sinavSec = &SinavSecController::sinavSec;
    SinavRaporController::baglantilar().sinavSec = &SinavSecController::sinavSec;
    // Entry 15 must exist by the time this line runs: its olustur is read here and not when the
    // statistics are opened.
    SinavListeController::baglantilar().istatistik = SinavRaporController::giris(15)->olustur;
    // The report takes over this share of the paper service, so the service stays alive for as
    // long as the report does, even if the list that opened it is closed.
    SinavListeController::baglantilar().acikUcluSinavAnaliz = [](std::shared_ptr<KagitServis> k) -> std::shared_ptr<RaporBase> {
        return std::make_shared<sinav::acik_uclu_sinav::AcikUcluSinavRapor>(std::move(k));
    };
    KagitListeController::baglantilar().acikUcluSinavAnaliz = &sinav::acik_uclu_sinav::AcikUcluSinavRapor::kaydet;
    KagitListeController::baglantilar().sinavSec = &SinavSecController::sinavSec;
    KagitListeController::baglantilar().sinifAdlariniKontrolEt = &OgrenciListeController::ogrenciSinifAdlariniKontrolEt;
    CevapServis::baglantilar().sinaviGuncelleyin = &SinavSecController::sinaviGuncelleyin;
    OgrenciListeController::baglantilar().eokuldanAl = &EokulIslemleri::eokuldanAl;
    OgrenciListeController::baglantilar().smsHesabiEkle = []() -> QCoro::Task<bool> {
        auto t = SmsApiListeController::onSmsApiEkle();
        // The hook only wants to know whether an account was added, so an empty result becomes
        // false and anything else true.
        co_return !(co_await t).empty();
    };
    AnaController::adimlar().eokulDogrulamaKontrol = &EokulIslemleri::eokulDagrulamaKontrol;
    SinavRaporEkran::kaydet();
    sinavlar::SinavlarRaporEkran::kaydet();
    ogrenci::OgrenciRaporEkran::kaydet();
    ogrenci::OgrenciRaporController::baglantilar().ogrenciSec = &OgrenciListeController::ogrenciSec;
    ogrenci::OgrenciRaporController::baglantilar().sinavlarSec = &SinavSecController::sinavlarSec;
    RaporListeEkran::kaydet();
    sinavlar::SinavRaporController::baglantilar().sinavlarSec = &SinavSecController::sinavlarSec;
    YerlesimRotalari::kaydet();
    DisaAktarEkran::kaydet();
    // A maker gives each request an answer service of its own, owned by whoever asked. The paper
    // source set further down differs: one KagitServis object is created there and shared by all
    // who use it.
    KarsilastirmaServis::varsayilanKaynaklar().cevapServis = [] { return std::make_unique<CevapServis>(); };
    kagit::OgrenciSecimEkran::kaydet();
    kagit::TaramaAyarlariEkran::kaydet();
    kamera::KameraEkran::kaydet();
    KagitListeEkran::kaydet();
    OgrenciSonuclariniPaylasEkran::kaydet();
    KagitEditEkran::kaydet();
    kamera::CevapKameraEkran::kaydet();
    kamera::TopluOkumaEkran::kaydet();
    eokul::EokulRotalari::kaydet();
    KarsilastirmaServis::varsayilanKaynaklar().kagit = std::make_shared<KagitServis>();
    CevapServis::baglantilar().geriDon = [] { Navigasyon::instance().pop(); };
    // The online exams: their screens, the list's actions and the re-scoring before papers are read.
    OnlineSinavEkran::kaydet();
    QuiloraServis::setOturumAcmaTeklifi(&KullaniciGirisController::oturumAcmakIstermisiniz);
    SinavListeController::baglantilar().onlineMesajGonder = [](SinavPtr s) -> QCoro::Task<void> {
        // The helper is a local of the coroutine and the awaited call finishes before it is
        // destroyed. Returning the task without awaiting it would leave that task working on a
        // helper that is gone. The sharing hook below follows the same rule.
        OnlineSinavHelper h(std::move(s));
        co_await h.mesajGonder();
    };
    SinavListeController::baglantilar().onlinePaylas = [](SinavPtr s) -> QCoro::Task<void> {
        OnlineSinavHelper h(std::move(s));
        co_await h.paylas();
    };
    SinavListeController::baglantilar().onlinePuanlariHesapla = &OnlineSinavHelper::sinavPuanlariniHesapla;
    GoogleOturum::setAktif(std::make_unique<GoogleOturumMasaustu>());
    kok->show();
    GoogleDriveYedeklemeServis::zamanla(kok);
    // What outlives the window stops with it: the device registration's retry would otherwise
    // answer into screens and an engine that are gone.
    QObject::connect(gorunum, &QObject::destroyed, [] { CihazServis::inst().durdur(); });
    // Launched last, with the hooks and routes set. A QCoro task starts at once and runs up to its
    // first real wait; the rest continues from the event loop after this function has returned.
    // Dropping t does not cancel it, as QCoro keeps the coroutine until it ends.
    auto t = uygulamaBaslat();
    Q_UNUSED(t);
    // Zero means that the start was launched, not that it succeeded: a settings failure is
    // reported on the error screen and not through this value.
    return 0;
}
