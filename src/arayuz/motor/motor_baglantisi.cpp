/*
 * Keeps what the runner passes at the entry point and carries channel messages across the C
 * boundary. kur fills one static record that the getters read, so before it runs they give a null
 * view and an empty list. It then installs a carrier that sends each message with a plain function
 * pointer and a context pointer standing for the C++ callback. The view's destruction detaches
 * that carrier.
 */
#include "arayuz/motor/motor_baglantisi.h"

#include "arayuz/motor/platform_kanal.h"
#include "arayuz/motor/varlik_paketi.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace {
struct Durum {
    // Turns null by itself when the view is deleted, so gorunum() does not dangle.
    QPointer<QWidget> gorunum;
    QStringList argumanlar;
};

Durum& durum()
{
    static Durum d;
    return d;
}

// The engine goes right after the view it was handed: from then on a message (a notice's sound,
// a retry's connectivity check) is answered as refused here and never reaches the freed engine.
class MotorTasiyici : public KanalTasiyici {
public:
    MotorTasiyici(void* motor, LumenoKanalGonderFn gonderFn) : _motor(motor), _gonder(gonderFn) {}

    void bitir() { _motor = nullptr; }

    void gonder(const std::string& kanal, const std::string& mesaj, CevapFn cevap) override
    {
        if (!_motor) {
            cevap(PlatformKanal::cevapYaz(false, nullptr, "the engine has closed"));
            return;
        }
        // Only a raw pointer can cross the C boundary, so the callback waits on the heap until
        // cevapGeldi takes it back.
        auto* kutu = new CevapFn(std::move(cevap));
        _gonder(_motor, kanal.c_str(), mesaj.data(), mesaj.size(), &MotorTasiyici::cevapGeldi, kutu);
    }

private:
    static void cevapGeldi(void* baglam, const char* veri, size_t uzunluk)
    {
        // Takes ownership, so the one answer frees the box; a second with the same context would
        // touch freed memory.
        std::unique_ptr<CevapFn> kutu(static_cast<CevapFn*>(baglam));
        (*kutu)(std::string(veri, uzunluk));
    }

    void* _motor;
    LumenoKanalGonderFn _gonder;
};
}

void MotorBaglantisi::kur(const LumenoMotorArayuz* arayuz)
{
    Durum& d = durum();
    d.gorunum = static_cast<QWidget*>(arayuz->gorunum);
    d.argumanlar.clear();
    for (int i = 0; i < arayuz->argSayisi; ++i)
        d.argumanlar << QString::fromUtf8(arayuz->argumanlar[i]);
    if (arayuz->varlikKlasoru)
        VarlikPaketi::setKok(QString::fromUtf8(arayuz->varlikKlasoru));
    if (!arayuz->kanalGonder)
        return;
    auto tasiyici = std::make_shared<MotorTasiyici>(arayuz->motor, arayuz->kanalGonder);
    PlatformKanal::setTasiyici(tasiyici);
    if (d.gorunum)
        QObject::connect(d.gorunum.data(), &QObject::destroyed, [zayif = std::weak_ptr<MotorTasiyici>(tasiyici)] {
            if (auto t = zayif.lock()) {
                t->bitir();
                // A later kur may have installed another carrier, which must stay.
                if (PlatformKanal::tasiyici() == t)
                    PlatformKanal::setTasiyici(nullptr);
            }
        });
}

QWidget* MotorBaglantisi::gorunum()
{
    return durum().gorunum;
}

QStringList MotorBaglantisi::argumanlar()
{
    return durum().argumanlar;
}
