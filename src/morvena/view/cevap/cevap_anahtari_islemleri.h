#pragma once

#include "morvena/view/cevap/cevap_controller.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <utility>
#include <vector>

// The answer-key screen's file commands: the key file, SBSD files, the QR code and workbooks
// (one sheet per course, one column per booklet, one row per question, no header row). Every
// import writes in one transaction, so a refused or failing file leaves the stored key as it was.
namespace CevapAnahtariIslemleri {

// Fills the controller's command hooks and registers the file list the workbook is shown in.
void kaydet();

QCoro::Task<void> exceldenAl(CevapController& c, bool isYardimGoster);
QCoro::Task<void> exceleAktar(CevapController& c);
QCoro::Task<void> dosyadanOku(CevapController& c);
QCoro::Task<void> anahtariICeriAktar(CevapController& c);
QCoro::Task<void> anahtariDisariAktar(CevapController& c);
QCoro::Task<void> qrKodOlustur(CevapController& c);

// The workbook's sheets: each course id with its sheet name (the course's name made a valid,
// unique sheet name; `cevap` for a course not in the list), in course option order.
std::vector<std::pair<int64_t, QString>> sayfaAdlari(const CevapServis& servis);
// The workbook of the cache's key: sheet name -> rows of cell texts.
QList<std::pair<QString, QList<QStringList>>> sayfalar(const CevapServis& servis);

// What one import writes.
struct Degisiklikler {
    std::vector<CevapAnahtariEntity> ekle;
    std::vector<CevapAnahtariEntity> guncelle;
    std::vector<CevapAnahtariEntity> sil;
    bool isBos() const { return ekle.empty() && guncelle.empty() && sil.empty(); }
};
// One sheet's rows read into the course's changes.
void dersCevaplariniAl(const CevapServis& servis, const QList<QStringList>& satirlar, int64_t dersUid,
                       Degisiklikler& degisiklikler);

}  // namespace CevapAnahtariIslemleri
