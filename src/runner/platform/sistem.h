#pragma once

// The operating-system calls of the runner, behind one interface: the Windows program's
// console, COM and command-line steps, with a Linux implementation beside it.

#include <string>
#include <vector>

namespace sistem {

// The console steps the entry point takes, as the system offers them.
class Konsol {
public:
    virtual ~Konsol() = default;
    virtual bool ebeveyneBaglan() = 0;       // attach to the parent process's console
    virtual bool hataAyiklayiciVar() = 0;    // a debugger is attached
    virtual bool konsolOlustur() = 0;        // allocate a console of our own
    virtual bool ciktiyiYenidenAc() = 0;     // standard output onto the new console
    virtual bool hatayiYenidenAc() = 0;      // standard error onto the new console
    virtual void ciktiTanimlayicisiniKopyala(int hedef) = 0; // dup the output descriptor onto `hedef`
    virtual void akislariEsitle() = 0;       // the library's streams follow the C streams
};

// Attach to the parent's console; only under a debugger with no console to attach to is one created.
// `motoraBildir` runs after the streams were rebound. Returns whether a console was created.
bool konsoluHazirla(Konsol& konsol, void (*motoraBildir)());

// The system's console (on Linux: a process keeps its parent's streams, so nothing is allocated).
Konsol& sistemKonsolu();

// The threading model of the system's component library; nothing to do off Windows.
void comBaslat();
void comBitir();

// The TLS backend the network layer will use; empty when none can be loaded (the service is
// HTTPS only, so the program must not start without one).
std::string tlsArkaUcu();

// The entry-point arguments: the program path left out, each as UTF-8 (invalid text becomes "").
std::vector<std::string> argumanlar(int argc, const char* const* argv);

}
