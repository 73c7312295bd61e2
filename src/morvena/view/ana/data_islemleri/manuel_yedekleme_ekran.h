/*
 * A screen widget that makes its controller in the constructor and lends it through c().
 */
#pragma once

#include "arayuz/motor/ekran_base.h"

class ManuelYedeklemeController;

class ManuelYedeklemeEkran : public EkranBase {
    Q_OBJECT
public:
    explicit ManuelYedeklemeEkran(QWidget* ebeveyn = nullptr);
    ManuelYedeklemeController* c() const { return _c; }

private:
    ManuelYedeklemeController* _c;
};
