#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/optik_form/disari_aktar/ogrencileri_yaz_controller.h"

#include <QList>

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace optik_form {

// The print-students screen: close, title, print, save and share over a card of schools with
// their class rows; a class row opens to one tick per student.
class OgrencileriYazEkran : public EkranBase {
    Q_OBJECT
public:
    explicit OgrencileriYazEkran(QWidget* ebeveyn = nullptr);
    OgrencileriYazController* c() const { return _c; }
    // The class boxes and, per class, the student boxes, in the tree's order.
    const QList<QCheckBox*>& sinifKutulari() const { return _sinifKutulari; }
    const QList<QList<QCheckBox*>>& ogrenciKutulari() const { return _ogrenciKutulari; }

private:
    void agaciKur();
    void isaretleriYaz();
    OgrencileriYazController* _c;
    QVBoxLayout* _agac;
    QLabel* _baslik;
    QList<QCheckBox*> _sinifKutulari;
    QList<QList<QCheckBox*>> _ogrenciKutulari;
    bool _kuruldu = false;
};

}
