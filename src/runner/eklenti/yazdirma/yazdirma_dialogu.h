#pragma once

#include "runner/eklenti/yazdirma/yazdirma_gondericisi.h"

class QPrinter;

#include <functional>
#include <optional>

// What the dialog is shown for.
struct YazdirmaIstegi {
    QString belgeAdi{};
    int sayfaSayisi = 0;
    QString sigdirMetni{};   // the label of the fit-to-page choice, in the user's language
    QByteArray medya{};      // the document's paper (YazdirmaData::medya), which the job asks for
    // What the dialog says, in the user's language, of a page range it cannot print: one that
    // does not read as pages, and one past the document's last page (followed by "1-" and the
    // page count).
    QString aralikHatasi{};
    QString aralikDisi{};
};

// The print dialog only chooses: the printer or a file, copies, pages, sides, colour and fitting.
class YazdirmaDialogu {
public:
    virtual ~YazdirmaDialogu() = default;
    // Shows the dialog and returns at once; `secildi` is called once, with the choices or with
    // nothing when the user cancelled.
    virtual void ac(const YazdirmaIstegi& istek, std::function<void(std::optional<YazdirmaData>)> secildi) = 0;
};

// The system's print dialog (QPrintDialog), with a tab of its own for fit-to-page. The pages
// typed into its "Pages" field are read here ("3", "1,3", "2-5"), and a range that cannot be
// printed is told in the user's language while the dialog stays open.
class SistemYazdirmaDialogu : public YazdirmaDialogu {
public:
    void ac(const YazdirmaIstegi& istek, std::function<void(std::optional<YazdirmaData>)> secildi) override;

    // The choices an accepted dialog left on its printer object.
    static YazdirmaData secimiOku(QPrinter& yazici, const YazdirmaIstegi& istek, bool sigdir);

    // Pages as typed: numbers and ranges ("2-5") separated by commas, blanks anywhere. Nothing
    // when the text does not read so or a range runs backwards; the ranges as typed otherwise.
    static std::optional<QList<QPair<int, int>>> sayfalariOku(const QString& metin);
};
