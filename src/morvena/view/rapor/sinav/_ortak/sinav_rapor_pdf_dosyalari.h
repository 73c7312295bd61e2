#pragma once

#include "arayuz/io/dokuman/isolate/isolate_pdf.h"
#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/widget/rapor/base/rapor_base.h"
#include "arayuz/widget/rapor/font/font_servis.h"
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_isci_durdur.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// A report's own PDF files, laid out by `dokuman` and written in a worker. With different files
// for the groups, one file per record, named by `grupDosyaAdi` from the files' base name (the
// report name `ad`, after the exam's name when the report asks for detailed names) and kept
// apart from the names before it; otherwise one file of every record under the base name. A
// file the worker fails to make is left out.
template <class Kayit>
QCoro::Task<QList<DosyaData>> sinavRaporPdfDosyalari(
    const RaporBase& rapor, std::vector<Kayit> kayitlar, QString ad,
    std::function<QString(const QString& taban, const Kayit&)> grupDosyaAdi,
    std::function<PdfDokuman(std::vector<Kayit>, const std::optional<QByteArray>& font)> dokuman)
{
    QList<DosyaData> dosyalar;
    IsolatePdf isci;
    SinavRaporIsciDurdur durdur(isci);
    isci.start();
    auto f = FontServis::getByteData();
    const std::optional<QByteArray> font = co_await f;
    const QString taban = rapor.isDosyaAdiniDetaylandir() ? rapor.getRaporlananAd() + QLatin1Char(' ') + ad : ad;
    auto yaz = [&](QString dosyaAd, std::vector<Kayit> liste) -> QCoro::Task<void> {
        auto t = isci.getFile(dokuman(std::move(liste), font));
        const std::optional<QByteArray> bayt = co_await t;
        if (bayt)
            dosyalar << DosyaData::fromByteArray(dosyaAd, *bayt, QStringLiteral("pdf"));
    };
    if (rapor.isGruplarIcinFarkliDosya()) {
        QSet<QString> kullanilan;
        for (const Kayit& k : kayitlar) {
            auto t = yaz(FileHelper::ayriAd(kullanilan, grupDosyaAdi(taban, k)), {k});
            co_await t;
        }
    } else {
        auto t = yaz(FileHelper::guvenliAd(taban), kayitlar);
        co_await t;
    }
    co_return dosyalar;
}
