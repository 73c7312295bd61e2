/*
 * Builds report content from a short student list, while public fields let a test steer the
 * result. setIcerik() sorts a copy of the list, fills a table for each class, averages the points
 * and hands tables and charts to the base class. The switch from getDataAyarlari() stores the sort
 * direction and can start setIcerik() again. A changed field shows only after the next setIcerik()
 * run, apart from tutuluyor, which a waiting run keeps polling.
 */
#pragma once

// A real report for the screen and pipeline tests: two class tables of scored students and one
// chart of the class averages. Its one data setting, the sort direction, reorders both tables.

#include "arayuz/widget/ayar/ayar_widgetlari.h"
#include "morvena/view/rapor/_helper/morvena_rapor_base.h"

#include <QCoro/QCoroTimer>

#include <algorithm>
#include <chrono>

class DemoRapor : public MorvenaRaporBase {
public:
    struct Ogrenci {
        QString sinif;
        QString ad;
        int puan;
    };
    QList<Ogrenci> ogrenciler{{"9-A", "Ayşe Kaya", 85}, {"9-A", "Ali Demir", 70}, {"9-A", "Can Öz", 92},
                              {"9-B", "Elif Şahin", 64}, {"9-B", "Mert Ak", 78}};
    GorunumType tur = GorunumType::tabloVeGrafik;
    // While set, setIcerik waits, to show the screen before the content arrives.
    bool tutuluyor = false;
    // Runs of setIcerik() started, counted before the wait, so a held run is already in it.
    int icerikSayisi = 0;
    bool sigdirDestekli = true;
    // Copies of the chart, all under the same title.
    int grafikSayisi = 1;
    std::vector<QWidget*> ozelParcalar;

    int64_t ayarGrupId() const override { return 23; }
    QString raporAd() const override { return QStringLiteral("Sınıf Puanları"); }
    GorunumType gorunumType() const override { return tur; }
    QString getRaporlananAd() const override { return QStringLiteral("1. Deneme"); }
    bool isGrafikDestekli() const override { return true; }
    bool isSutunlariTabloyaSigdirDestekli() const override { return sigdirDestekli; }

    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile) override
    {
        // The switch is on for descending order, hence the negated isArtan(); on stores 1, off
        // stores 0.
        return {new SwitchAyarWidget(!isArtan(), QStringLiteral("Büyükten küçüğe"), [this, isDegisinceYenile](bool v) {
            setSiralamaYonType(v ? 1 : 0);
            if (isDegisinceYenile) {
                // Nobody awaits the task. A QCoro task starts at once, so with tutuluyor off the
                // new content is in place when the handler returns.
                auto g = setIcerik();
                Q_UNUSED(g);
            }
        })};
    }

    QCoro::Task<void> setIcerik() override
    {
        ++icerikSayisi;
        while (tutuluyor) {
            auto bekle = QCoro::sleepFor(std::chrono::milliseconds(5));
            co_await bekle;
        }
        QList<Ogrenci> sirali = ogrenciler;
        const bool artan = isArtan();
        // Stable, so students with equal points keep their list order in both directions.
        std::stable_sort(sirali.begin(), sirali.end(),
                         [artan](const Ogrenci& a, const Ogrenci& b) { return artan ? a.puan < b.puan : a.puan > b.puan; });
        std::vector<TabloData> tablolar;
        GrupData grafik(QStringLiteral("Sınıf Ortalamaları"), grafikType(), dokumanTemaType() == 0, 0,
                        {QStringList{"9-A", "9-B"}, 100.0, std::nullopt});
        SeriData seri{QStringLiteral("Ortalama"), false, {}, RenkGrup::yesil()};
        for (const QString& sinif : {QStringLiteral("9-A"), QStringLiteral("9-B")}) {
            TabloData t;
            t.baslikEkle(QStringLiteral("Sınıf"), sinif);
            t.satirlar = {{"No", "Ad Soyad", "Puan"}};
            // Serves as row number and, after the loop, as the head count for the average: 9-A
            // gives (85 + 70 + 92) / 3 = 82.33.
            int sira = 0;
            double toplam = 0;
            for (const Ogrenci& o : sirali)
                if (o.sinif == sinif) {
                    t.satirlar.append({QString::number(++sira), o.ad, QString::number(o.puan)});
                    toplam += o.puan;
                }
            t.hizalamalar = {HizalamaType::orta, HizalamaType::sol, HizalamaType::orta};
            tablolar.push_back(t);
            // A class without students gets 0 instead of a division by zero.
            seri.degerler.append(sira ? toplam / sira : 0);
        }
        grafik.seriler.append(seri);
        // The local vector hides the member of the same name, so this-> is needed.
        this->tablolar.ata(std::move(tablolar));
        grafikler.ata(std::vector<GrupData>(size_t(grafikSayisi), grafik));
        if (!ozelParcalar.empty()) {
            std::vector<QPointer<QWidget>> p(ozelParcalar.begin(), ozelParcalar.end());
            ozelWidgetlar.ata(std::move(p));
        }
    }
};
