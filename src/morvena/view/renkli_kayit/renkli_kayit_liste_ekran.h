#pragma once

#include "arayuz/motor/ekran_base.h"

class AnimasyonluListe;
class QLabel;

// The list screen of name-and-colour records: search bar, coloured rows, the add button and the
// busy overlay. `C` is the record's list controller; the definitions are in
// renkli_kayit_liste_ekran_impl.h, included by the one source using them.
template <class C>
class RenkliKayitListeEkran : public EkranBase {
public:
    explicit RenkliKayitListeEkran(QWidget* ebeveyn = nullptr);
    C* c() const { return _c; }
    AnimasyonluListe* liste() const { return _liste; }
    QLabel* baslik() const { return _baslik; }

private:
    C* _c;
    AnimasyonluListe* _liste;
    QLabel* _baslik;
};
