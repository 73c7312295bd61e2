#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// This installation's identity. One instance, filled by CihazServis::init.
class CihazData {
public:
    static CihazData& inst();

    int64_t id = 0;              // the device number from the service; 0 until one is assigned
    int uygulamaId = 0;
    int cihazType = 0;
    QString cihazUid;
    QString cihazBilgi;          // left empty on the desktop
    QString cihazDetay;          // "OS:<product> SP:<major>.<minor> MEM:<memory MB / 1000>"
    QString dil;
    QString sistemDil;
    QString surum;
    QString bildirimToken;       // no push service on the desktop
    int64_t ekSayi = 0;
    bool isAndroid12 = false;

    // The application kind followed by the machine's id; "yok" when the machine has none.
    QString getCihazId() const;
    // Every decimal digit of the version joined into one number (6.1.0 gives 610); 0 when none.
    // Only a rough key: ordering versions goes through SurumData.
    int64_t getSurumSayi() const;
    static QString getCihazDil();
    static QString getCihazSistemLanguageCode();
    static std::vector<int> getIosVersion() { return {}; }

    // The summary text from its parts; memory in megabytes written as MB/1000 in its shortest
    // exact form with at least one decimal (16384 gives "16.384", 32000 gives "32.0").
    static QString cihazDetayYaz(const QString& urunAdi, int spAna, int spAlt, int64_t bellekMb);

    // Back to the state before init (tests).
    void sifirla() { *this = CihazData(); }
};

// Platform kind names.
class CihazType {
public:
    static constexpr int android = 1, ios = 2, huawei = 3, web = 4, windows = 5, macos = 6, linux_ = 7;
    static QString getCihazType();
    static QString ad(int tur);
};
