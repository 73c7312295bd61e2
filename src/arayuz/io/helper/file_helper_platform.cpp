// FileHelper: what goes through the platform: permission, open and folder dialogs, the opener,
// printing and share. Notices go through the service layer's notification seam.
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/platform_kanal_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/motor/platform_kanal.h"

#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <exception>

using nlohmann::ordered_json;

namespace {

// Gives the word sent under "tur" in the file dialog request. The switch has no default case, so a
// compiler can warn when a new DosyaType value lacks its word; a value outside the enumerators
// falls through to the last return and asks for files of any kind.
const char* pickerTuru(DosyaType tur)
{
    switch (tur) {
    case DosyaType::any: return "herhangi";
    case DosyaType::media: return "medya";
    case DosyaType::image: return "resim";
    case DosyaType::video: return "video";
    case DosyaType::audio: return "ses";
    case DosyaType::custom: return "ozel";
    }
    return "herhangi";
}

// Reads the paths out of a dialog's reply without looking at whether the call succeeded. A reply
// that is not an array gives an empty list, and entries that are not text or are empty are
// dropped: ["/a/x.pdf", "", 5] yields just "/a/x.pdf".
QStringList yolListesi(const KanalCevap& cevap)
{
    QStringList yollar;
    const ordered_json veri = cevap.json();
    if (veri.is_array())
        for (const auto& y : veri)
            if (y.is_string() && !y.get<std::string>().empty())
                yollar << QString::fromStdString(y.get<std::string>());
    return yollar;
}

// The object test has to come before value(), which throws on JSON that is not an object. A failed
// call, a reply of another shape and any other "durum" count as not granted.
bool izinVerildi(const KanalCevap& cevap)
{
    const ordered_json veri = cevap.json();
    return cevap.basarili && veri.is_object() && veri.value("durum", std::string()) == "verildi";
}

// The native folder dialog; "" when cancelled or when the dialog could not be shown.
QCoro::Task<QString> klasorSec()
{
    auto gorev = PlatformKanal::cagir(KanalAdlari::dosyaSecici, "klasorSec", ordered_json::object());
    const KanalCevap cevap = co_await gorev;
    const QStringList yollar = yolListesi(cevap);
    co_return yollar.isEmpty() ? QString() : yollar.first();
}

// Shows the chosen folder; whether it opened is not looked at.
QCoro::Task<void> klasoruGoster(QString klasor)
{
    auto gorev = PlatformKanal::cagir(KanalAdlari::url, "klasorAc", {{"yol", klasor.toStdString()}});
    co_await gorev;
}

// The common path of dosyaSecDialog and dosyaDataSecDialog: permission first, then the dialog,
// then the paths. An empty list stands for a refusal, a failed call or a reply without paths; the
// first two have already been reported here, so callers need no notice of their own.
QCoro::Task<QStringList> secimYap(DosyaType tur, bool isCoklu, std::optional<QStringList> uzantilar)
{
    // The notice is passed as the refusal action, so it appears after the dialog that isYetkiVar
    // shows has been closed.
    auto yetki = FileHelper::isYetkiVar([] { ServisBildirim::hata(DilGenel::inst().islemIcinIzinVermediniz()); });
    if (!co_await yetki)
        co_return QStringList();
    ordered_json arg = {{"coklu", isCoklu}, {"tur", pickerTuru(tur)}};
    // The key is left out when no list was given. A list that is given but empty still goes out as
    // an empty array, so the two cases look different to the receiver.
    if (uzantilar) {
        arg["uzantilar"] = ordered_json::array();
        for (const QString& u : *uzantilar)
            arg["uzantilar"].push_back(u.toStdString());
    }
    auto gorev = PlatformKanal::cagir(KanalAdlari::dosyaSecici, "dosyaAc", arg);
    const KanalCevap cevap = co_await gorev;
    if (!cevap.basarili) {
        PlatformKanalHelper::hataBildir(cevap, QStringLiteral("FileHelper->dosyaSecDialog"));
        co_return QStringList();
    }
    co_return yolListesi(cevap);
}

}

// The gate dosyaAc uses before it hands a file to the system. Letter case does not matter, but the
// extension must come without its dot: "PDF" passes, ".pdf" and an empty extension do not. Adding
// an entry here lets files of that kind be opened from the program.
bool FileHelper::isAcilabilirUzanti(const QString& uzanti)
{
    static const QStringList uzantilar = {"pdf", "txt", "csv", "log", "xlsx", "xls", "docx", "doc", "odt", "ods",
                                          "rtf", "pptx", "ppt", "png", "jpg", "jpeg", "bmp", "gif", "webp"};
    return uzantilar.contains(uzanti.toLower());
}

// Asks for the current state first and requests the permission only when it is not yet granted, so
// a user who has granted it is not asked again. After a refusal the action decides what is seen:
// with one, a dialog points to the device settings and the action runs next; with an empty one,
// the result is a silent false.
QCoro::Task<bool> FileHelper::isYetkiVar(std::function<void()> yetkiVerilmediIslemi)
{
    const ordered_json izin = {{"izin", "depolama"}};
    auto kontrol = PlatformKanal::cagir(KanalAdlari::izinler, "kontrol", izin);
    if (izinVerildi(co_await kontrol))
        co_return true;
    auto iste = PlatformKanal::cagir(KanalAdlari::izinler, "iste", izin);
    if (izinVerildi(co_await iste))
        co_return true;
    if (yetkiVerilmediIslemi) {
        const DilGenel& dil = DilGenel::inst();
        DialogIstek istek;
        istek.tur = DialogIstek::Tur::bilgi;
        istek.baslik = dil.islemIcinIzinVermediniz();
        istek.mesaj = dil.cihazAyarlarindanIzinVer();
        istek.onayMetni = dil.tamam();
        auto dialog = DialogSunucu::aktif().goster(istek);
        // Waits for the dialog to close, so whatever the action shows does not compete with it.
        co_await dialog;
        yetkiVerilmediIslemi();
    }
    co_return false;
}

QCoro::Task<QStringList> FileHelper::dosyaSecDialog(DosyaType tur, bool isCoklu, std::optional<QStringList> uzantilar)
{
    auto gorev = secimYap(tur, isCoklu, std::move(uzantilar));
    co_return co_await gorev;
}

// Picks like dosyaSecDialog but returns contents, each file read whole into memory. The first file
// that cannot be opened or read is reported and ends the loop; those read before it are still
// returned, so the list can be shorter than the selection.
QCoro::Task<QList<DosyaData>> FileHelper::dosyaDataSecDialog(DosyaType tur, bool isCoklu,
                                                             std::optional<QStringList> uzantilar)
{
    auto gorev = secimYap(tur, isCoklu, std::move(uzantilar));
    const QStringList yollar = co_await gorev;
    QList<DosyaData> dosyalar;
    for (const QString& yol : yollar) {
        QFile f(yol);
        if (!f.open(QIODevice::ReadOnly)) {
            ServisBildirim::hata(f.errorString());
            break;
        }
        QByteArray bayt = f.readAll();
        // readAll() does not signal failure by itself and may return only part of the data, so the
        // error state is checked before the bytes are used.
        if (f.error() != QFileDevice::NoError) {
            ServisBildirim::hata(f.errorString());
            break;
        }
        const QString dosyaAdi = QFileInfo(yol).fileName();
        // The name is split at its last dot: "rapor.2024.pdf" becomes "rapor.2024" and "pdf". With
        // no dot, the whole name is kept and the extension is empty.
        const qsizetype nokta = dosyaAdi.lastIndexOf('.');
        const QString ad = nokta < 0 ? dosyaAdi : dosyaAdi.left(nokta);
        const QString uzanti = nokta < 0 ? QString() : dosyaAdi.mid(nokta + 1);
        dosyalar.push_back(DosyaData::fromByteArray(ad, bayt, uzanti));
    }
    co_return dosyalar;
}

// Saves the files into a folder the user picks, then shows that folder. False means that no folder
// came back, and nothing has been written then. The no-printer branch of yazdir also ends here
// when the user chooses to save the document.
QCoro::Task<bool> FileHelper::paylasVeyaIndir(QList<DosyaData> dosyalar)
{
    auto secim = klasorSec();
    const QString klasor = co_await secim;
    if (klasor.isEmpty()) {
        ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
        co_return false;
    }
    // Targets and bytes are collected first and handed over in one call. An entry that yields no
    // bytes is left out and does not stop the others.
    QList<std::pair<QString, QByteArray>> yazilacaklar;
    for (const DosyaData& d : dosyalar) {
        if (auto bayt = d.getUint8List())
            yazilacaklar.push_back({guvenliYol(klasor, d.tamAd()), std::move(*bayt)});
    }
    // The folder is shown only once every file is in it whole.
    dosyalariYaz(yazilacaklar);
    auto goster = klasoruGoster(klasor);
    co_await goster;
    co_return true;
}

// The same folder flow as paylasVeyaIndir, but for files already on disk: each is copied straight
// from its path without being loaded into a DosyaData.
QCoro::Task<bool> FileHelper::paylas(QStringList yollar)
{
    auto secim = klasorSec();
    const QString klasor = co_await secim;
    if (klasor.isEmpty()) {
        ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
        co_return false;
    }
    for (const QString& yol : yollar) {
        const QFileInfo bilgi(yol);
        const QString uzanti = getDosyaUzantiNoktasiz(yol);
        // Takes off the extension and its dot, hence the added 1: "rapor.pdf" with extension "pdf"
        // loses 4 characters and leaves "rapor". The next line joins the two again, and a file
        // without an extension gets no trailing dot.
        const QString govde = uzanti.isEmpty() ? bilgi.fileName() : bilgi.fileName().chopped(uzanti.size() + 1);
        dosyayiKopyala(yol, guvenliYol(klasor, uzanti.isEmpty() ? govde : govde + '.' + uzanti));
    }
    auto goster = klasoruGoster(klasor);
    co_await goster;
    co_return true;
}

// Wraps the single path in a list, so the folder choice, the copy and the result are those of
// paylas().
QCoro::Task<bool> FileHelper::paylasDosya(QString yol, QString konu, QString mesaj)
{
    auto gorev = paylas({yol});
    co_return co_await gorev;
}

// True needs both a successful call and "durum" equal to "basarili". Nothing is shown on failure,
// so the caller has to react to false; InternetHelper::mesajPaylas uses the same call but reports
// a failed one itself.
QCoro::Task<bool> FileHelper::paylasMetin(QString metin)
{
    auto gorev = PlatformKanal::cagir(KanalAdlari::paylas, "paylas", {{"metin", metin.toStdString()}});
    const KanalCevap cevap = co_await gorev;
    const ordered_json veri = cevap.json();
    co_return cevap.basarili && veri.is_object() && veri.value("durum", std::string()) == "basarili";
}

// Writes the bytes to a temporary file and asks the system to open it. The extension is tested
// before the write, so a refused file never reaches the disk through here. Apart from a document
// without bytes, which returns false silently, each failure shows a notice.
QCoro::Task<bool> FileHelper::dosyaAc(DosyaData dosya)
{
    const auto bayt = dosya.getUint8List();
    if (!bayt)
        co_return false;
    // A received file must not be able to run: only documents and images go to the system.
    if (!isAcilabilirUzanti(dosya.uzanti.value_or(QString()))) {
        ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
        co_return false;
    }
    QString yol;
    // A write error arrives as an exception; it is turned into a notice here so that it does not
    // leave the coroutine.
    try {
        yol = dosyaYazGecici(*bayt, dosya.tamAd());
    } catch (const std::exception& e) {
        ServisBildirim::uyari(QString::fromUtf8(e.what()));
        co_return false;
    }
    auto gorev = PlatformKanal::cagir(KanalAdlari::url, "dosyaAc", {{"yol", yol.toStdString()}});
    const KanalCevap cevap = co_await gorev;
    if (!cevap.basarili) {
        PlatformKanalHelper::hataBildir(cevap, QStringLiteral("FileHelper->dosyaAc"));
        co_return false;
    }
    const ordered_json veri = cevap.json();
    // The call can succeed while the opening fails, so the outcome is read from "durum": "acildi"
    // is success, "uygulamaYok" means that no program takes this file, and anything else is
    // reported with the text in "mesaj". A reply that is not an object leaves both texts empty and
    // takes the last path.
    const std::string durum = veri.is_object() ? veri.value("durum", std::string()) : std::string();
    if (durum == "acildi")
        co_return true;
    if (durum == "uygulamaYok")
        ServisBildirim::uyari(DilGenel::inst().cihazinizdaDosyayiAcacakUygulamaYok());
    else
        PlatformKanalHelper::hataBildir(QString::fromStdString(veri.is_object() ? veri.value("mesaj", std::string()) : std::string()),
                                        QStringLiteral("FileHelper->dosyaAc"));
    co_return false;
}

// Sends the document to the printing channel and turns the answer into what the user sees. Only
// "yazdirildi" set to true gives true. A cancelled job gets a short warning; other failures are
// logged and then shown in a dialog. Saving as PDF instead still returns false, because nothing
// was printed.
QCoro::Task<bool> FileHelper::yazdir(DosyaData dosya)
{
    const auto bayt = dosya.getUint8List();
    if (!bayt)
        co_return false;
    const DilGenel& dil = DilGenel::inst();
    // The document is moved into the message, not copied: it may be many megabytes.
    ordered_json arg = ordered_json::object();
    // JSON strings hold text, so the raw bytes travel as base64, which makes them a third larger:
    // 3 bytes become 4 characters.
    arg["pdf"] = bayt->toBase64().toStdString();
    arg["ad"] = dosya.tamAd().toStdString();
    // These three texts are sent along in the program's current language, so the receiving side
    // needs no translations of its own.
    arg["sigdir"] = dil.yazdirirkenSayfayaSigdirin().toStdString();
    arg["aralikHatasi"] = dil.sayfaAraligiOkunamadi().toStdString();
    arg["aralikDisi"] = dil.sayfaAraligiBelgeDisinda().toStdString();
    auto gorev = PlatformKanal::cagir(KanalAdlari::yazdirma, "yazdir", std::move(arg));
    const KanalCevap cevap = co_await gorev;
    if (!cevap.basarili) {
        PlatformKanalHelper::hataBildir(cevap, QStringLiteral("FileHelper->yazdir"));
        co_return false;
    }
    const ordered_json veri = cevap.json();
    if (!veri.is_object())
        co_return false;
    // Checked before "durum", so a printed document counts as success whatever else the reply
    // says.
    if (veri.value("yazdirildi", false))
        co_return true;
    const std::string durum = veri.value("durum", std::string());
    if (durum == "iptal") {
        ServisBildirim::uyari(dil.yazdirmaIptalEdildi());
        co_return false;
    }
    const std::string neden = veri.value("neden", std::string());
    const QString mesaj = QString::fromStdString(veri.value("mesaj", std::string()));
    // The log keeps the raw codes, which the dialogs below replace with translated sentences. With
    // "reddedildi", an empty cause and the message "x", the record reads "reddedildi : x".
    ServisBildirim::log(QString::fromStdString(durum) + QLatin1Char(' ') + QString::fromStdString(neden) +
                            QStringLiteral(": ") + mesaj,
                        QStringLiteral("FileHelper->yazdir"));
    // What kept the document from paper stays on screen until it is read: the cause in the
    // program's words, then the printing system's own, marked as the printer's.
    const QString yazicinin = mesaj.isEmpty() ? QString() : QStringLiteral("\n\n") + dil.yazicininBildirdigi() +
                                                                  QStringLiteral(": ") + mesaj;
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::onay;
    istek.sadeceVerilenDugmeler = true;
    // These causes are tested before "durum" is used for a text, so they lead to the offer to save
    // whatever "durum" holds.
    if (neden == "sunucuYok" || neden == "cevapYok" || neden == "kuyrukYok") {
        // No printer to choose: no dialog opened, so no file was written in its place. The
        // document can still leave as a file.
        istek.baslik = dil.yaziciBulunamadi();
        istek.mesaj = (neden == "sunucuYok"  ? dil.yazdirmaSistemineUlasilamadi()
                       : neden == "cevapYok" ? dil.yazdirmaSistemiZamanindaCevapVermedi()
                                             : dil.tanimliYaziciYok()) +
                      yazicinin +
                      QStringLiteral("\n\n") + dil.belgeyiPdfOlarakKaydedebilirsiniz();
        istek.onayMetni = dil.pdfOlarakKaydet();
        istek.iptalMetni = dil.kapat();
        auto d = DialogSunucu::aktif().goster(istek);
        // Only acceptance starts the save, which opens the folder dialog; closing this dialog
        // leaves everything as it was.
        if ((co_await d).kabul) {
            auto k = paylasVeyaIndir({dosya});
            co_await k;
        }
        co_return false;
    }
    // Here the dialog only informs: it has a single button and its answer is not used. Any "durum"
    // other than the two named below gets the general text.
    istek.baslik = dil.hata();
    istek.mesaj = (durum == "yaziciYok"    ? dil.yaziciBulunamadi()
                   : durum == "reddedildi" ? dil.yaziciIsiKabulEtmedi()
                                           : dil.belgeYazdirilamadi()) +
                  yazicinin;
    istek.onayMetni = dil.tamam();
    auto d = DialogSunucu::aktif().goster(istek);
    co_await d;
    co_return false;
}

// Three outcomes: the target path on success, nothing when permission is refused, and a
// DosyaHatasi, raised when the task is awaited, if the source cannot be opened. The source is
// opened before permission is asked, so an unreadable one never leads to a permission request. The
// whole file is held in memory between reading and writing.
QCoro::Task<std::optional<QString>> FileHelper::kopyala(QString kaynak, QString hedef)
{
    QFile giris(kaynak);
    if (!giris.open(QIODevice::ReadOnly))
        throw DosyaHatasi((QStringLiteral("Dosya okunamadı: ") + kaynak).toStdString());
    const QByteArray bayt = giris.readAll();
    // Closed before the wait for permission, so the source is not kept open while the user
    // decides, nor during the write.
    giris.close();
    auto yetki = isYetkiVar();
    if (!co_await yetki)
        co_return std::nullopt;
    dosyaYaz(hedef, bayt);
    co_return hedef;
}
