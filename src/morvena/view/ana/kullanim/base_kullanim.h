#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

class KullanimData;

// The six usage-guide steps of the application; each language class names the language whose
// video links the deployment gives (DagitimAyar, "kullanim.<language>.<step>"). A link the
// deployment does not give is empty.
class BaseKullanim {
public:
    virtual ~BaseKullanim() = default;

    // Steps 1 to 6 with their done states, read from the record counts of the student, exam,
    // answer-key and paper tables (in that order). A failing count fails the list.
    QCoro::Task<std::vector<std::shared_ptr<KullanimData>>> getListe() const;

    virtual QString dilKodu() const = 0;

    QString urlFormuDisariAktar() const { return video("formuDisariAktar"); }
    QString urlSinavOlustur() const { return video("sinavOlustur"); }
    QString urlCevapAnahtariGir() const { return video("cevapAnahtariGir"); }
    QString urlKagitlariOku() const { return video("kagitlariOku"); }
    QString urlRaporlariGoruntule() const { return video("raporlariGoruntule"); }
    // Read only under Turkish.
    QString urlEokuldanOgrenciEkle() const { return video("eokuldanOgrenciEkle"); }
    QString urlExceldenOgrenciEkle() const { return video("exceldenOgrenciEkle"); }
    QString urlGelismisFormIleOgrenciEkle() const { return video("gelismisFormIleOgrenciEkle"); }
    QString urlMenuelOgrenciEkle() const { return video("menuelOgrenciEkle"); }

private:
    QString video(const char* adim) const;
};
