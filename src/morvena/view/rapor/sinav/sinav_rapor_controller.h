#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/widget/rapor/base/rapor_base.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/sinav_rapor_controller_argument.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <vector>

// One entry of the menu: its number in the menu's order, its frame title, its text and the
// report it builds over the working set (none yet for the reports still to come).
struct SinavRaporGiris {
    int no = 0;
    std::function<QString()> cerceve;
    std::function<QString()> metin;
    std::function<std::shared_ptr<RaporBase>(std::shared_ptr<KagitServis>)> olustur;
};

// The per-exam report menu: loads the exam's working set once and opens every report on it.
class SinavRaporController : public ControllerBase {
    Q_OBJECT
public:
    // What the menu needs of the exam list; the application fills it.
    struct Baglantilar {
        // The exam picker; none when left without a choice.
        std::function<QCoro::Task<SinavPtr>()> sinavSec{};
        // Scores again the papers of online exams that hold unscored ones (by default the online
        // exams' own re-scoring).
        std::function<QCoro::Task<void>(std::vector<SinavPtr>)> sinavPuanlariniHesapla{};
    };
    static Baglantilar& baglantilar();
    // The 22 entries in menu order.
    static const std::vector<SinavRaporGiris>& girisler();
    static const SinavRaporGiris* giris(int no);
    // The answer-choice analysis entry, refused on forms with numeric answers.
    static constexpr int cevapAnalizNo = 9;

    SinavRaporController();

    Gozlenebilir<bool> yukleniyor{false};
    Gozlenebilir<QString> baslik;
    const std::shared_ptr<KagitServis> kagitServis = std::make_shared<KagitServis>();

    QCoro::Task<void> yuklendi();
    QCoro::Task<void> sinaviDegistir();
    // Builds the entry's report over the working set and pushes the report screen with it; while
    // the working set loads it shows the overlay again and waits for the load first.
    QCoro::Task<void> ac(int no);
    // True from the start of a load to its end, whatever the overlay shows.
    bool isYukleniyor() const { return _yukleme > 0; }

signals:
    void yuklemeBitti();

protected:
    void onReady() override;

private:
    QCoro::Task<SinavPtr> _sinavSec();
    // An online exam whose papers carry no counts is scored again before it is loaded.
    // Rescoring, the working set and the answer lists; false when the load failed, after which
    // the menu is closed.
    QCoro::Task<bool> _yukle(SinavPtr sinav, const char* konum);
    void _kapat();

    int _yukleme = 0;
};
