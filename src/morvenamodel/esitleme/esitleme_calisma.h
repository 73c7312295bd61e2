#pragma once

#include <QCoro/QCoroTask>

class SqliteBaglanti;

// One synchronisation run, made new for every request and handed the main database's connection.
// The base keeps the rule that only one run happens at a time: a request while another runs is
// refused (with the operation-in-progress warning when notices are on) without touching the flag,
// and the flag is cleared on every way out of a run that set it. The synchronisation subsystem
// supplies calis.
class EsitlemeCalisma {
public:
    explicit EsitlemeCalisma(SqliteBaglanti& baglanti) : _baglanti(baglanti) {}
    virtual ~EsitlemeCalisma() = default;

    QCoro::Task<bool> sunucuIleEsitle(int esitlemeYontemType, bool isBildirimGoster);

    static bool isDevamEdiyor();

protected:
    // The run itself, after the may-start test and with the in-progress flag set.
    virtual QCoro::Task<bool> calis(int esitlemeYontemType, bool isBildirimGoster) = 0;

    SqliteBaglanti& _baglanti;
};
