/*
 * Turns an exam and its student links into a tree of ticked items, one group per class under a
 * single top group, and closes the page with the accounts still ticked. onReady takes the argument
 * and calls listele, which matches the links to the school's students, builds and sorts the tree,
 * signals the view and recounts. The ticks live in the shared group objects, so counting and
 * collecting both walk the tree and no second list has to be kept in step.
 */
#include "morvena/view/sinav/online_sinav/online_ogrenci_secim_controller.h"

#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/siralama_helper.h"
#include "arayuz/motor/navigasyon.h"
#include "morvena/core/dil.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

void OnlineOgrenciSecimController::onReady()
{
    const auto* arg = argumentAs<OnlineOgrenciSecimControllerArgument>();
    if (!arg || !arg->sinav) {
        Navigasyon::instance().overlaylariKapat();
        Navigasyon::instance().pop();
        return;
    }
    sinav = arg->sinav;
    ogrenciler = arg->ogrenciler;
    listele();
}

void OnlineOgrenciSecimController::listele()
{
    try {
        okulOgrencileri = Veritabani::inst().ogrenci().listeleFromOkul(sinav->d);
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("OnlineOgrenciSecimController->listele"));
        // With an empty list no link finds its student below, so a failed read still gives a valid
        // top group without classes.
        okulOgrencileri.clear();
    }
    auto ust = std::make_shared<SecimGrup2>();
    ust->baslik = Dil::inst().siniflar();
    ust->genisletildi = true;
    ust->onChanged = [this] { onSecimDegisti(); };
    const QString sinifsiz = Dil::inst().sinif();
    // A duplicate link would notify the student twice.
    std::unordered_set<int64_t> listelenen;
    for (const SinavOgrenciEntity& link : ogrenciler) {
        // Account 0 is skipped before the search, since it would otherwise match the first student
        // whose own m is 0.
        if (link.c == 0 || listelenen.count(link.c))
            continue;
        auto o = std::find_if(okulOgrencileri.begin(), okulOgrencileri.end(),
                              [&link](const OgrenciEntity& x) { return x.m == link.c; });
        if (o == okulOgrencileri.end())
            continue;
        listelenen.insert(link.c);
        // Students without a class name share one group under the generic label.
        const QString sinifAd = o->f ? *o->f : sinifsiz;
        auto grup = std::find_if(ust->gruplar.begin(), ust->gruplar.end(),
                                 [&sinifAd](const std::shared_ptr<SecimGrup>& g) { return g->baslik == sinifAd; });
        std::shared_ptr<SecimGrup> g;
        if (grup == ust->gruplar.end()) {
            g = std::make_shared<SecimGrup>();
            g->baslik = sinifAd;
            g->onChanged = [this] { onSecimDegisti(); };
            ust->gruplar.append(g);
        } else {
            g = *grup;
        }
        SecimItem item;
        item.secili = true;
        item.metin = QString::number(o->e) + QLatin1Char(' ') + o->d;
        // Stored as a 64-bit number so that seciliHesaplar reads the same id back with toLongLong.
        item.deger = QVariant::fromValue<qint64>(o->m);
        g->items.append(item);
    }
    for (const auto& g : ust->gruplar)
        std::stable_sort(g->items.begin(), g->items.end(),
                         [](const SecimItem& x, const SecimItem& y) { return SiralamaHelper::kucuktur(x.metin, y.metin); });
    std::stable_sort(ust->gruplar.begin(), ust->gruplar.end(),
                     [](const std::shared_ptr<SecimGrup>& x, const std::shared_ptr<SecimGrup>& y) {
                         return SiralamaHelper::kucuktur(x->baslik, y->baslik);
                     });
    gruplar = {ust};
    // The view rebuilds its rows from gruplar, so the assignment has to come before this signal.
    emit yenile(true);
    onSecimDegisti();
}

void OnlineOgrenciSecimController::onSecimDegisti()
{
    int n = 0;
    for (const auto& ust : gruplar)
        for (const auto& g : ust->gruplar)
            n += g->secilenAded();
    secilenAdet.set(n);
}

std::vector<int64_t> OnlineOgrenciSecimController::seciliHesaplar() const
{
    std::vector<int64_t> l;
    for (const auto& ust : gruplar)
        for (const auto& g : ust->gruplar)
            for (const SecimItem& i : g->items)
                if (i.secili)
                    l.push_back(i.deger.toLongLong());
    return l;
}

void OnlineOgrenciSecimController::onTamam()
{
    // An empty vector is still a result here, unlike the plain pop in onReady.
    Navigasyon::instance().pop(seciliHesaplar());
}
