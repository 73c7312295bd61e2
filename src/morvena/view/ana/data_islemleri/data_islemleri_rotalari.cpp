/*
 * Maps the three route names to factories. Nothing is built at registration: each factory makes a
 * new screen without a parent when it is called, so whoever calls it must take ownership.
 */
#include "morvena/view/ana/data_islemleri/data_islemleri_rotalari.h"

#include "morvena/view/ana/data_islemleri/data_islemleri_ekran.h"
#include "morvena/view/ana/data_islemleri/google_drive_yedekleme_ekran.h"
#include "morvena/view/ana/data_islemleri/manuel_yedekleme_ekran.h"

#include "arayuz/motor/navigasyon.h"

namespace DataIslemleriRotalari {

void kaydet()
{
    Navigasyon& n = Navigasyon::instance();
    n.kaydet(dataIslemleri, [] { return new DataIslemleriEkran; });
    n.kaydet(manuelYedekleme, [] { return new ManuelYedeklemeEkran; });
    n.kaydet(googleDriveYedekleme, [] { return new GoogleDriveYedeklemeEkran; });
}

}  // namespace DataIslemleriRotalari
