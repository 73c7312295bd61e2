#pragma once

// One row per report setting over the generic rows: each shows the value its caller hands in
// and passes every change to the caller's handler, which stores it.

#include "arayuz/widget/ayar/ayar_widgetlari.h"

#include <functional>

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
class SutunlariTabloyaSigdirWidget : public SwitchAyarWidget {
public:
    SutunlariTabloyaSigdirWidget(bool deger, std::function<void(bool)> onChanged);
};
