/*
 * Builds zip archives by handing FileHelper::zipOlustur to a worker and awaiting the bytes. After
 * kill, _durduruldu makes start do nothing and getFile answer nothing without reaching the worker.
 */
#include "arayuz/io/isolate/isolate_zip.h"

#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/io/helper/file_helper.h"

#include <memory>

IsolateZip::IsolateZip()
    : _isci(QStringLiteral("Zip Isolate"))
{
}

IsolateZip::~IsolateZip() = default;

void IsolateZip::start()
{
    if (!_durduruldu)
        _isci.start();
}

void IsolateZip::kill()
{
    _durduruldu = true;
    _isci.kill();
}

QCoro::Task<std::optional<QByteArray>> IsolateZip::getFile(QList<DosyaData> dosyalar)
{
    if (_durduruldu)
        co_return std::nullopt;
    // Shared with the job, so the records stay alive for as long as either side holds the request.
    auto istek = std::make_shared<const IsolateZipData>(IsolateZipData{std::move(dosyalar)});
    auto gorev = _isci.calistir([istek]() { return FileHelper::zipOlustur(istek->dosyalar); });
    const std::optional<QByteArray> sonuc = co_await gorev;
    co_return sonuc;
}

QCoro::Task<std::optional<QByteArray>> IsolateZip::tekArsiv(QList<DosyaData> dosyalar)
{
    // Held in the coroutine frame, so the worker outlives the wait.
    auto zip = std::make_unique<IsolateZip>();
    auto gorev = zip->getFile(std::move(dosyalar));
    auto sonuc = co_await gorev;
    zip->kill();
    co_return sonuc;
}
