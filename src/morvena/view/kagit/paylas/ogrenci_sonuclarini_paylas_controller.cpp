/*
 * Loads an exam's papers and shares a student's result as a PDF of that student alone. yuklendi
 * fills the working set, fetches the report records and the log of earlier sends, and
 * _satirlariOlustur pairs the papers with students and records. onPaylas then takes one row
 * through font, optional paper image and PDF worker, and ends in a file share or a chat link. A
 * delivered share is added to the log, which getGonderimler filters for the row. mesgul is raised
 * while loading and while a PDF is being made.
 */
#include "morvena/view/kagit/paylas/ogrenci_sonuclarini_paylas_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/telefon_kod_servis.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/dokuman/isolate/isolate_pdf.h"
#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ayar/ayar_widgetlari.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/rapor/font/font_servis.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/ogrenci_sonuclari/ogrenci_sonuclari_pdf.h"
#include "morvena/view/rapor/sinav/ogrenci_sonuclari/ogrenci_sonuclari_rapor.h"
#include "morvenamodel/model/sms_gonderim/sms_gonderim_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QFrame>
#include <QPointer>

#include <algorithm>
#include <exception>

namespace os = sinav::ogrenci_sonuclari;

namespace {
const QString ospKonum = QStringLiteral("OgrenciSonuclariniPaylasController->");

// Keeps the digits and drops the rest: "+90 (555)" gives "90555".
QString ospRakamlar(const QString& metin)
{
    QString s;
    for (const QChar c : metin)
        if (c.isDigit())
            s += c;
    return s;
}

// A widget can stand in one place only, so each divider in the dialog needs a call of its own.
QWidget* ospAyirici()
{
    auto* cizgi = new QFrame;
    cizgi->setFrameShape(QFrame::HLine);
    cizgi->setFrameShadow(QFrame::Sunken);
    return cizgi;
}
}

// whatsapp and paylasim name no person and give nothing, which telefonYolu turns into an empty
// number.
std::optional<QString> SonucPaylasimData::telefon(SonucPaylasimType tur) const
{
    switch (tur) {
    case SonucPaylasimType::whatsappAnne:
        return ogrenci.g;
    case SonucPaylasimType::whatsappBaba:
        return ogrenci.h;
    case SonucPaylasimType::whatsappOgrenci:
        return ogrenci.k;
    default:
        return std::nullopt;
    }
}

// whatsapp passes because it has no number to check. paylasim is not a phone kind and gives false,
// so onPaylas must leave it out of this check.
bool SonucPaylasimData::isNumaraGecerli(SonucPaylasimType tur) const
{
    if (tur == SonucPaylasimType::whatsapp)
        return true;
    if (tur == SonucPaylasimType::paylasim)
        return false;
    return InternetHelper::isNumaraGecerli(telefon(tur));
}

OgrenciSonuclariniPaylasController::OgrenciSonuclariniPaylasController()
    : kagitServis(std::make_shared<KagitServis>()), _isci(std::make_unique<IsolatePdf>())
{
}

// onClose may have killed the worker already; this covers a controller destroyed without being
// closed.
OgrenciSonuclariniPaylasController::~OgrenciSonuclariniPaylasController()
{
    if (_isci)
        _isci->kill();
}

void OgrenciSonuclariniPaylasController::onClose()
{
    if (_isci)
        _isci->kill();
}

// Called at the end of loading and again before each PDF, so a worker that is not running is
// brought up when needed. The counter grows on a real start, not on a call that finds the worker
// started.
void OgrenciSonuclariniPaylasController::_isciBaslat()
{
    if (_isci->baslatildi())
        return;
    _isci->start();
    ++isciBaslatmaSayisi;
}

QCoro::Task<void> OgrenciSonuclariniPaylasController::yuklendi()
{
    QPointer<OgrenciSonuclariniPaylasController> ben(this);
    mesgul.set(true);
    const auto* arg = argumentAs<OgrenciSonuclariniPaylasControllerArgument>();
    if (!arg || !arg->sinav) {
        mesgul.set(false);
        Navigasyon::instance().pop();
        ServisBildirim::hata(QStringLiteral("OgrenciSonuclariniPaylasControllerArgument null"));
        co_return;
    }
    // The papers and the exam are copied before the first await, so nothing later depends on the
    // argument staying alive.
    const std::optional<std::vector<KagitEntity>> verilen = arg->kagitlar;
    sinav = *arg->sinav;
    std::vector<os::SinifData> siniflar;
    try {
        auto y = kagitServis->setSinav(std::make_shared<SinavEntity>(sinav));
        const bool yuklendi = co_await y;
        // ben is null when the controller was destroyed during the await; touching a member would
        // then reach freed memory.
        if (!ben)
            co_return;
        if (!yuklendi) {
            mesgul.set(false);
            ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
            co_return;
        }
        // Made after the set has loaded. While it is null, ayarDialog and onPaylas return at once,
        // so a failed first load leaves them without effect.
        rapor = std::make_unique<os::OgrenciSonuclariRapor>(kagitServis);
        kagitlar.clear();
        // A given list wins even when it is empty, and then there are no rows; the papers of the
        // whole exam are used when no list was given.
        if (verilen) {
            kagitlar = *verilen;
        } else {
            for (const KagitPtr& k : kagitServis->kagitlar)
                if (k)
                    kagitlar.push_back(*k);
        }
        // Unmasked records: the card goes to this student's own family.
        auto d = rapor->dataServis.getData();
        const std::vector<os::SinifData>* veri = co_await d;
        if (!ben)
            co_return;
        // With no data the list stays empty: the papers still get their rows, but with a default
        // record.
        if (veri)
            siniflar = *veri;
        // One query covers the whole exam; getGonderimler later picks a row's entries from this
        // list in memory.
        gonderimler = Veritabani::inst().smsGonderim().listeleFromSinav(sinav.a);
    } catch (const std::exception& e) {
        if (!ben)
            co_return;
        ServisBildirim::log(QString::fromUtf8(e.what()), ospKonum + QStringLiteral("yuklendi"));
        ServisBildirim::hata(QString::fromUtf8(e.what()));
        mesgul.set(false);
        co_return;
    }
    _satirlariOlustur(siniflar);
    auto f = filtrele(satirlar);
    co_await f;
    _isciBaslat();
    mesgul.set(false);
    // Fetched after mesgul is cleared, so the screen does not wait for it. A missing or empty code
    // leaves ulkeKodu as it was.
    auto k = TelefonKodServis::getKod();
    const std::optional<QString> kod = co_await k;
    if (ben && kod && !kod->isEmpty())
        ulkeKodu = *kod;
}

void OgrenciSonuclariniPaylasController::_satirlariOlustur(const std::vector<os::SinifData>& siniflar)
{
    // A record serves one paper: papers alike in class, number and name take such records in order.
    std::vector<std::vector<bool>> kullanildi;
    // One flag per record, in the same shape as siniflar. With two papers alike and two matching
    // records in one class, the first paper marks [0][0] and the second skips it and takes [0][1].
    for (const os::SinifData& s : siniflar)
        kullanildi.emplace_back(s.ogrenciler.size(), false);
    satirlar.clear();
    for (const KagitEntity& k : kagitlar) {
        auto satir = std::make_shared<SonucPaylasimData>();
        satir->kagit = k;
        if (const OgrenciPtr o = kagitServis->getOgrenciFromNumara(k.f))
            satir->ogrenci = *o;
        // break leaves the inner loop and bulundu stops the outer one, so a paper takes at most
        // one record. A paper that matches none keeps its default record and is still listed.
        bool bulundu = false;
        for (size_t i = 0; i < siniflar.size() && !bulundu; ++i)
            for (size_t j = 0; j < siniflar[i].ogrenciler.size(); ++j) {
                const os::OgrenciData& r = siniflar[i].ogrenciler[j];
                // The comparison is exact, and a record with no number or no name cannot match,
                // since an empty optional differs from one with a value.
                if (kullanildi[i][j] || r.sinif != k.e || r.numara != std::optional<QString>(k.f) ||
                    r.adSoyad != std::optional<QString>(k.d))
                    continue;
                kullanildi[i][j] = true;
                satir->rapor = r;
                bulundu = true;
                break;
            }
        satirlar.push_back(std::move(satir));
    }
    // The sort is stable, so papers with the same number keep their order from kagitlar.
    std::stable_sort(satirlar.begin(), satirlar.end(), [](const Oge& a, const Oge& b) { return a->kagit.f < b->kagit.f; });
}

QCoro::Task<void> OgrenciSonuclariniPaylasController::ayarDialog()
{
    if (!rapor)
        co_return;
    const Dil& dil = Dil::inst();
    const DilGenel& g = DilGenel::inst();
    BottomDialogSecenek s;
    // The callbacks capture nothing and make their own kagit::Ayar, so they do not depend on this
    // controller. In the two-way choices index 0 means on: picking the second entry passes 1 and
    // stores false.
    s.icerik = {
        new SwitchAyarWidget(ayar.isKarneRaporKagitResmiEkle(), dil.kagitResminiPaylas(),
                             [](bool v) { kagit::Ayar().isKarneRaporKagitResmiEkle(v); }),
        new AktifPasifTypeWidget(dil.cevapAnahtariniIsaretle(), ayar.isCevapAnahtariniIsaretle() ? 0 : 1,
                                 [](int v) { kagit::Ayar().isCevapAnahtariniIsaretle(v == 0); }),
        new AktifPasifTypeWidget(g.onizleme(), ayar.isFormOnizlemeModu() ? 0 : 1,
                                 [](int v) { kagit::Ayar().isFormOnizlemeModu(v == 0); }),
        ospAyirici(),
    };
    for (QWidget* w : rapor->getGorunumAyarlari())
        s.icerik << w;
    s.icerik << ospAyirici();
    const AyarWidgetListe ozel = rapor->getOzelAyarlar();
    // The divider is added together with the special settings; without this test an empty list
    // would leave two dividers in a row.
    if (!ozel.empty()) {
        for (QWidget* w : ozel)
            s.icerik << w;
        s.icerik << ospAyirici();
    }
    for (QWidget* w : rapor->getDataAyarlari())
        s.icerik << w;
    s.icerik << ospAyirici();
    auto t = BottomDialog::goster(g.ayarlar(), s);
    co_await t;
}

// Has no extension, because onPaylas adds "pdf" in the way each route needs. The same text is also
// passed to the chat link.
QString OgrenciSonuclariniPaylasController::dosyaAdi(const SonucPaylasimData& satir) const
{
    return sinav.c + QLatin1Char(' ') + satir.kagit.d + QLatin1Char(' ') + Dil::inst().ogrenciSonuclari();
}

// Gives the country code and the number as bare digits: "+90" with "555 000 00 00" becomes
// "905550000000". A missing number, or a text under 10 characters, gives an empty string, without
// the country code.
QString OgrenciSonuclariniPaylasController::telefonYolu(const std::optional<QString>& telefon) const
{
    const QString t = telefon.value_or(QString());
    if (t.size() < 10)
        return {};
    return ospRakamlar(ulkeKodu) + ospRakamlar(t);
}

// Needs rapor to be set, which onPaylas checks first. bosForm is static so that the reference to
// it stays valid when there is no answer service to take a form from.
PdfDokuman OgrenciSonuclariniPaylasController::dokuman(const SonucPaylasimData& satir, std::optional<QByteArray> font,
                                                       std::optional<QByteArray> resim) const
{
    static const OptikFormEntity bosForm;
    const OptikFormEntity& form = kagitServis && kagitServis->cevapServis ? kagitServis->cevapServis->optikForm : bosForm;
    // The report prints classes of students, so one unnamed class holding this single record makes
    // it a card for one student.
    const std::vector<os::SinifData> tek{os::SinifData{std::nullopt, {satir.rapor}}};
    os::OgrenciSonuclariPdf pdf(rapor->dersAdiGorunecekHarfSayisi(), rapor->dokumanTema(), rapor->dokumanYonType(),
                                std::move(font), rapor->fontSizeType(), Dil::inst().ogrenciSonuclari(), sinav.c,
                                rapor->isCevaplarGoster(), rapor->isGrafikGoster(), rapor->isKazanimAnalizGoster(),
                                rapor->isKazanimGoster(), rapor->marginType(), rapor->ondalikliSayiBasamakAded(), form,
                                tek, std::move(resim));
    return pdf.getDokuman();
}

QCoro::Task<std::optional<QByteArray>> OgrenciSonuclariniPaylasController::_kagitResmi(bool isFotograf, bool,
                                                                                      KagitEntity kagit)
{
    // The working set reads setting 13 itself when it paints the key.
    auto t = kagitServis->getKagitResim(isFotograf, std::move(kagit));
    co_return co_await t;
}

QCoro::Task<std::optional<QByteArray>> OgrenciSonuclariniPaylasController::_pdfOlustur(PdfDokuman dokuman)
{
    _isciBaslat();
    auto t = _isci->getFile(std::move(dokuman));
    co_return co_await t;
}

// The row is held by value, so it lives through the awaits even if satirlar is rebuilt meanwhile.
// The controller itself may not, hence the tests of ben before its members are used again.
QCoro::Task<void> OgrenciSonuclariniPaylasController::onPaylas(Oge satir, SonucPaylasimType tur)
{
    if (!satir || !rapor)
        co_return;
    const DilGenel& g = DilGenel::inst();
    const bool isWhatsapp = tur != SonucPaylasimType::paylasim;
    if (isWhatsapp && !satir->isNumaraGecerli(tur)) {
        ServisBildirim::uyari(g.itemGecersiz(g.telefon()));
        co_return;
    }
    QPointer<OgrenciSonuclariniPaylasController> ben(this);
    mesgul.set(true);
    const int64_t logTuru = sonucPaylasimLogTuru(tur);
    const QString yol = telefonYolu(satir->telefon(tur));
    try {
        auto f = FontServis::getByteData();
        std::optional<QByteArray> font = co_await f;
        if (!ben)
            co_return;
        std::optional<QByteArray> resim;
        if (ayar.isKarneRaporKagitResmiEkle()) {
            // The first flag is inverted: with preview mode on, isFotograf is passed as false.
            auto r = _kagitResmi(!ayar.isFormOnizlemeModu(), ayar.isCevapAnahtariniIsaretle(), satir->kagit);
            resim = co_await r;
            if (!ben)
                co_return;
        }
        auto p = _pdfOlustur(dokuman(*satir, std::move(font), std::move(resim)));
        const std::optional<QByteArray> bayt = co_await p;
        if (!ben)
            co_return;
        // This return skips the reset at the end of the method, so mesgul has to be cleared here.
        if (!bayt || bayt->isEmpty()) {
            ServisBildirim::uyari(g.islemGerceklestirilemedi());
            mesgul.set(false);
            co_return;
        }
        const QString ad = dosyaAdi(*satir);
        bool teslim = false;
        // Logged only once delivered: a cancelled dialog or an unopened chat shows as not sent.
        if (!isWhatsapp) {
            // Cleared before the share opens, so the screen is not shown as busy while the user
            // decides.
            mesgul.set(false);
            auto t = FileHelper::paylasVeyaIndir({DosyaData::fromByteArray(ad, *bayt, QStringLiteral("pdf"))});
            teslim = co_await t;
        } else {
            // The link cannot carry the file: it waits in the private temporary folder.
            FileHelper::dosyaYazGecici(*bayt, ad + QStringLiteral(".pdf"));
            mesgul.set(false);
            auto t = InternetHelper::webSayfasiniAc(InternetHelper::whatsappLinki(QString(), yol, ad));
            teslim = co_await t;
        }
        // The log entry needs the controller's exam and list, so a share that is delivered after
        // the controller is gone is not recorded.
        if (ben && teslim)
            _gonderimEkle(*satir, logTuru);
    } catch (const std::exception& e) {
        ServisBildirim::log(QString::fromUtf8(e.what()), ospKonum + QStringLiteral("onPaylas"));
        ServisBildirim::hata(QString::fromUtf8(e.what()));
    }
    // Reached after a caught exception as well, so a failure while the PDF is being made does not
    // leave the screen busy.
    if (ben)
        mesgul.set(false);
}

// Saves to the database first and adds to gonderimler after that succeeds, so the screen does not
// show a send that was not stored. A failure is logged and gives false, without undoing the share.
bool OgrenciSonuclariniPaylasController::_gonderimEkle(const SonucPaylasimData& satir, int64_t tur)
{
    SmsGonderimEntity kayit;
    kayit.c = sinav.a;
    kayit.d = QString::number(satir.kagit.a);
    kayit.e = tur;
    kayit.f = ZamanHelper::getTimeStamp();
    try {
        if (!Veritabani::inst().smsGonderim().ekle(kayit))
            return false;
    } catch (const std::exception& e) {
        ServisBildirim::log(QString::fromUtf8(e.what()), ospKonum + QStringLiteral("_gonderimEkle"));
        return false;
    }
    // A share is no data change of its own: no synchronisation event.
    gonderimler.push_back(kayit);
    // The refresh is started but not waited for, as this method is not a coroutine.
    auto t = guncelle();
    Q_UNUSED(t);
    return true;
}

// The paper id and the kind are converted exactly as _gonderimEkle writes them; changing one side
// alone would make earlier sends disappear from the rows.
std::vector<SmsGonderimEntity> OgrenciSonuclariniPaylasController::getGonderimler(const SonucPaylasimData& satir,
                                                                                 SonucPaylasimType tur) const
{
    const QString id = QString::number(satir.kagit.a);
    const int64_t logTuru = sonucPaylasimLogTuru(tur);
    std::vector<SmsGonderimEntity> sonuc;
    for (const SmsGonderimEntity& k : gonderimler)
        if (k.d == id && k.e == logTuru)
            sonuc.push_back(k);
    return sonuc;
}

QCoro::Task<void> OgrenciSonuclariniPaylasController::gonderildiBilgisi(std::vector<SmsGonderimEntity> kayitlar)
{
    std::vector<int64_t> zamanlar;
    for (const SmsGonderimEntity& k : kayitlar)
        zamanlar.push_back(k.b);
    // An empty list gets a warning in place of a dialog with nothing in it.
    if (zamanlar.empty()) {
        const DilGenel& g = DilGenel::inst();
        ServisBildirim::uyari(g.itemBulunmuyor(g.kayit()));
        co_return;
    }
    auto t = ZamanHelper::islemTarihleriBilgiDialog(zamanlar);
    co_await t;
}
