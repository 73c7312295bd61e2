/*
 * Declares the screen widget for the data operations, which exposes its controller through a
 * non-owning pointer.
 */
#pragma once

#include "arayuz/motor/ekran_base.h"

class DataIslemleriController;

class DataIslemleriEkran : public EkranBase {
    Q_OBJECT
public:
    explicit DataIslemleriEkran(QWidget* ebeveyn = nullptr);
    DataIslemleriController* c() const { return _c; }

private:
    DataIslemleriController* _c;
};
