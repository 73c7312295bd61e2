#include "arayuz/io/dokuman/excel/excel_okuyucu.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"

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
    const std::optional<ExcelSayfalar> sayfalar = okuBildirerek(dosyalar.first().bytes, okumayaBaslanicakSatirIndex);
    co_return sayfalar;
}
