#include "morvena/yardimci_baglantilari.h"

#include "arayuz/ayar/dil/dil_bildirim.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"

void yardimcilariBagla()
{
    ServisBildirim::setHedef([](ServisBildirim::Tur tur, const QString& metin, const QString& konum) {
        switch (tur) {
        case ServisBildirim::Tur::hata: Bildirim::hata(metin); break;
        case ServisBildirim::Tur::uyari: Bildirim::uyari(metin); break;
        case ServisBildirim::Tur::olumlu: Bildirim::olumlu(metin); break;
        case ServisBildirim::Tur::bilgi: Bildirim::bilgi(metin); break;
        case ServisBildirim::Tur::log: LogHelper::inst().ekle(metin, konum); break;
        }
    });
    DilBildirim::setAlici([](DilBildirim::Tur tur, const QString& mesaj) {
        switch (tur) {
        case DilBildirim::Tur::uyari: Bildirim::uyari(mesaj); break;
        case DilBildirim::Tur::hata: Bildirim::hata(mesaj); break;
        case DilBildirim::Tur::olumlu: Bildirim::olumlu(mesaj); break;
        }
    });
}
