#include "arayuz/motor/ekran_base.h"

EkranBase::~EkranBase()
{
    if (_controller)
        _controller->kapat();
}
