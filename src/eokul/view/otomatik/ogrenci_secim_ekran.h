#pragma once

#include "arayuz/motor/ekran_base.h"
#include "eokul/view/otomatik/ogrenci_secim_controller.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace eokul {

// The rows of the class groups: one checkable row per class, collapsed when built, with a
// checkable row per student under it.
class SinifSecimWidget : public QWidget {
    Q_OBJECT
public:
    SinifSecimWidget(OgrenciSecimController* c, QWidget* ebeveyn = nullptr);

    // Builds the rows afresh from the controller's groups.
    void kur();
    QTreeWidget* agac() const { return _agac; }

private:
    void degisti(QTreeWidgetItem* oge);

    OgrenciSecimController* _c;
    QTreeWidget* _agac;
};

// The e-Okul student selection: ticks students by class and answers the ticked ones.
class OgrenciSecimEkran : public EkranBase {
    Q_OBJECT
public:
    static constexpr const char* rota = "eokul::OgrenciSecimEkran";
    static void kaydet();

    explicit OgrenciSecimEkran(QWidget* ebeveyn = nullptr);
    OgrenciSecimController* c() const { return _c; }
    SinifSecimWidget* siniflar() const { return _siniflar; }

private:
    OgrenciSecimController* _c;
    SinifSecimWidget* _siniflar;
};

} // namespace eokul
