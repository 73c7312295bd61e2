#include "arayuz/io/helper/file_helper.h"

#include "arayuz/io/helper/sayi_metin.h"

QString FileHelper::getFileSize(int64_t bayt, int basamakSayisi)
{
    static const char* const birimler[] = {"B", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};
    if (bayt <= 0)
        return QStringLiteral("0 B");
    // floor(log1024(bayt)) in integers: a logarithm in doubles puts 1024^k just below k.
    int d = 0;
    double bolen = 1;
    for (uint64_t kalan = static_cast<uint64_t>(bayt); kalan >= 1024; kalan /= 1024) {
        ++d;
        bolen *= 1024;
    }
    return SayiMetin::sabit(static_cast<double>(bayt) / bolen, basamakSayisi) + ' ' + birimler[d];
}
