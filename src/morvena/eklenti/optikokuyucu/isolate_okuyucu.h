#pragma once

#include "morvena/eklenti/optikokuyucu/optik_okuma_sonuc.h"

#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

// The settings a reading engine is given by a paper working set.
struct OkuyucuAyarlari {
    bool isParlamaTespitEt = true;
    int goruntuOdaklamaType = 1;
    int ciftIsaretliType = 1;
    int doluKabulEdilmeSiniri = 70;
    bool isGelismisTarama = true;
    bool isOdaklamaKontroluKapali = false;
    bool isParlamaKontroluKapali = false;
};

// The entry to the sheet-reading engine. The engine is not part of this application: a camera
// frame gives no reading, a list of images gives no result, and the preparation and settings
// steps do nothing. It holds no state; the working set's tests put a recording reader in its place.
class IsolateOkuyucu {
public:
    virtual ~IsolateOkuyucu() = default;
    virtual QCoro::Task<void> hazirla();
    virtual QCoro::Task<void> ayarlariGuncelle(OkuyucuAyarlari ayarlar);

    // The reading of the current camera frame; nothing when the frame gave none.
    virtual QCoro::Task<std::optional<OptikOkumaSonuc>> okuCameraImage();
    // One result per image that gave a reading.
    virtual QCoro::Task<std::vector<OptikOkumaSonuc>> okuResimlerden(QStringList dosyaYollari = {});
};
