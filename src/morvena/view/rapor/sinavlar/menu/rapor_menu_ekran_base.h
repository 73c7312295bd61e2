#pragma once

#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/gozlenebilir.h"

#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class KarsilastirmaRaporController;
class Loader;
class QPushButton;
struct KarsilastirmaRaporGiris;

// One row of a report menu: its number, its section title, its text and its icon.
struct RaporMenuSatir {
    int no = 0;
    QString cerceve;
    QString metin;
    QIcon ikon;
};

// How a report menu draws its rows.
struct RaporMenuStil {
    // Space under the last row of each section.
    int bolumAltBosluk = 0;
    // The icon size of a row; the button's own when none.
    std::optional<QSize> ikonBoyu;
    QString satirStili;
    bool satirlarEtkin = true;
};

// A report menu screen: an app bar with the back control and the title, a scroll of titled
// sections of report rows, and the busy overlay above them.
class RaporMenuEkranBase : public EkranBase {
    Q_OBJECT
public:
    Loader* loader() const { return _loader; }

protected:
    explicit RaporMenuEkranBase(QWidget* ebeveyn = nullptr) : EkranBase(ebeveyn) {}

    // Builds the page: the title follows `baslik`, `eylemler` stand at the bar's end, one
    // section per title in the order the rows first name it, and a pressed row runs `ac` with
    // its number. The overlay shows while `yukleniyor` is set; its cancel only clears the flag.
    // Returns the rows in their order.
    std::vector<QPushButton*> _menuKur(Gozlenebilir<QString>& baslik, Gozlenebilir<bool>& yukleniyor,
                                       QList<QWidget*> eylemler, const std::vector<RaporMenuSatir>& satirlar,
                                       const RaporMenuStil& stil, std::function<void(int)> ac);
    // The page of a comparison menu: rows with icons in the secondary colour, each opening its
    // entry once the comparison is loaded.
    // `girisler` lives as long as the screen.
    void _karsilastirmaMenuKur(KarsilastirmaRaporController* c, const std::vector<KarsilastirmaRaporGiris>& girisler);

    void resizeEvent(QResizeEvent*) override;

private:
    Loader* _loader = nullptr;
};
