#pragma once

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <string>

// QCoro::waitFor never returns from a task that throws; these wait for such a task and hand back
// the error text instead (nothing when it completed).
namespace gorev_detay {
template <class T>
QCoro::Task<std::optional<std::string>> yakala(QCoro::Task<T>& gorev)
{
    try {
        co_await gorev;
        co_return std::nullopt;
    } catch (const std::exception& e) {
        co_return std::string(e.what());
    } catch (...) {
        co_return std::string("bilinmeyen hata");
    }
}
}

template <class T>
std::optional<std::string> hataBekle(QCoro::Task<T>& gorev)
{
    auto t = gorev_detay::yakala(gorev);
    return QCoro::waitFor(t);
}
