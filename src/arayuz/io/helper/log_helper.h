#pragma once

#include "arayuz/io/helper/dosya_data.h"

#include <QString>

// The application's own error log, kept in the record box "lg" across restarts.
// Texts are cleaned before they are stored: values of sign-in tokens, passwords, keys and cookies,
// and whole JSON bodies, never reach the log. The box is bounded: past enBuyukKayitSayisi records
// the oldest are dropped.
class LogHelper {
public:
    static LogHelper& inst();

    static constexpr int enBuyukKayitSayisi = 1000;
    static constexpr int enBuyukMetinUzunlugu = 4000;

    // Adds one record: local time, message, place ("Class->method") and the caller's stack.
    // Never fails: a failure of its own goes to the debug output only.
    void ekle(const QString& mesaj, const QString& konum = {});
    static void ekleStatik(const QString& mesaj, const QString& konum = {}) { inst().ekle(mesaj, konum); }

    // The whole log as the UTF-8 text file "Günlükler.log", oldest first: time, a blank, place,
    // a blank, message, an empty line. Throws KutuHatasi when the box is not open.
    DosyaData getLoglar() const;
    // The name getLoglar gives the file, for the texts that point the user to it.
    static QString dosyaAdi();

    // The text as it is stored: secrets masked, JSON bodies left out, at most enBuyukMetinUzunlugu.
    static QString temizle(const QString& metin);

private:
    LogHelper() = default;
};
