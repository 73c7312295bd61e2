#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/kagit/ogrenci_secim_controller.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QToolButton;
class QVBoxLayout;

namespace kagit {

// One class of the picker: an expandable row, collapsed at first, with the class tick, the name
// and the number of students; open, one ticked row per student.
class SinifSecimWidget : public QWidget {
    Q_OBJECT
public:
    SinifSecimWidget(SinifDataPtr sinif, OgrenciSecimController* c, QWidget* ebeveyn = nullptr);

    QCheckBox* sinifKutusu() const { return _sinifKutusu; }
    QToolButton* acKapat() const { return _acKapat; }
    const std::vector<QCheckBox*>& ogrenciKutulari() const { return _ogrenciKutulari; }
    bool isAcik() const;
    void setAcik(bool acik);

private:
    SinifDataPtr _sinif;
    QCheckBox* _sinifKutusu;
    QToolButton* _acKapat;
    QWidget* _icerik;
    std::vector<QCheckBox*> _ogrenciKutulari;
};

// The student picker of an exam's paper list. Its result is the ticked students
// (std::vector<OgrenciPtr>), or nothing when closed.
class OgrenciSecimEkran : public EkranBase {
    Q_OBJECT
public:
    static constexpr const char* rota = "OgrenciSecimEkran";
    static void kaydet();

    explicit OgrenciSecimEkran(QWidget* ebeveyn = nullptr);
    OgrenciSecimController* c() const { return _c; }
    std::vector<SinifSecimWidget*> sinifSatirlari() const;

private:
    void satirlariKur();
    OgrenciSecimController* _c;
    QVBoxLayout* _satirlar;
};

}
