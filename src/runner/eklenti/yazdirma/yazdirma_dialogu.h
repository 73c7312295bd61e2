#pragma once

#include "runner/eklenti/yazdirma/yazdirma_gondericisi.h"

class QPrinter;

#include <functional>
#include <optional>

// What the dialog is shown for.
struct YazdirmaIstegi {
    QString belgeAdi;
    int sayfaSayisi = 0;
    QString sigdirMetni;   // the label of the fit-to-page choice, in the user's language
};

// The print dialog only chooses: the printer or a file, copies, pages, sides, colour and fitting.
class YazdirmaDialogu {
public:
    virtual ~YazdirmaDialogu() = default;
    // Shows the dialog and returns at once; `secildi` is called once, with the choices or with
    // nothing when the user cancelled.
    virtual void ac(const YazdirmaIstegi& istek, std::function<void(std::optional<YazdirmaData>)> secildi) = 0;
};

// The system's print dialog (QPrintDialog), with a tab of its own for fit-to-page.
class SistemYazdirmaDialogu : public YazdirmaDialogu {
public:
    void ac(const YazdirmaIstegi& istek, std::function<void(std::optional<YazdirmaData>)> secildi) override;

    // The choices an accepted dialog left on its printer object.
    static YazdirmaData secimiOku(QPrinter& yazici, const YazdirmaIstegi& istek, bool sigdir);
};
