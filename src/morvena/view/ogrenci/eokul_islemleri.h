#pragma once

#include "eokul/sonuc/eokul_sonuc_data.h"
#include "eokul/sonuc/ogrenci_data.h"
#include "morvenamodel/model/okul/okul_entity.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <vector>

template <class T>
class Gozlenebilir;

// The application's side of an e-Okul import: hands in the stored students, runs the import and
// stores what came back. One instance per import; nothing outlives the call.
class EokulIslemleri {
public:
    // The stored schools with their students, loaded at the start of an entry.
    std::vector<OkulEntity> okullar;

    // The student list's import: false when the user ended the run, otherwise true once stored.
    static QCoro::Task<bool> eokuldanAl();
    // The main screen's check for a pending MEBBIS verification.
    static QCoro::Task<void> eokulDagrulamaKontrol(Gozlenebilir<bool>& mesgul);

    // Loads `okullar` and gives the stored students as the import wants them.
    std::vector<eokul::OgrenciPtr> ogrencileriHazirla();
    // Stores a finished run as far as its state allows; false for a cancelled or unexpected run.
    QCoro::Task<bool> sonucuKaydet(const eokul::EokulSonucData& sonuc);
    // Stores every received school, one transaction each; deletions are offered only with `isSilmeSor`.
    // True once every school is handled; a failing school stops the step after its error notice.
    QCoro::Task<bool> _ogrencileriKaydet(const eokul::EokulSonucData& sonuc, bool isSilmeSor = true);
    // The first school whose trimmed, lower-cased name equals the given one's, or none.
    OkulEntity* _getOkulFromAd(const QString& ad);

    static QString eksikAlimMesaji();
    static QString kaydedilemediMesaji(const QString& okulAdi);
};
