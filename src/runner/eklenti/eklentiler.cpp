#include "runner/eklenti/eklentiler.h"

#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/motor/pencere_odagi.h"
#include "runner/acilan_dosyalar.h"
#include "runner/eklenti/yazdirma/pdf_sayfa_helper.h"
#include "runner/eklenti/yazdirma/pdf_yazdirma_servis.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>
#include <QFileInfo>
#include <QNetworkInformation>
#include <QMediaDevices>
#include <QPointer>
#include <QPrinterInfo>
#include <QStorageInfo>
#include <QTextToSpeech>
#include <QUrl>
#include <QUrlQuery>

#include <qt6keychain/keychain.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string_view>

using nlohmann::ordered_json;

namespace {

const char* const bilinmeyenMetot = "Bilinmeyen metot";

QString metinArg(const ordered_json& a, const char* ad)
{
    if (!a.is_object() || !a.contains(ad) || !a[ad].is_string())
        return {};
    return QString::fromStdString(a[ad].get<std::string>());
}

// A Base64 member decoded, read in place: a document of many megabytes is not copied on the way.
std::optional<QByteArray> baytArg(const ordered_json& a, const char* ad)
{
    if (!a.is_object() || !a.contains(ad) || !a[ad].is_string())
        return std::nullopt;
    const std::string& metin = a[ad].get_ref<const std::string&>();
    auto cozum = QByteArray::fromBase64Encoding(QByteArray::fromRawData(metin.data(), qsizetype(metin.size())),
                                                QByteArray::AbortOnBase64DecodingErrors);
    if (!cozum)
        return std::nullopt;
    return std::move(cozum.decoded);
}

std::string std8(const QString& s)
{
    return s.toStdString();
}

// A cue's sound: a PCM WAVE file read whole, its frames played from memory.
struct IpucuSesi {
    QAudioFormat bicim;
    QByteArray kareler;
};

constexpr qsizetype enFazlaSesBayti = 8 * 1024 * 1024;

quint32 kucukUcIle(const char* p, int bayt)
{
    quint32 d = 0;
    for (int i = bayt - 1; i >= 0; --i)
        d = d << 8 | uchar(p[i]);
    return d;
}

std::optional<QAudioFormat> wavBicimi(const char* p, quint32 boy)
{
    if (boy < 16)
        return std::nullopt;
    const quint32 tur = kucukUcIle(p, 2), kanal = kucukUcIle(p + 2, 2), hiz = kucukUcIle(p + 4, 4),
                  bit = kucukUcIle(p + 14, 2);
    QAudioFormat b;
    if (tur == 1 && bit == 8)
        b.setSampleFormat(QAudioFormat::UInt8);
    else if (tur == 1 && bit == 16)
        b.setSampleFormat(QAudioFormat::Int16);
    else if (tur == 1 && bit == 32)
        b.setSampleFormat(QAudioFormat::Int32);
    else if (tur == 3 && bit == 32)
        b.setSampleFormat(QAudioFormat::Float);
    else
        return std::nullopt;
    if (kanal < 1 || kanal > 8 || hiz < 1000 || hiz > 384000)
        return std::nullopt;
    b.setChannelCount(int(kanal));
    b.setSampleRate(int(hiz));
    return b;
}

// The whole file is read here, so no loader is still reading a cue when the program ends.
std::optional<IpucuSesi> wavOku(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray b = f.read(enFazlaSesBayti + 1);
    if (b.size() < 12 || b.size() > enFazlaSesBayti || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<QAudioFormat> bicim;
    for (qsizetype i = 12; i + 8 <= b.size();) {
        const char* p = b.constData() + i;
        const quint32 boy = kucukUcIle(p + 4, 4);
        const qsizetype veri = i + 8;
        if (boy > quint32(b.size() - veri))
            return std::nullopt;
        if (std::string_view(p, 4) == "fmt ") {
            bicim = wavBicimi(b.constData() + veri, boy);
            if (!bicim)
                return std::nullopt;
        } else if (std::string_view(p, 4) == "data") {
            if (!bicim)
                return std::nullopt;
            const qsizetype kare = bicim->bytesPerFrame();
            const qsizetype butun = qsizetype(boy) - qsizetype(boy) % kare;
            if (butun == 0)
                return std::nullopt;
            return IpucuSesi{*bicim, b.mid(veri, butun)};
        }
        i = veri + qsizetype(boy) + qsizetype(boy & 1);
    }
    return std::nullopt;
}

// Audio playback of short cue sounds: one sink per cue, so cues may overlap; each sink goes
// when its sound has ended. Without an output device a cue is read and not played.
void sesKaydet(KanalKaydedici& k)
{
    k.kanalEkle(KanalAdlari::ses, [](const std::string& metot, const ordered_json& a, KanalYanit yanit) {
        auto* kok = QCoreApplication::instance();
        if (metot == "cal") {
            const QString yol = metinArg(a, "yol");
            if (yol.isEmpty())
                return yanit(false, nullptr, "Ses dosyası verilmedi");
            std::optional<IpucuSesi> ses = wavOku(yol);
            if (!ses)
                return yanit(false, nullptr, "Ses dosyası okunamadı");
            const QAudioDevice cikis = QMediaDevices::defaultAudioOutput();
            if (cikis.isNull())
                return yanit(true, nullptr, {});
            auto* calan = new QAudioSink(cikis, ses->bicim, kok);
            calan->setObjectName(QStringLiteral("ipucuSesi"));
            auto* kaynak = new QBuffer(calan);
            kaynak->setData(std::move(ses->kareler));
            kaynak->open(QIODevice::ReadOnly);
            QObject::connect(calan, &QAudioSink::stateChanged, calan, [calan](QAudio::State durum) {
                if (durum == QAudio::IdleState || durum == QAudio::StoppedState)
                    calan->deleteLater();
            });
            calan->start(kaynak);
            if (calan->error() != QAudio::NoError)
                calan->deleteLater();
            return yanit(true, nullptr, {});
        }
        if (metot == "dur") {
            for (auto* c : kok->findChildren<QAudioSink*>(QStringLiteral("ipucuSesi"), Qt::FindDirectChildrenOnly))
                c->stop();
            return yanit(true, nullptr, {});
        }
        yanit(false, nullptr, bilinmeyenMetot);
    });
}

// Connectivity: an unknown state counts as online. "tur" is the kind of the connection:
// "wifi", "ethernet", "mobil", "bluetooth", "diger", or "yok" when there is none.
void baglantiKaydet(KanalKaydedici& k)
{
    k.kanalEkle(KanalAdlari::baglanti, [](const std::string& metot, const ordered_json&, KanalYanit yanit) {
        if (metot != "durum")
            return yanit(false, nullptr, bilinmeyenMetot);
        bool cevrimici = true;
        std::string tur = "diger";
        if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
            const auto* bilgi = QNetworkInformation::instance();
            cevrimici = bilgi->reachability() != QNetworkInformation::Reachability::Disconnected;
            if (bilgi->supports(QNetworkInformation::Feature::TransportMedium)) {
                switch (bilgi->transportMedium()) {
                case QNetworkInformation::TransportMedium::WiFi: tur = "wifi"; break;
                case QNetworkInformation::TransportMedium::Ethernet: tur = "ethernet"; break;
                case QNetworkInformation::TransportMedium::Cellular: tur = "mobil"; break;
                case QNetworkInformation::TransportMedium::Bluetooth: tur = "bluetooth"; break;
                default: break;
                }
            }
        }
        if (!cevrimici)
            tur = "yok";
        yanit(true, {{"cevrimici", cevrimici}, {"tur", tur}}, {});
    });
}

void disklerKaydet(KanalKaydedici& k)
{
    k.kanalEkle(KanalAdlari::diskler, [](const std::string& metot, const ordered_json&, KanalYanit yanit) {
        if (metot != "liste")
            return yanit(false, nullptr, bilinmeyenMetot);
        ordered_json liste = ordered_json::array();
        for (const QStorageInfo& d : QStorageInfo::mountedVolumes()) {
            if (!d.isValid() || !d.isReady())
                continue;
            liste.push_back({{"yol", std8(d.rootPath())}, {"ad", std8(d.displayName())},
                             {"bos", d.bytesAvailable()}, {"toplam", d.bytesTotal()}});
        }
        yanit(true, liste, {});
    });
}

// Native open, save and folder dialogs, shown without blocking the loop.
void dosyaSeciciKaydet(KanalKaydedici& k)
{
    k.kanalEkle(KanalAdlari::dosyaSecici, [](const std::string& metot, const ordered_json& a, KanalYanit yanit) {
        const PencereOdagi odak;
        auto* dialog = new QFileDialog(nullptr, metinArg(a, "baslik"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The folder asked for, else the user's documents, never the program's working folder.
        QString baslangic = metinArg(a, "klasor");
        if (baslangic.isEmpty() || !QDir(baslangic).exists())
            baslangic = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (baslangic.isEmpty() || !QDir(baslangic).exists())
            baslangic = QDir::homePath();
        dialog->setDirectory(baslangic);
        if (metot == "dosyaAc") {
            const bool coklu = a.is_object() && a.value("coklu", false);
            dialog->setFileMode(coklu ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
            dialog->setAcceptMode(QFileDialog::AcceptOpen);
        } else if (metot == "kaydet") {
            dialog->setAcceptMode(QFileDialog::AcceptSave);
            dialog->selectFile(metinArg(a, "ad"));
        } else if (metot == "klasorSec") {
            dialog->setFileMode(QFileDialog::Directory);
            dialog->setOption(QFileDialog::ShowDirsOnly);
        } else {
            delete dialog;
            return yanit(false, nullptr, bilinmeyenMetot);
        }
        // "tur": the kind of file offered: "herhangi", "medya", "resim", "video", "ses", or "ozel"
        // with the extensions in "uzantilar".
        QStringList uzantilar;
        const QString tur = metinArg(a, "tur");
        if (tur == QLatin1String("resim"))
            uzantilar = {"png", "jpg", "jpeg", "bmp", "gif", "webp"};
        else if (tur == QLatin1String("video"))
            uzantilar = {"mp4", "mov", "avi", "mkv", "webm"};
        else if (tur == QLatin1String("ses"))
            uzantilar = {"mp3", "wav", "ogg", "m4a", "aac", "flac"};
        else if (tur == QLatin1String("medya"))
            uzantilar = {"png", "jpg", "jpeg", "bmp", "gif", "webp", "mp4", "mov", "avi", "mkv", "webm"};
        if (a.is_object() && a.contains("uzantilar") && a["uzantilar"].is_array())
            for (const auto& u : a["uzantilar"])
                if (u.is_string())
                    uzantilar << QString::fromStdString(u.get<std::string>());
        if (!uzantilar.isEmpty()) {
            QStringList desen;
            for (const QString& u : uzantilar)
                desen << QStringLiteral("*.") + u.toLower() << QStringLiteral("*.") + u.toUpper();
            dialog->setNameFilter(desen.join(' '));
        }
        // The program's window takes the keys again where they were, whatever the window manager does.
        QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, yanit, odak](int sonuc) {
            ordered_json secilen = ordered_json::array();
            if (sonuc == QDialog::Accepted)
                for (const QString& f : dialog->selectedFiles())
                    secilen.push_back(std8(f));
            odak.geriVer();
            yanit(true, secilen, {});
        });
        dialog->open();
    });
}

// Nothing of the kit starts on the desktop; the channel only acknowledges.
void firebaseCoreKaydet(KanalKaydedici& k)
{
    k.kanalEkle(KanalAdlari::firebaseCore, [](const std::string& metot, const ordered_json&, KanalYanit yanit) {
        if (metot != "baslat")
            return yanit(false, nullptr, bilinmeyenMetot);
        yanit(true, {{"ad", "[DEFAULT]"}}, {});
    });
}

// Secrets in the desktop's keychain.
void guvenliDepoKaydet(KanalKaydedici& k)
{
    k.kanalEkle(KanalAdlari::guvenliDepo, [](const std::string& metot, const ordered_json& a, KanalYanit yanit) {
        const QString servis = QStringLiteral("morvena");
        if (metot != "oku" && metot != "yaz" && metot != "sil")
            return yanit(false, nullptr, bilinmeyenMetot);
        const QString anahtar = metinArg(a, "anahtar");
        if (anahtar.isEmpty())
            return yanit(false, nullptr, "Anahtar verilmedi");
        QKeychain::Job* is = nullptr;
        if (metot == "oku") {
            is = new QKeychain::ReadPasswordJob(servis);
        } else if (metot == "yaz") {
            auto* y = new QKeychain::WritePasswordJob(servis);
            y->setTextData(metinArg(a, "deger"));
            is = y;
        } else {
            is = new QKeychain::DeletePasswordJob(servis);
        }
        is->setAutoDelete(true);
        is->setKey(anahtar);
        QObject::connect(is, &QKeychain::Job::finished, [yanit, metot](QKeychain::Job* bitti) {
            if (bitti->error() == QKeychain::EntryNotFound && metot != "yaz")
                return yanit(true, nullptr, {});
            if (bitti->error() != QKeychain::NoError)
                return yanit(false, nullptr, bitti->errorString().toStdString());
            if (auto* okuma = qobject_cast<QKeychain::ReadPasswordJob*>(bitti))
                return yanit(true, okuma->textData().toStdString(), {});
            yanit(true, nullptr, {});
        });
        is->start();
    });
}

void konusmaKaydet(KanalKaydedici& k)
{
    k.kanalEkle(KanalAdlari::konusma, [](const std::string& metot, const ordered_json& a, KanalYanit yanit) {
        static QPointer<QTextToSpeech> tts;
        if (!tts)
            tts = new QTextToSpeech(QCoreApplication::instance());
        if (metot == "konus") {
            const QString dil = metinArg(a, "dil");
            if (!dil.isEmpty())
                tts->setLocale(QLocale(dil));
            tts->say(metinArg(a, "metin"));
            return yanit(tts->state() != QTextToSpeech::Error, nullptr, {});
        }
        if (metot == "dur") {
            tts->stop();
            return yanit(true, nullptr, {});
        }
        if (metot == "diller") {
            ordered_json liste = ordered_json::array();
            for (const QLocale& l : tts->availableLocales())
                liste.push_back(std8(l.name()));
            return yanit(true, liste, {});
        }
        yanit(false, nullptr, bilinmeyenMetot);
    });
}

// Every permission is held on the desktop.
void izinlerKaydet(KanalKaydedici& k)
{
    k.kanalEkle(KanalAdlari::izinler, [](const std::string& metot, const ordered_json&, KanalYanit yanit) {
        if (metot != "kontrol" && metot != "iste")
            return yanit(false, nullptr, bilinmeyenMetot);
        yanit(true, {{"durum", "verildi"}}, {});
    });
}

// "yazdir": the PDF given as Base64 in "pdf" goes to the print dialog and from there, as it is,
// to the printing system or a file. "sigdir" labels the fit-to-page choice; "aralikHatasi" and
// "aralikDisi" are what the dialog says of a page range that does not read as pages and of one
// past the last page (there followed by the document's pages, "1-5"). Answers
// {"yazdirildi": bool, "durum": "yazdirildi" | "iptal" | "yaziciYok" | "reddedildi" | "hata",
// "mesaj": the printing system's words, "isNo": its job id or 0, "neden": "sunucuYok" when the
// printing system cannot be reached, "cevapYok" when it took the connection and did not answer in
// time, "kuyrukYok" when it has no printer, all without a dialog, else ""}.
void yazdirmaKaydet(KanalKaydedici& k)
{
    k.kanalEkle(KanalAdlari::yazdirma, [](const std::string& metot, const ordered_json& a, KanalYanit yanit) {
        if (metot == "yazicilar") {
            ordered_json liste = ordered_json::array();
            for (const QString& ad : QPrinterInfo::availablePrinterNames())
                liste.push_back(std8(ad));
            return yanit(true, liste, {});
        }
        if (metot != "yazdir")
            return yanit(false, nullptr, bilinmeyenMetot);
        std::optional<QByteArray> pdf = baytArg(a, "pdf");
        if (!pdf || pdf->isEmpty())
            return yanit(false, nullptr, "PDF verilmedi");
        const std::optional<PdfSayfaHelper::Ozet> ozet = PdfSayfaHelper::ozet(*pdf);
        if (!ozet)
            return yanit(false, nullptr, "PDF okunamadı");
        YazdirmaIstegi istek{.belgeAdi = metinArg(a, "ad"),
                             .sayfaSayisi = ozet->sayfaSayisi,
                             .sigdirMetni = metinArg(a, "sigdir"),
                             .medya = YazdirmaData::medyaAdi({ozet->ilkSayfa, ozet->sonSayfa}),
                             .aralikHatasi = metinArg(a, "aralikHatasi"),
                             .aralikDisi = metinArg(a, "aralikDisi")};
        PdfYazdirmaServis::yazdir(std::move(*pdf), std::move(istek), [yanit](const YazdirmaSonuc& s) {
            yanit(true,
                  {{"yazdirildi", s.durum == YazdirmaSonuc::Durum::yazdirildi},
                   {"durum", YazdirmaSonuc::durumAdi(s.durum)},
                   {"mesaj", std8(s.mesaj)},
                   {"isNo", s.isNo},
                   {"neden", YazdirmaSonuc::nedenAdi(s.neden)}},
                  {});
        });
    });
}

// Share on the desktop: the text becomes the body of a new message in the mail program.
void paylasKaydet(KanalKaydedici& k)
{
    k.kanalEkle(KanalAdlari::paylas, [](const std::string& metot, const ordered_json& a, KanalYanit yanit) {
        if (metot != "paylas")
            return yanit(false, nullptr, bilinmeyenMetot);
        QUrl adres(QStringLiteral("mailto:"));
        QUrlQuery sorgu;
        const QString konu = metinArg(a, "konu");
        if (!konu.isEmpty())
            sorgu.addQueryItem(QStringLiteral("subject"), QString::fromUtf8(QUrl::toPercentEncoding(konu)));
        sorgu.addQueryItem(QStringLiteral("body"), QString::fromUtf8(QUrl::toPercentEncoding(metinArg(a, "metin"))));
        adres.setQuery(sorgu);
        QDesktopServices::openUrl(adres);
        yanit(true, nullptr, {});
    });
}

// "ac" takes "mod" ("harici": a program of its own, "varsayilan"); the desktop opens both alike.
// "dosyaAc" opens a file with its default program and answers {"durum": "acildi" | "uygulamaYok" |
// "hata", "mesaj"}; "klasorAc" shows a folder in the file manager.
void urlKaydet(KanalKaydedici& k)
{
    k.kanalEkle(KanalAdlari::url, [](const std::string& metot, const ordered_json& a, KanalYanit yanit) {
        if (metot == "dosyaAc" || metot == "klasorAc") {
            const QString yol = metinArg(a, "yol");
            const QFileInfo bilgi(yol);
            if (yol.isEmpty() || !bilgi.exists() || (metot == "klasorAc") != bilgi.isDir())
                return yanit(false, nullptr, "Yol bulunamadı: " + std8(yol));
            if (QDesktopServices::openUrl(QUrl::fromLocalFile(bilgi.absoluteFilePath())))
                return yanit(true, {{"durum", "acildi"}, {"mesaj", ""}}, {});
            // The desktop opener cannot tell a missing program from another failure.
            return yanit(true, {{"durum", "hata"}, {"mesaj", "there are some errors when open " + std8(yol)}}, {});
        }
        const QUrl adres(metinArg(a, "adres"));
        if (metot == "acilabilir")
            return yanit(true, adres.isValid() && !adres.scheme().isEmpty(), {});
        if (metot == "ac") {
            if (!adres.isValid() || adres.scheme().isEmpty())
                return yanit(true, false, {});
            return yanit(true, QDesktopServices::openUrl(adres), {});
        }
        yanit(false, nullptr, bilinmeyenMetot);
    });
}

// Files the program was asked to open (its command line, a later start): "bekle" answers
// {"yollar": [...]} as soon as any are waiting, at once when some already are. One wait at a
// time: a new one ends the one before with an empty list.
void acilanDosyalarKaydet(KanalKaydedici& k)
{
    struct Durum : QObject {
        KanalYanit bekleyen;
    };
    auto yollarJson = [](const QStringList& yollar) {
        ordered_json l = ordered_json::array();
        for (const QString& y : yollar)
            l.push_back(std8(y));
        return ordered_json{{"yollar", l}};
    };
    // Lives with the handler: when the engine drops it, the connection goes too.
    auto durum = std::make_shared<Durum>();
    QObject::connect(&AcilanDosyalar::inst(), &AcilanDosyalar::geldi, durum.get(), [d = durum.get(), yollarJson] {
        if (!d->bekleyen)
            return;
        KanalYanit yanit = std::move(d->bekleyen);
        d->bekleyen = nullptr;
        yanit(true, yollarJson(AcilanDosyalar::inst().al()), {});
    });
    k.kanalEkle(KanalAdlari::acilanDosyalar, [durum, yollarJson](const std::string& metot, const ordered_json&, KanalYanit yanit) {
        if (metot != "bekle")
            return yanit(false, nullptr, bilinmeyenMetot);
        if (AcilanDosyalar::inst().bekleyenVar())
            return yanit(true, yollarJson(AcilanDosyalar::inst().al()), {});
        if (durum->bekleyen) {
            KanalYanit eski = std::move(durum->bekleyen);
            eski(true, yollarJson({}), {});
        }
        durum->bekleyen = std::move(yanit);
    });
}

}

const std::array<EklentiTanim, 12>& eklentiTablosu()
{
    static const std::array<EklentiTanim, 12> tablo{{
        {"ses_eklentisi", KanalAdlari::ses, &sesKaydet},
        {"baglanti_eklentisi", KanalAdlari::baglanti, &baglantiKaydet},
        {"disk_eklentisi", KanalAdlari::diskler, &disklerKaydet},
        {"dosya_secici_eklentisi", KanalAdlari::dosyaSecici, &dosyaSeciciKaydet},
        {"firebase_core_eklentisi", KanalAdlari::firebaseCore, &firebaseCoreKaydet},
        {"guvenli_depo_eklentisi", KanalAdlari::guvenliDepo, &guvenliDepoKaydet},
        {"konusma_eklentisi", KanalAdlari::konusma, &konusmaKaydet},
        {"izin_eklentisi", KanalAdlari::izinler, &izinlerKaydet},
        {"yazdirma_eklentisi", KanalAdlari::yazdirma, &yazdirmaKaydet},
        {"paylas_eklentisi", KanalAdlari::paylas, &paylasKaydet},
        {"url_eklentisi", KanalAdlari::url, &urlKaydet},
        {"acilan_dosya_eklentisi", KanalAdlari::acilanDosyalar, &acilanDosyalarKaydet},
    }};
    return tablo;
}

void eklentileriKaydet(EklentiKayitci& kayitci)
{
    for (const EklentiTanim& e : eklentiTablosu())
        e.kaydet(kayitci.registrar(e.ad));
}
