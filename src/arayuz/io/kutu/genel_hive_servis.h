#pragma once

#include "arayuz/io/kutu/kutu.h"
#include "arayuz/io/kutu/kutu_kayitlari.h"

#include <QString>

#include <memory>
#include <vector>

class KutuDeposu;

// Opens the record store and its twelve boxes once per process and holds their handles.
// A handle used before init has opened the boxes throws KutuHatasi.
class GenelHiveServis {
public:
    // Opens every box the first time; later calls return at once. Throws KutuHatasi when the
    // store cannot be opened (the next call tries again).
    static void init();
    // Opens the store file in its folder: the one set with setKlasor, else the
    // application-support folder.
    static void hiveBaslat();

    static Kutu<Ayar>& _ayar();
    static Kutu<Log>& _log();
    static Kutu<Mesaj>& _mesaj();
    static Kutu<Silinen>& _silinen();
    static Kutu<Cihaz>& _cihaz();
    static Kutu<CihazWeb>& _cihazWeb();
    static Kutu<Kullanici>& _kullanici();
    static Kutu<DilAyar>& _dilAyar();
    static Kutu<Gosterim>& _gosterim();
    static Kutu<RaporFont>& _raporFont();
    static TembelKutu<MesajDosya>& _mesajDosya();
    static TembelKutu<OgreticiResim>& _ogreticiResim();

    // Further boxes that sign-out clears with its own; none in this application.
    static std::vector<KutuBase*>& ozelBoxlar();

    static bool isAcik();
    static void setKlasor(const QString& klasor);
    static QString klasor();
    // The open store, for tools that look below the boxes; nullptr before init.
    static KutuDeposu* depo();

    // Forgets every box and closes the store, so that the next init opens it anew as a
    // restarted program would. The program itself never closes its boxes.
    static void kapat();
};
