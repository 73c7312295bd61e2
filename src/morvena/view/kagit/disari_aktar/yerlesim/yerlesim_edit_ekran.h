/*
 * Declares the editor screen with read access to its widgets. The accessors lend pointers that the
 * screen's widget tree keeps; those to row widgets go stale when the rows are rebuilt, so fetch
 * them again after satirlarHazir changes.
 */
#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_edit_controller.h"

#include <vector>

class QLabel;
class QLineEdit;
class QVBoxLayout;

// The layout editor's screen: close, title and save in the bar; the name, then one row per field
// with its heading, order and width.
class YerlesimEditEkran : public EkranBase {
    Q_OBJECT
public:
    explicit YerlesimEditEkran(QWidget* ebeveyn = nullptr);
    YerlesimEditController* c() const { return _c; }
    QLineEdit* adAlani() const { return _ad; }
    QLabel* adMesaji() const { return _adMesaj; }
    QLabel* baslik() const { return _baslik; }
    const std::vector<QLabel*>& alanBasliklari() const { return _basliklar; }
    const std::vector<QLineEdit*>& siralamaAlanlari() const { return _siralamalar; }
    const std::vector<QLineEdit*>& genislikAlanlari() const { return _genislikler; }
    const std::vector<QLabel*>& genislikMesajlari() const { return _genislikMesajlari; }

private:
    void satirlariKur();
    void mesajlariYaz();

    YerlesimEditController* _c;
    QLineEdit* _ad;
    QLabel* _adMesaj;
    QLabel* _baslik;
    QWidget* _satirlar;
    QVBoxLayout* _satirDuzeni;
    // Index i means the same field in all five lists, so they must be filled and cleared together.
    std::vector<QLabel*> _basliklar;
    std::vector<QLineEdit*> _siralamalar;
    std::vector<QLineEdit*> _genislikler;
    std::vector<QLabel*> _siralamaMesajlari;
    std::vector<QLabel*> _genislikMesajlari;
    // False keeps all messages empty, even where the texts would fail the checks.
    bool _dokunuldu = false;
};
