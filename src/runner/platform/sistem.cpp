/*
 * Runs the console steps through the Konsol it is given, asks Qt for its TLS backend and copies
 * the arguments out as UTF-8 text.
 */
#include "runner/platform/sistem.h"

#include "runner/metin_donusum.h"

#include <QSslSocket>

namespace sistem {

bool konsoluHazirla(Konsol& konsol, void (*motoraBildir)())
{
    if (konsol.ebeveyneBaglan() || !konsol.hataAyiklayiciVar())
        return false;
    if (!konsol.konsolOlustur())
        return false;
    // A failed reopen does not end the setup: descriptor 1, standard output, becomes a copy of the
    // output descriptor instead.
    if (!konsol.ciktiyiYenidenAc())
        konsol.ciktiTanimlayicisiniKopyala(1);
    if (!konsol.hatayiYenidenAc())
        konsol.ciktiTanimlayicisiniKopyala(2);
    konsol.akislariEsitle();
    if (motoraBildir)
        motoraBildir();
    return true;
}

std::string tlsArkaUcu()
{
    // Loads the backend plugins; without one every HTTPS request would fail later, one by one.
    if (!QSslSocket::supportsSsl())
        return {};
    return QSslSocket::activeBackend().toStdString();
}

std::vector<std::string> argumanlar(int argc, const char* const* argv)
{
    std::vector<std::string> liste;
    if (!argv || argc <= 1)
        return liste;
    // An invalid argument still takes its place as "", so liste[i - 1] matches argv[i].
    for (int i = 1; i < argc; ++i)
        liste.push_back(yerelMetniUtf8e(argv[i]));
    return liste;
}

}
