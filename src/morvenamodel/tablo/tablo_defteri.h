#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// Where the table bases report committed changes: the local-change time after every write and a
// deletion marker per deleted row of a synchronised table. The main database installs the
// synchronisation bookkeeping here when it opens; before that, reports go nowhere.
class TabloDefteri {
public:
    virtual ~TabloDefteri() = default;
    virtual void kayitDegisti() = 0;
    virtual void satirSilindi(const QString& tablo, int64_t uid) = 0;
    // The markers of several rows of one table deleted by one commit, in order.
    virtual void satirlarSilindi(const QString& tablo, const std::vector<int64_t>& uidler)
    {
        for (int64_t uid : uidler)
            satirSilindi(tablo, uid);
    }

    // The modification time a write stamps on its row, in UTC seconds: by default this computer's clock.
    virtual int64_t degisimZamani();
    // That of the installed ledger, or this computer's clock without one.
    static int64_t damga();

    // Null when none is installed. The installed ledger must outlive every table object.
    static TabloDefteri* aktif();
    static void setAktif(TabloDefteri* defter);
};
