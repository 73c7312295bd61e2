#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

class KullanimData;

// The six usage-guide steps of the application; each language class gives the video links.
class BaseKullanim {
public:
    virtual ~BaseKullanim() = default;

    // Steps 1 to 6 with their done states, read from the record counts of the student, exam,
    // answer-key and paper tables (in that order). A failing count fails the list.
    QCoro::Task<std::vector<std::shared_ptr<KullanimData>>> getListe() const;

    virtual QString urlFormuDisariAktar() const = 0;
    virtual QString urlSinavOlustur() const = 0;
    virtual QString urlCevapAnahtariGir() const = 0;
    virtual QString urlKagitlariOku() const = 0;
    virtual QString urlRaporlariGoruntule() const = 0;
    // Read only under Turkish; the other languages share one placeholder.
    virtual QString urlEokuldanOgrenciEkle() const = 0;
    virtual QString urlExceldenOgrenciEkle() const = 0;
    virtual QString urlGelismisFormIleOgrenciEkle() const = 0;
    virtual QString urlMenuelOgrenciEkle() const = 0;

protected:
    // A video of the public video site by its id.
    static QString video(const char* id) { return QStringLiteral("https://www.youtube.com/watch?v=") + QLatin1String(id); }
    static QString eokulYerTutucu() { return QStringLiteral("https://www.youtube.com/@morvena"); }
};
