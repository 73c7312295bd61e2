#pragma once

// One row per report setting over the generic rows: each shows the value its caller hands in
// and passes every change to the caller's handler, which stores it.

#include "arayuz/widget/ayar/ayar_widgetlari.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QLabel;

// The value kind of report cells: 0 count, 1 percent, 2 average.
namespace DataType {
// The label of a value; none for any other value.
std::optional<QString> getAd(int deger);
}

// The heading above a group of setting rows: an empty leading slot, so that the text lines up
// with the rows' titles, and the title in the small headline style and the secondary colour.
class BaslikWidget : public QWidget {
    Q_OBJECT
public:
    explicit BaslikWidget(const QString& baslik, QWidget* ebeveyn = nullptr);
    QString baslik() const;

private:
    QLabel* _baslik;
};

class DokumanYonTypeWidget : public RadioListAyarWidget {
public:
    DokumanYonTypeWidget(int deger, std::function<void(int)> onChanged);
};
class MarginTypeWidget : public RadioListAyarWidget {
public:
    MarginTypeWidget(int deger, std::function<void(int)> onChanged);
};
// The light option (1) is listed before the dark one (0).
class DokumanTemaTypeWidget : public RadioListAyarWidget {
public:
    DokumanTemaTypeWidget(int deger, std::function<void(int)> onChanged);
};
// Listed smallest to largest: values 3, 1, 0, 2, 4.
class DokumanFontSizeTypeWidget : public RadioListAyarWidget {
public:
    DokumanFontSizeTypeWidget(int deger, std::function<void(int)> onChanged);
};
class GrafikTypeWidget : public RadioListAyarWidget {
public:
    GrafikTypeWidget(int deger, std::function<void(int)> onChanged);
};

class GruplandirmaTypeWidget : public RadioListAyarWidget {
public:
    GruplandirmaTypeWidget(int deger, std::function<void(int)> onChanged);
};
class NegatifPuanWidget : public RadioListAyarWidget {
public:
    NegatifPuanWidget(int deger, std::function<void(int)> onChanged);
};
// Lists count, percent and average, each only when `secenekler` marks it as offered.
class DataTypeWidget : public RadioListAyarWidget {
public:
    DataTypeWidget(int deger, std::function<void(int)> onChanged, std::map<int, bool> secenekler);
};
class YuzdeGorunumTypeWidget : public RadioListAyarWidget {
public:
    YuzdeGorunumTypeWidget(int deger, std::function<void(int)> onChanged);
};
// 0 to 4 digits, each with a sample number.
class OndalikliSayiBasamakAdedWidget : public RadioListAyarWidget {
public:
    OndalikliSayiBasamakAdedWidget(int deger, std::function<void(int)> onChanged);
};
class RaporGorunumTypeWidget : public RadioListAyarWidget {
public:
    RaporGorunumTypeWidget(int deger, std::function<void(int)> onChanged);
};
// Levels 0 to 4 (leading characters of each word kept), then -1 for none; each with a sample.
class GizlemeTypeWidget : public RadioListAyarWidget {
public:
    GizlemeTypeWidget(int deger, std::function<void(int)> onChanged);
    // The sample of one level made from `metin`.
    static QString ornek(const QString& metin, int seviye);
};
class BasariliGorunumTypeWidget : public RadioListAyarWidget {
public:
    BasariliGorunumTypeWidget(int deger, std::function<void(int)> onChanged);
};

// The fields to mask: the value is the chosen options' values joined by ",".
class GizlenecekAlanlarWidget : public CheckboxListAyarWidget {
public:
    GizlenecekAlanlarWidget(QString deger, std::vector<AdDeger> secenekler, std::function<void(QString)> onChanged);
};

class PdfWidget : public SwitchAyarWidget {
public:
    PdfWidget(bool deger, std::function<void(bool)> onChanged);
};
class ExcelWidget : public SwitchAyarWidget {
public:
    ExcelWidget(bool deger, std::function<void(bool)> onChanged);
};
class TextWidget : public SwitchAyarWidget {
public:
    TextWidget(bool deger, std::function<void(bool)> onChanged);
};
class CsvWidget : public SwitchAyarWidget {
public:
    CsvWidget(bool deger, std::function<void(bool)> onChanged);
};
class GrafikWidget : public SwitchAyarWidget {
public:
    GrafikWidget(bool deger, std::function<void(bool)> onChanged);
};
class ZipWidget : public SwitchAyarWidget {
public:
    ZipWidget(bool deger, std::function<void(bool)> onChanged);
};
class ResimWidget : public SwitchAyarWidget {
public:
    ResimWidget(bool deger, std::function<void(bool)> onChanged);
};
class SutunlariTabloyaSigdirWidget : public SwitchAyarWidget {
public:
    SutunlariTabloyaSigdirWidget(bool deger, std::function<void(bool)> onChanged);
};
