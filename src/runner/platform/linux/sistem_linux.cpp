#include "runner/platform/sistem.h"

#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace sistem {

namespace {
// A Linux process inherits its parent's standard streams: there is always a console to keep,
// and none is ever allocated.
class LinuxKonsol : public Konsol {
public:
    bool ebeveyneBaglan() override { return true; }
    bool hataAyiklayiciVar() override { return false; }
    bool konsolOlustur() override { return false; }
    bool ciktiyiYenidenAc() override { return true; }
    bool hatayiYenidenAc() override { return true; }
    void ciktiTanimlayicisiniKopyala(int hedef) override { ::dup2(::fileno(stdout), hedef); }
    void akislariEsitle() override { std::ios::sync_with_stdio(true); }
};
}

Konsol& sistemKonsolu()
{
    static LinuxKonsol konsol;
    return konsol;
}

void comBaslat() {}
void comBitir() {}

}
