#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/sinav/acik_uclu_sinav/sinav_soru_puanlari_controller.h"

#include <map>

class QLabel;
class QLineEdit;
class QVBoxLayout;

// The question-points screen: one digits-only field per question, framed under the exam's name.
class SinavSoruPuanlariEkran : public EkranBase {
    Q_OBJECT
public:
    explicit SinavSoruPuanlariEkran(QWidget* ebeveyn = nullptr);
    SinavSoruPuanlariController* c() const { return _c; }
    QLineEdit* alan(int64_t soru) const;
    QLabel* mesaj(int64_t soru) const;

private:
    void satirlariKur();

    SinavSoruPuanlariController* _c;
    QVBoxLayout* _govde;
    std::map<int64_t, std::pair<QLineEdit*, QLabel*>> _satirlar;
};
