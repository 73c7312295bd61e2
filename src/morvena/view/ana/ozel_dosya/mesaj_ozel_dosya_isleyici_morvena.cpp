/*
 * Handles form design files tapped in the chat and builds the archive the chat sends. Both
 * operations call functions from baglantilar, throw when the needed one is empty, and turn
 * exceptions into an ordinary outcome within the same method: isle ends in one success or failure
 * notice, verileriPaylas in a file or nullopt, with the cause written to the log.
 */
#include "morvena/view/ana/ozel_dosya/mesaj_ozel_dosya_isleyici_morvena.h"

#include "arayuz/io/helper/cumle_extension.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"

#include <QFile>

namespace {

void logYaz(const QString& mesaj, const char* yer)
{
    LogHelper::ekleStatik(mesaj, QStringLiteral("MesajOzelDosyaIsleyiciMorvena->") + QLatin1String(yer));
}

}

MesajOzelDosyaIsleyiciMorvena::Baglantilar& MesajOzelDosyaIsleyiciMorvena::baglantilar()
{
    static Baglantilar b;
    return b;
}

QStringList MesajOzelDosyaIsleyiciMorvena::ozelDosyaUzantilari() const
{
    return {QStringLiteral("mvft"), QStringLiteral("mft")};
}

QCoro::Task<void> MesajOzelDosyaIsleyiciMorvena::isle(DosyaData dosya)
{
    const QString optikForm = Dil::inst().optikForm();
    bool eklendi = false;
    try {
        // The chat only hands over files that passed isOzelDosya; anything else is refused here too.
        const QString uzanti = dosya.uzanti.value_or(QString());
        // A missing extension becomes an empty string above and fails the list test, which is
        // case-sensitive, so "MFT" is refused.
        if (!ozelDosyaUzantilari().contains(uzanti) || !dosya.bytes || dosya.bytes->isEmpty())
            throw std::invalid_argument("not a form design file");
        const auto ekle = baglantilar().formTasarimiEkle;
        if (!ekle)
            throw std::logic_error("form designs cannot be imported in this build");
        auto t = ekle(std::move(dosya));
        eklendi = co_await t;
    } catch (const std::exception& e) {
        logYaz(QString::fromUtf8(e.what()), "isle");
        eklendi = false;
    }
    // Each path ends here: a refusal, an exception and a false from the import all give the same
    // warning.
    if (eklendi)
        ServisBildirim::olumlu(DilGenel::inst().itemEklendi(optikForm));
    else
        ServisBildirim::uyari(DilGenel::inst().itemEklenemedi(optikForm));
}

QCoro::Task<std::optional<DosyaData>> MesajOzelDosyaIsleyiciMorvena::verileriPaylas()
{
    try {
        const DilGenel& dil = DilGenel::inst();
        Dialoglar::Secenek secenek;
        secenek.baslik = dil.uyari();
        secenek.mesaj = StringExtension::cumleEkle(Dil::inst().kagitResimleriniDahilEt(), dil.dosyasininBoyutunuArtirir());
        secenek.olumsuzYazi = dil.hayir();
        secenek.olumluYazi = dil.evet();
        auto soru = Dialoglar::goster(secenek);
        // The answer only chooses whether images go in; a "no" still goes on to make the backup.
        const bool isResimlerDahil = co_await soru;

        const auto olustur = baglantilar().yedekOlustur;
        if (!olustur)
            throw std::logic_error("backups cannot be made in this build");
        auto t = olustur(isResimlerDahil);
        const std::optional<QString> yol = co_await t;
        if (!yol)
            co_return std::nullopt;
        // The archive is sent from memory; no copy of the data stays in the temporary folder.
        struct Sil {
            QString yol;
            // Runs after the file has been read, and also when reading throws, because sil is
            // declared before the await.
            ~Sil() { QFile::remove(yol); }
        } sil{*yol};
        auto oku = DosyaData::getDosyaDataFromFile(*yol);
        DosyaData arsiv = co_await oku;
        co_return arsiv;
    } catch (const std::exception& e) {
        logYaz(QString::fromUtf8(e.what()), "verileriPaylas");
        co_return std::nullopt;
    }
}
