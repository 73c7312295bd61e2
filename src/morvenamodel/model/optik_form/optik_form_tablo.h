/*
 * Declares the interfaces through which forms, fields and notices are stored, without naming a
 * database.
 */
#pragma once

#include "morvenamodel/model/optik_form/optik_form_entity.h"
#include "morvenamodel/tablo/ana_tablo_base.h"

#include <vector>

class OptikFormTablo : public virtual AnaTabloBase<OptikFormEntity> {};

class OptikFormAlanTablo : public virtual AnaTabloBase<OptikFormAlanEntity> {
public:
    // The form's fields in id order.
    virtual std::vector<OptikFormAlanEntity> listeleFromOptikForm(int64_t formUid) = 0;
    // Replaces the old course id with the new one in each field that carries it, whichever form
    // owns the field.
    virtual bool dersleIlgiliKayitlariGuncelle(int64_t eskiDersUid, int64_t yeniDersUid) = 0;
};

class OptikFormUyariTablo : public virtual AnaTabloBase<OptikFormUyariEntity> {
public:
    virtual std::vector<OptikFormUyariEntity> listeleFromOptikForm(int64_t formUid) = 0;
};
