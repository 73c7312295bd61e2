#include "arayuz/io/dokuman/isolate/isolate_excel.h"

#include "arayuz/io/dokuman/excel/excel_olusturucu.h"

#include <QDebug>

#include <exception>
#include <memory>

IsolateExcel::IsolateExcel() : _isci(QStringLiteral("Excel Isolate")) {}

QCoro::Task<std::optional<QByteArray>> IsolateExcel::getFile(DokumanData data)
{
    // Written by the worker before it answers, read here after the answer.
    auto hata = std::make_shared<QString>();
    auto t = _isci.calistir([data = std::move(data), hata]() -> std::optional<QByteArray> {
        try {
            return ExcelOlusturucu(data).kaydet();
        } catch (const std::exception& e) {
            *hata = QString::fromUtf8(e.what());
            return std::nullopt;
        }
    });
    const auto sonuc = co_await t;
    if (!hata->isEmpty())
        qWarning() << "IsolateExcel->_kaydetDokuman:" << *hata;
    co_return sonuc;
}
