#pragma once

#include "eokul/onbellek/onbellek_data.h"
#include "eokul/sonuc/eokul_alinacak_data.h"
#include "eokul/sonuc/eokul_sonuc_data.h"
#include "eokul/sonuc/eokul_talep_data.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

template <class T>
class Gozlenebilir;

namespace eokul {

// The argument of the page reader screen: the result, filled in place, and what may be offered.
struct BilgiAliciControllerArgument {
    std::shared_ptr<EokulSonucData> eokulSonucData;
    EokulTalepData eokulTalepData;
};

// The argument of the manual import screen, which this desktop does not offer.
struct ManuelAlControllerArgument {
    std::shared_ptr<EokulSonucData> eokulSonucData;
    EokulTalepData eokulTalepData;
};

// The steering dialogs of an e-Okul import and the driver that runs one.
class EokulHelper {
public:
    // Sign-in methods, as getGirisYontemi answers them.
    enum GirisYontemi { iptal = 0, edevlet = 1, eokulGiris = 2, mebbis = 3, bilgisayardan = 4 };

    static constexpr const char* bilgiAliciRota = "BilgiAliciEkran";
    static constexpr const char* manuelAlRota = "ManuelAlEkran";
    static constexpr const char* ogrenciSecimRota = "eokul::OgrenciSecimEkran";

    // The sign-in method; 0 when the dialog is closed without a choice.
    static QCoro::Task<int> getGirisYontemi();
    // The operation kind: 0 automatic, 1 manual; a closed dialog reads as automatic.
    static QCoro::Task<int> getIslemType();
    // Runs one import into `sonuc`; true when students were received. Without a connection it
    // answers false after the warning.
    static QCoro::Task<bool> bilgileriAl(std::shared_ptr<EokulSonucData> sonuc, std::vector<OgrenciPtr> ogrenciler,
                                         std::optional<int> eokulIslemType = std::nullopt);
    // Asks the extras (flags are only ever set) and, for phones, photos or gender, the students.
    // With `isSadeceDersler` only the courses are offered.
    static QCoro::Task<void> setEokulTalepData(EokulAlinacakData& alinacak, EokulTalepData talep,
                                               bool isSadeceDersler = false);
    // Whether a MEBBIS verification code is pending in the cache.
    static QCoro::Task<bool> isMebbisKodDogrulamaGerekiyor();
    // Finishes a MEBBIS sign-in stopped at the verification code, then runs the import with the
    // cached kind. False at once when no code is pending; otherwise what the import answers.
    // `mesgul` is set while the code is checked.
    static QCoro::Task<bool> mebbisKodDogrulama(std::shared_ptr<EokulSonucData> sonuc, Gozlenebilir<bool>& mesgul,
                                                std::vector<OgrenciPtr> ogrenciler);
    // Posts the code with the cached form and cookies; true once MEBBIS let the sign-in through
    // (the cache then holds state 2), false when it refused the code. Failures throw.
    static QCoro::Task<bool> _mebbisKoduGonder(OnBellekData kayit, qint64 kod);

    static QString alinamadiMesaji();
    static QString beklenmedikMesaji();
    static QString kodDogrulanamadiMesaji();
};

} // namespace eokul
