/*
 * Declares the screen on which one message template is edited, together with read-only accessors
 * to its controller and widgets. The constructor has to fill those pointers before an accessor is
 * of use, and eventFilter lets the screen see events of the objects it watches.
 */
#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_edit_controller.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The message template editor: the name, the placeholder button and the message field, whose
// placeholders show in blue.
class MesajSablonEditEkran : public EkranBase {
    Q_OBJECT
public:
    explicit MesajSablonEditEkran(QWidget* ebeveyn = nullptr);
    MesajSablonEditController* c() const { return _c; }
    QLineEdit* adAlani() const { return _ad; }
    QLabel* adMesaji() const { return _adMesaji; }
    QPlainTextEdit* mesajAlani() const { return _mesaj; }
    QPushButton* ozelAlanDugmesi() const { return _ozelAlan; }
    QPushButton* kaydetDugmesi() const { return _kaydet; }
    QToolButton* kapatDugmesi() const { return _kapat; }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void mesajiYaz();

    // Has no default value, unlike the widget pointers below, so the constructor must set it.
    MesajSablonEditController* _c;
    QLineEdit* _ad = nullptr;
    QLabel* _adMesaji = nullptr;
    QPlainTextEdit* _mesaj = nullptr;
    QPushButton* _ozelAlan = nullptr;
    QPushButton* _kaydet = nullptr;
    QToolButton* _kapat = nullptr;
    bool _adDokunuldu = false;
    bool _kodla = false;
};
