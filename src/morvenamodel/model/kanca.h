#pragma once

#include "arayuz/io/helper/log_helper.h"

#include <QString>

#include <exception>

// Runs the linked-row work of a table hook. A failure is logged with the hook's place and passed on,
// so the write it belongs to (the record's own row included) is rolled back as a whole.
template <class F>
bool kancaCalistir(const char* yer, F&& is)
{
    try {
        is();
        return true;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QString::fromUtf8(yer));
        throw;
    }
}
