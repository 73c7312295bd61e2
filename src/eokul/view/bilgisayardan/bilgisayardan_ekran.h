#pragma once

#include "arayuz/motor/ekran_base.h"
#include "eokul/view/bilgisayardan/bilgisayardan_controller.h"

namespace eokul {

// Takes over a session signed in elsewhere: by scanning its QR code or typing its id. Its result
// is true when the session passed the signed-in test; nothing when closed.
class BilgisayardanEkran : public EkranBase {
    Q_OBJECT
public:
    static constexpr const char* rota = "BilgisayardanEkran";
    static void kaydet();

    // Help pages on the maker's site.
    static QString qrVideoAdres();
    static QString qrBelgeAdres();
    static QString elleVideoAdres();
    static QString elleBelgeAdres();

    explicit BilgisayardanEkran(QWidget* ebeveyn = nullptr);
    BilgisayardanController* c() const { return _c; }

private:
    BilgisayardanController* _c;
};

} // namespace eokul
