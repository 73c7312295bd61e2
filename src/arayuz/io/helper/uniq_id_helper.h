#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>

// No id can be made: the device has no number yet (or the time part has run out of range).
class UniqIdHatasi : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Record ids unique across the devices of one account and increasing on each device:
// id = t * 100,000,000 + d, with t the hundredths of a second since 2024-01-01 00:00 UTC and d this
// device's number (1 .. 99,999,999). t never repeats and never goes back within a process.
class UniqIdHelper {
public:
    static constexpr int64_t cihazCarpani = 100000000;
    static constexpr int64_t baslangicSaniyeYuzde = 170406720000;  // 2024-01-01 in hundredths since 1970
    // The last time part whose ids fit in 64 bits with every device number (2053-03-24 04:46 UTC).
    static constexpr int64_t enBuyukZaman = (INT64_MAX - (cihazCarpani - 1)) / cihazCarpani;

    // A new id. Without a device number it tells the user once per run and throws UniqIdHatasi.
    static int64_t getUniqueInt();

    // The last time part issued or set.
    static int64_t sonZaman();
    // Sets the time part from the stored data: t of the largest stored id (0 when every table is
    // empty). It only ever raises the time part, so an id is never issued twice in one run.
    static void setSonZaman(int64_t zaman);
    static void sonZamanIddenAyarla(int64_t enBuyukId) { setSonZaman(zamanParcasi(enBuyukId)); }

    static int64_t zamanParcasi(int64_t id) { return id / cihazCarpani; }
    // Whether new ids can follow stored ones whose largest is enBuyukId: its time part leaves room
    // for a later one.
    static bool isDevamEdilebilir(int64_t enBuyukId) { return zamanParcasi(enBuyukId) < enBuyukZaman; }
    static int64_t cihazParcasi(int64_t id) { return id % cihazCarpani; }

    // Where the device number is read, on every call; the device identity by default.
    static void setCihazNoKaynagi(std::function<int64_t()> kaynak);
    // As a new process starts: time part 0, dialog not yet shown (tests).
    static void sifirla();
};
