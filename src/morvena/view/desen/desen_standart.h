#pragma once

#include "morvena/servis/standart_data_servis.h"

#include <qcoro/qcorotask.h>

// The nine built-in answer patterns (ids 1 to 9), built fresh at every call; pattern 9 follows the
// interface language of that moment.
class DesenStandart {
public:
    static std::shared_ptr<DesenEntity> _getSistem(const QString& karakterler, int64_t id);
    static std::shared_ptr<DesenEntity> ab();
    static std::shared_ptr<DesenEntity> abc();
    static std::shared_ptr<DesenEntity> abcd();
    static std::shared_ptr<DesenEntity> abcde();
    static std::shared_ptr<DesenEntity> abcdef();
    static std::shared_ptr<DesenEntity> abcdefg();
    static std::shared_ptr<DesenEntity> numara();
    static std::shared_ptr<DesenEntity> sinif();
    static std::shared_ptr<DesenEntity> metin();
    // The characters of pattern 9: the Turkish alphabet under a Turkish interface, else A to Z.
    static QString metinKarakterleri();

    static StandartDataServis::Liste<DesenEntity> liste();
    // Installs the missing ones in id order; with isEsitle the data-change event once at the end.
    static QCoro::Task<void> standartOlustur(bool isEsitle = false);
};
