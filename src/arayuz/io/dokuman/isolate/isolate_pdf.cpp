/*
 * Hands PDF jobs to one worker and waits for the bytes by coroutine. A finished document is
 * rendered whole there, while a builder's pages pass through a shared stream as they are laid out
 * on the calling thread. A data record is first laid out here, given its footer date, and then
 * takes the finished-document path.
 */
#include "arayuz/io/dokuman/isolate/isolate_pdf.h"

#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/dokuman/pdf/pdf_genel_olusturucu.h"

#include <QDebug>

#include <exception>

IsolatePdf::IsolatePdf() : _isci(QStringLiteral("Pdf Dokuman Isolate")) {}

QCoro::Task<std::optional<QByteArray>> IsolatePdf::getFile(PdfDokuman dokuman)
{
    // An invalid document never reaches the worker; its error text is logged and the caller gets
    // no file.
    if (!dokuman.isGecerli()) {
        qWarning() << "IsolatePdf->getFile:" << *dokuman.hata;
        co_return std::nullopt;
    }
    auto t = _isci.calistir([dokuman = std::move(dokuman)] { return dokuman.kaydet(); });
    const auto sonuc = co_await t;
    co_return sonuc;
}

QCoro::Task<std::optional<QByteArray>> IsolatePdf::getFile(PdfOlusturucuBase& olusturucu)
{
    auto akis = std::make_shared<PdfSayfaAkisi>();
    // Queued first, so the worker takes the pages as they come; then laid out here.
    auto t = _isci.calistir([bas = olusturucu.dokumanBasi(), akis] { return bas.kaydet(*akis); });
    // Layout runs before the first suspension, so the builder need not outlive it; the worker
    // shares ownership of the stream only.
    olusturucu.yerlestir(*akis);
    if (const auto hata = akis->hata())
        qWarning() << "IsolatePdf->getFile:" << *hata;
    const auto sonuc = co_await t;
    co_return sonuc;
}

std::optional<QString> IsolatePdf::footerTarihi(const std::optional<Locale>& locale)
{
    if (!locale)
        return std::nullopt;
    // languageCode() reads deprecated codes as their current ones.
    if (!locale->languageCode().contains(QLatin1String("ar")))
        return std::nullopt;
    const QDate bugun = ZamanHelper::simdi().toLocalTime().date();
    // No zero padding: day 5 of month 3 starts "5.3.".
    return QStringLiteral("%1.%2.%3").arg(bugun.day()).arg(bugun.month()).arg(bugun.year());
}

QCoro::Task<std::optional<QByteArray>> IsolatePdf::getFileFromDokumanData(DokumanData data)
{
    if (!_isci.baslatildi())
        _isci.start();
    PdfGenelOlusturucu olusturucu(std::move(data));
    std::optional<Locale> locale;
    try {
        locale = GenelAyar::inst().locale();
    } catch (const std::exception& e) {
        // Before the settings object is up the builder's short date stands.
        qWarning() << "IsolatePdf->getFileFromDokumanData:" << e.what();
    }
    olusturucu.footerTarih = footerTarihi(locale);
    auto t = getFile(olusturucu.getDokuman());
    const auto sonuc = co_await t;
    co_return sonuc;
}
