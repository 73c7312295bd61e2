#pragma once

// The application's own rows for report data settings. Like the framework's rows they only show
// the value handed in and pass a choice to the caller's handler, which stores it.

#include "arayuz/widget/ayar/ayar_widgetlari.h"

#include <QStringList>

#include <functional>
#include <map>

// Sort keys as texts: "1" name, "2" number, "3" score, "4" average, "5" date, "6" net.
namespace SiralamaTuru {
inline const QString ad = QStringLiteral("1");
inline const QString numara = QStringLiteral("2");
inline const QString puan = QStringLiteral("3");
inline const QString ortalama = QStringLiteral("4");
inline const QString tarih = QStringLiteral("5");
inline const QString net = QStringLiteral("6");
}

// The standard keys in the order name, number, score, net, average, date, each only when
// `sunulan` marks it; then every extra key, its own title and value.
class SiralamaWidget : public RadioStringListAyarWidget {
public:
    SiralamaWidget(QString deger, std::function<void(QString)> onChanged, std::map<QString, bool> sunulan,
                   QStringList ekstra = {});
};

// Grouping 0 none, 1 by class, 2 by student, each only when `sunulan` marks it.
class OzelGruplandirmaWidget : public RadioListAyarWidget {
public:
    OzelGruplandirmaWidget(int deger, std::function<void(int)> onChanged, std::map<int, bool> sunulan);
};

// -1 all booklets, then one option per letter of `harfler`, valued by its position from 0.
class KitapcikTuruWidget : public RadioListAyarWidget {
public:
    KitapcikTuruWidget(int deger, const QString& harfler, std::function<void(int)> onChanged);
};

// How many letters of a course name the column titles show: 1 to 6, then -1 for whole names.
class HarfSayisiWidget : public RadioListAyarWidget {
public:
    HarfSayisiWidget(int deger, const QString& etiket, std::function<void(int)> onChanged);
};

// Where the multi-exam tables name their exams: 0 nowhere, 1 end of each group, 2 end of the page.
class SinavAdiGorunumWidget : public RadioListAyarWidget {
public:
    SinavAdiGorunumWidget(int deger, std::function<void(int)> onChanged);
};
