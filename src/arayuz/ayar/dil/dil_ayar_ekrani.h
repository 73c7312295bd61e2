#pragma once

#include "arayuz/ayar/dil/dil_ayar_controller.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/widget/ayar/ayar_satiri.h"

class QLineEdit;
class QListWidget;
class QLabel;

// The language settings screen: the user's edited translations above the shipped languages.
class DilAyarEkrani : public EkranBase {
    Q_OBJECT
public:
    static constexpr const char* rota = "DilAyarEkrani";

    explicit DilAyarEkrani(QWidget* ebeveyn = nullptr);
    DilAyarController* kontrol() const { return _c; }
    QListWidget* standartListe() const { return _standart; }
    // The rows of the edited translations, one widget each.
    QWidget* duzenlenenListe() const { return _duzenlenen; }

private:
    void duzenlenenleriCiz();
    void standartlariCiz();

    DilAyarController* _c;
    QLineEdit* _arama;
    QWidget* _duzenlenen;
    QLabel* _bos;
    QListWidget* _standart;
};

// The settings row of the language in use; opens the language screen.
class DilAyarWidget : public AyarSatiri {
    Q_OBJECT
public:
    explicit DilAyarWidget(QWidget* ebeveyn = nullptr);
    // The row's subtitle: the display name of the language in use, else the general text "dil".
    static QString altBaslik();

protected:
    void satirTiklandi() override;
};

// Registers the language screens with the navigator: the settings screen, the picker and the editor.
void dilEkranlariniKaydet();
