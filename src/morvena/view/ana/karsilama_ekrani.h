#pragma once

#include "arayuz/motor/ekran_base.h"

// The welcome screen: the loading view while the start-up steps run after its first frame.
class KarsilamaEkrani : public EkranBase {
    Q_OBJECT
public:
    static constexpr const char* rota = "KarsilamaEkrani";
    explicit KarsilamaEkrani(QWidget* ebeveyn = nullptr);

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    bool _ilkKare = false;
};
