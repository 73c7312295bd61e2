#pragma once

#include "morvena_servis.h"

#include <QTemporaryDir>

#include <memory>

// The stand-in of the maker's service on 127.0.0.1 over HTTPS with the locally made certificate,
// in this test process; the client settings point at it while it lives.
class YerelServis {
public:
    YerelServis();
    ~YerelServis();

    MorvenaServis& servis() { return *_servis; }
    MorvenaServis* operator->() { return _servis.get(); }
    QString host() const;
    QString klasor() const { return _klasor.path(); }

private:
    QTemporaryDir _klasor;
    std::unique_ptr<MorvenaServis> _servis;
};
