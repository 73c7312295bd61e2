#pragma once

#include "arayuz/motor/ekran_base.h"

class QLabel;
class QLineEdit;
class QToolButton;

// The editor screen of a name-and-colour record: a close button, the title, a save button, the
// name field and the colour row. `C` is the record's editor controller; the definitions are in
// renkli_kayit_edit_ekran_impl.h, included by the one source using them.
template <class C>
class RenkliKayitEditEkran : public EkranBase {
public:
    explicit RenkliKayitEditEkran(QWidget* ebeveyn = nullptr);
    C* c() const { return _c; }
    QLineEdit* adAlani() const { return _ad; }
    QLabel* adMesaji() const { return _mesaj; }
    QToolButton* renkDugmesi() const { return _renk; }
    QToolButton* renkTemizleDugmesi() const { return _temizle; }

private:
    C* _c;
    QLineEdit* _ad;
    QLabel* _mesaj;
    QToolButton* _renk;
    QToolButton* _temizle;
    bool _dokunuldu = false;
};
