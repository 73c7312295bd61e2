/*
 * Supplies the pattern side of the same shared list that the courses use: loading, finding, saving
 * and removing patterns, one extra menu entry and the second line of each row. Reading and the
 * removal of built-in patterns go through the standard-data service, while other writes go
 * straight to the pattern table. Load and removal errors are logged here and become an empty list
 * or false.
 */
#include "morvena/view/desen/desen_liste_controller.h"

#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/desen/desen_standart.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

QString DesenTuru::itemAd() { return Dil::inst().desen(); }
QString DesenTuru::itemlerAd() { return Dil::inst().desenler(); }

QCoro::Task<std::vector<std::shared_ptr<DesenEntity>>> DesenTuru::tumu()
{
    try {
        auto t = StandartDataServis::tumDesenler();
        co_return co_await t;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("DesenListeController->tumDesenler"));
    }
    co_return {};
}

// The lookup is by the pattern's characters, which take the place a name has for courses; nullopt
// means no match.
QCoro::Task<std::optional<int64_t>> DesenTuru::ayniAdliId(QString karakterler)
{
    auto t = StandartDataServis::getDesen(karakterler);
    const std::shared_ptr<DesenEntity> d = co_await t;
    if (!d)
        co_return std::nullopt;
    co_return d->a;
}

QCoro::Task<bool> DesenTuru::kaldir(std::shared_ptr<DesenEntity> desen)
{
    try {
        // The number alone decides here: 999 still goes through the service, 1000 is deleted from
        // the table.
        if (desen->a <= 999) {
            auto t = StandartDataServis::desenSil(desen);
            co_return co_await t;
        }
        co_return Veritabani::inst().desen().sil(*desen);
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("DesenListeController->onSilToplu"));
    }
    co_return false;
}

bool DesenTuru::ekle(DesenEntity& d) { return Veritabani::inst().desen().ekle(d); }
bool DesenTuru::guncelle(DesenEntity& d) { return Veritabani::inst().desen().guncelle(d); }

std::vector<AdListeMenuGirdisi> DesenListeController::menuGirdileri()
{
    auto l = AdListeController::menuGirdileri();
    QPointer<DesenListeController> self(this);
    const DilGenel& dil = DilGenel::inst();
    // As the entry may be chosen after the controller is gone, it tests the QPointer first.
    l.push_back({StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemOlustur(dil.standartItem(itemlerAd))), [self] {
                     if (self) {
                         auto t = self->varsayilanDesenleriOlustur();
                         Q_UNUSED(t);
                     }
                 }});
    return l;
}

QCoro::Task<void> DesenListeController::varsayilanDesenleriOlustur()
{
    // The installation is passed as a callable, so it starts only when the shared controller calls
    // it. The true makes standartOlustur run with its flag set.
    auto t = standartlariOlustur([] { return DesenStandart::standartOlustur(true); });
    co_await t;
}

// AdListeEkran calls this for each row it draws. For a c of size 5 the line is the length label, "
// : " and 5 as written by sayiYaz.
QString DesenListeController::altBaslik(const DesenEntity& desen) const
{
    return DilGenel::inst().itemUzunluk(itemAd) + QStringLiteral(" : ") + DilBase::sayiYaz(qint64(desen.c.size()));
}
