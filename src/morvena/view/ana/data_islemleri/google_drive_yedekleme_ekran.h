/*
 * Declares the drive backup screen; the controller pointer it hands out is not owned through this
 * class.
 */
#pragma once

#include "arayuz/motor/ekran_base.h"

class GoogleDriveYedeklemeController;

class GoogleDriveYedeklemeEkran : public EkranBase {
    Q_OBJECT
public:
    explicit GoogleDriveYedeklemeEkran(QWidget* ebeveyn = nullptr);
    GoogleDriveYedeklemeController* c() const { return _c; }

private:
    GoogleDriveYedeklemeController* _c;
};
