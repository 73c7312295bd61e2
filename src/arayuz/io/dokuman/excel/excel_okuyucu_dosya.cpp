/*
 * Turns the bytes of a picked or already held file into sheets through oku, and tells both the
 * user and the log when that fails. okuDosyaDatadan passes its bytes to okuBildirerek, which shows
 * a plain warning. okuDosyadan calls oku itself, since it may have to wait on a dialog, which a
 * function that is no coroutine cannot co_await. Both paths take the user's text from
 * kullaniciMetni and log the technical one; the caller sees a failure only as an empty optional.
 */
#include "arayuz/io/dokuman/excel/excel_okuyucu.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/motor/dialog_sunucu.h"

QString ExcelOkuyucu::kullaniciMetni(HataTuru tur)
{
    const DilGenel& dil = DilGenel::inst();
    switch (tur) {
    case HataTuru::yok: return {};
    case HataTuru::kitapDegil: return dil.excelKitabiDegil();
    case HataTuru::cokBuyuk: return dil.excelKitabiCokBuyuk();
    case HataTuru::bozuk: return dil.excelKitabiBozuk();
    case HataTuru::xls: return dil.dosyaXlsBicimde();
    case HataTuru::ods: return dil.dosyaOdsBicimde();
    case HataTuru::metin: return dil.dosyaMetinBicimde();
    }
    // Reached only by a value outside the enumerators, as each named case returns above; it then
    // reads as a damaged workbook.
    return dil.excelKitabiBozuk();
}

std::optional<ExcelSayfalar> ExcelOkuyucu::okuBildirerek(const std::optional<QByteArray>& bayt, int baslangicSatir)
{
    if (!bayt)
        return std::nullopt;
    Sonuc sonuc = oku(*bayt, baslangicSatir);
    if (!sonuc.sayfalar) {
        Bildirim::uyari(sonuc.kullaniciMetni());
        LogHelper::ekleStatik(sonuc.hata, QStringLiteral("ExcelOkuyucu"));
        return std::nullopt;
    }
    return sonuc.sayfalar;
}

std::optional<ExcelSayfalar> ExcelOkuyucu::okuDosyaDatadan(const DosyaData& dosya)
{
    return okuBildirerek(dosya.bytes, 1);
}

QCoro::Task<std::optional<ExcelSayfalar>> ExcelOkuyucu::okuDosyadan(int okumayaBaslanicakSatirIndex)
{
    auto secim = FileHelper::dosyaDataSecDialog(DosyaType::custom, false, QStringList{QStringLiteral("xlsx"), QStringLiteral("xls")});
    const QList<DosyaData> dosyalar = co_await secim;
    // The extension must be written exactly so: "XLSX" is refused like no pick at all.
    if (dosyalar.isEmpty() || (dosyalar.first().uzanti != QStringLiteral("xlsx") && dosyalar.first().uzanti != QStringLiteral("xls"))) {
        Bildirim::uyari(DilGenel::inst().itemSecmediniz(yazilanAd(QStringLiteral("Excel"))));
        co_return std::nullopt;
    }
    const std::optional<QByteArray>& bayt = dosyalar.first().bytes;
    // A picked file without bytes ends silently, unlike an empty pick, which warns.
    if (!bayt)
        co_return std::nullopt;
    // The extension "xls" passes the check above, so an Excel 97-2003 list gets this far and its
    // HataTuru::xls leads to the dialog below.
    Sonuc sonuc = oku(*bayt, okumayaBaslanicakSatirIndex);
    if (sonuc.sayfalar)
        co_return std::move(sonuc.sayfalar);
    LogHelper::ekleStatik(sonuc.hata, QStringLiteral("ExcelOkuyucu"));
    // A list of another program says how to save it as a workbook: that stays until it is read.
    if (sonuc.tur == HataTuru::xls || sonuc.tur == HataTuru::ods || sonuc.tur == HataTuru::metin) {
        DialogIstek istek;
        istek.baslik = DilGenel::inst().uyari();
        istek.mesaj = sonuc.kullaniciMetni();
        istek.onayMetni = DilGenel::inst().tamam();
        auto dialog = DialogSunucu::aktif().goster(istek);
        // The dialog's result is not used: the caller gets nullopt however it is closed.
        co_await dialog;
    } else {
        Bildirim::uyari(sonuc.kullaniciMetni());
    }
    co_return std::nullopt;
}
