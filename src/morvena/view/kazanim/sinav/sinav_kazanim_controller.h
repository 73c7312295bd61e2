#pragma once

#include "arayuz/widget/liste_controller_base.h"
#include "morvena/view/kazanim/sinav/kazanim_servis.h"
#include "morvenamodel/model/sinav/sinav_entity.h"

#include <QString>

#include <map>
#include <memory>
#include <utility>

// The argument of the assignment screen: the exam.
struct SinavKazanimControllerArgument {
    SinavPtr sinav;
};

// What a row's field shows: the outcome's text and where the cursor stands.
struct KazanimMetinAlani {
    QString metin;
    int imlec = 0;
};

// Assigning outcomes to an exam's questions, course by course, and exchanging the assignment with
// spreadsheets. The rows are the outcome data's rows of the shown course.
class SinavKazanimController : public ListeControllerBase<KazanimData> {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("SinavKazanimEkran");
    static constexpr const char* argumanHatasi = "SinavKazanimController sınav seçilmedi";

    SinavKazanimController();

    Gozlenebilir<QString> baslik;
    // One field per course and question, made on first use and kept for the screen's life.
    std::map<std::pair<int64_t, int64_t>, std::shared_ptr<KazanimMetinAlani>> metinAlanlari;
    bool degisti = false;
    std::shared_ptr<KazanimServis> kazanimServis = std::make_shared<KazanimServis>();
    // The shown course; 0 on a single-course exam form.
    Gozlenebilir<int64_t> gosterilenDersId{0};
    // Raised when the course choice is filled anew.
    Gozlenebilir<int> dersSurumu{0};

    QCoro::Task<void> yuklendi() override;
    QCoro::Task<void> listele(SinavPtr sinav);
    QCoro::Task<void> onDersDegisti(int64_t dersId);
    // The course choice: makes the entry the key cache's selected course and shows it.
    QCoro::Task<void> onDersSecildi(int indeks);
    std::shared_ptr<KazanimMetinAlani> getTextEditingController(const SinavKazanimEntity& sinavKazanim);
    QCoro::Task<void> onSec(KazanimDataPtr satir);
    QCoro::Task<void> onKaldir(KazanimDataPtr satir);
    QCoro::Task<void> hepsiniKaldir();
    QCoro::Task<void> exceleAktar();
    QCoro::Task<void> exceldenAl();

    // The course choice's entries (name, course id); empty on a single-course exam form.
    const std::vector<AdDeger>& dersListe() const { return kazanimServis->cevapServis->dersSecenekleri; }
    // The index of the selected course among them; -1 when none.
    int seciliDersIndeks() const;
    // The row's label: the question number in the user's digits, ". " and the question word.
    static QString soruEtiketi(int64_t soruNo);

protected:
    void onClose() override;

private:
    void alaniYaz(const KazanimData& satir);
    bool _kapandi = false;
};
