#include "arayuz/view/yuzenDugme/yuzen_dugme_servis.h"

YuzenDugmeServis& YuzenDugmeServis::inst()
{
    static YuzenDugmeServis servis;
    return servis;
}
