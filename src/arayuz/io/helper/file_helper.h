#pragma once

#include <QString>

#include <cstdint>

// Application folders and files.
class FileHelper {
public:
    // Size text of a byte count: the value in powers of 1024 with `basamakSayisi` decimals (halves
    // away from zero), a blank and the unit: 1536 -> "1.5 KB", 1023 -> "1023.0 B"; "0 B" for 0 or less.
    static QString getFileSize(int64_t bayt, int basamakSayisi = 1);
};
