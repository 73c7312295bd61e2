#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/kagit/ogrenci_secim_controller.h"

#include <QLayoutItem>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QToolButton;

namespace kagit {

// The frame the student pickers share: the bar (the close button, the title `itemSec` of
// `ogrenci` and the button `tamam`, which runs tamam) and, scrolling, one framed group titled
// baslik or headed by baslikKontrol. Gives the group's column, which holds the rows.
QVBoxLayout* ogrenciSecimIskeleti(EkranBase* ekran, std::function<void()> tamam, const QString& baslik,
                                  QWidget* baslikKontrol = nullptr);

// The rows of kind W in a picker's column, in order.
template <class W>
std::vector<W*> ogrenciSecimSatirlari(const QVBoxLayout* sutun)
{
    std::vector<W*> l;
    for (int i = 0; i < sutun->count(); ++i)
        if (auto* w = qobject_cast<W*>(sutun->itemAt(i)->widget()))
            l.push_back(w);
    return l;
}

// Takes the rows of kind W out of a picker's column; they are hidden and deleted later.
template <class W>
void ogrenciSecimSatirlariniKaldir(QVBoxLayout* sutun)
{
    for (W* eski : ogrenciSecimSatirlari<W>(sutun)) {
        sutun->removeWidget(eski);
        eski->hide();
        eski->deleteLater();
    }
}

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
