/*
 * Parses number boxes, gathers sorted pattern letters and closes a screen with its result.
 */
#include "morvena/view/optik_form/alan/optik_edit_helper.h"

#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/siralama_helper.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "morvena/servis/standart_data_servis.h"

#include <algorithm>
#include <exception>

int64_t OptikEditHelper::sayi(const QString& metin, int64_t yedek)
{
    bool ok = false;
    // The whole trimmed text must be a number: " 12 " gives 12, while "12a", an empty box or a
    // value beyond 64 bits gives yedek.
    const qlonglong n = metin.trimmed().toLongLong(&ok);
    return ok ? int64_t(n) : yedek;
}

QCoro::Task<std::vector<QString>> OptikEditHelper::desenMetinleri(QString yer)
{
    StandartDataServis::Liste<DesenEntity> liste;
    try {
        auto t = StandartDataServis::tumDesenler();
        liste = co_await t;
    } catch (const std::exception& e) {
        // The error ends here: the loop below runs over the untouched liste, and the caller gets a
        // result instead of an exception.
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), yer);
    }
    std::vector<QString> metinler;
    for (const auto& d : liste)
        if (d && !d->c.isEmpty())
            metinler.push_back(d->c);
    std::stable_sort(metinler.begin(), metinler.end(),
                     [](const QString& a, const QString& b) { return SiralamaHelper::compareTo(a, b) < 0; });
    co_return metinler;
}

void OptikEditHelper::kapat(const ControllerBase* controller, std::any sonuc)
{
    Navigasyon& nav = Navigasyon::instance();
    // When another screen is current nothing is popped and the result is dropped, so a late call
    // cannot close the wrong screen.
    if (EkranBase* m = nav.mevcut(); m && m->controller() == controller)
        nav.pop(std::move(sonuc));
}
