#pragma once

#include "morvena/view/ders/ad_edit_ekran.h"
#include "morvena/view/kazanim/kazanim_edit_controller.h"

class QComboBox;

// The outcome editor screen: the text field, then the group choice with its add button.
class KazanimEditEkran : public AdEditEkran<KazanimEditController> {
    Q_OBJECT
public:
    explicit KazanimEditEkran(QWidget* ebeveyn = nullptr);
    QComboBox* grupSecimi() const { return _grup; }
    QToolButton* grupEkleDugmesi() const { return _grupEkle; }

private:
    QComboBox* _grup;
    QToolButton* _grupEkle;
};
