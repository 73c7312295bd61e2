#include "arayuz/io/dokuman/isolate/isolate_excel.h"

#include "arayuz/io/dokuman/excel/excel_olusturucu.h"

#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"

#include <exception>
#include <memory>

IsolateExcel::IsolateExcel() : _isci(QStringLiteral("Excel Isolate")) {}

QCoro::Task<std::optional<QByteArray>> IsolateExcel::getFile(DokumanData data)
{
    // Written by the worker before it answers, read here after the answer.
    auto hata = std::make_shared<QString>();
    auto neden = std::make_shared<DepolamaNedeni>();
    auto t = _isci.calistir([data = std::move(data), hata, neden]() -> std::optional<QByteArray> {
        try {
            return ExcelOlusturucu(data).kaydet();
        } catch (const std::exception& e) {
            *hata = QString::fromUtf8(e.what());
            *neden = depolamaNedeniBul(e);
            return std::nullopt;
        }
    });
    const auto sonuc = co_await t;
    // Shown and logged on the UI thread, once the worker has answered; a full disk in her words.
    if (!hata->isEmpty()) {
        const QString metin = FileHelper::nedenMetni(*neden);
        Bildirim::hata(metin.isEmpty() ? *hata : metin);
        LogHelper::ekleStatik(*hata, QStringLiteral("IsolateExcel->_kaydetDokuman"));
    }
    co_return sonuc;
}
