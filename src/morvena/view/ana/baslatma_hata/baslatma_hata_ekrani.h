/*
 * Declares the failed-start screen, which registers itself under `rota` and hands out the
 * controller that does its work.
 */
#pragma once

#include "arayuz/motor/ekran_base.h"

class BaslatmaHataController;

// The screen a failed start ends on.
class BaslatmaHataEkrani : public EkranBase {
    Q_OBJECT
public:
    static constexpr const char* rota = "BaslatmaHataEkrani";
    static void kaydet();

    explicit BaslatmaHataEkrani(QWidget* ebeveyn = nullptr);
    BaslatmaHataController* kontrol() const { return _c; }

private:
    BaslatmaHataController* _c = nullptr;
};
