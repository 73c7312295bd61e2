#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/sinav/online_sinav/online_ogrenci_secim_controller.h"

class QLabel;
class QVBoxLayout;
class SecimGrup2Widget;

// The notice picker: the exam's linked students by class, all ticked; `tamam` closes it with the
// ticked accounts, the close button and going back without a result.
class OnlineOgrenciSecimEkran : public EkranBase {
    Q_OBJECT
public:
    static void kaydet();

    explicit OnlineOgrenciSecimEkran(QWidget* ebeveyn = nullptr);
    OnlineOgrenciSecimController* c() const { return _c; }
    std::vector<SecimGrup2Widget*> grupWidgetlari() const;
    QLabel* sayim() const { return _sayim; }

private:
    void kur();
    OnlineOgrenciSecimController* _c;
    QVBoxLayout* _icerik;
    QLabel* _sayim;
};
