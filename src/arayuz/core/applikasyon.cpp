/*
 * Answers platform questions: each getter first runs sabitle, because the flags start as false and
 * Windows would be denied before the setup.
 */
#include "arayuz/core/applikasyon.h"

// The iOS and Android flags are not assigned here and keep their initial false.
void Applikasyon::_setPlatform()
{
    _isWindows = true;
    _isMasaustu = true;
    _isMacos = false;
    _isMobil = false;
}

void Applikasyon::sabitle()
{
    if (_sabitlendi)
        return;
    _setPlatform();
    _sabitlendi = true;
}

bool Applikasyon::isWindows() { sabitle(); return _isWindows; }
bool Applikasyon::isMasaustu() { sabitle(); return _isMasaustu; }
bool Applikasyon::isMacos() { sabitle(); return _isMacos; }
bool Applikasyon::isMobil() { sabitle(); return _isMobil; }
bool Applikasyon::isIos() { sabitle(); return _isIos; }
bool Applikasyon::isAndroid() { sabitle(); return _isAndroid; }
bool Applikasyon::isWeb() { sabitle(); return false; }
