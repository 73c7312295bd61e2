#pragma once

// Platform flags, fixed on the first read of any of them and never changed afterwards.
// This program is the desktop (Windows) edition on every desktop it runs on.
class Applikasyon {
public:
    static bool isWindows();
    static bool isMasaustu();
    static bool isMacos();
    static bool isMobil();
    static bool isIos();
    static bool isAndroid();
    static bool isWeb();

private:
    static void _setPlatform();
    static void sabitle();

    static inline bool _isWindows = false;
    static inline bool _isMasaustu = false;
    static inline bool _isMacos = false;
    static inline bool _isMobil = false;
    static inline bool _isIos = false;
    static inline bool _isAndroid = false;
    static inline bool _sabitlendi = false;
};
