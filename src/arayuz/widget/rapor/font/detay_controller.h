#pragma once

#include "arayuz/ayar/font/fontlar.h"
#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"

#include <QByteArray>

#include <qcoro/qcorotask.h>

namespace rapor_font {

struct DetayControllerArguments {
    Fontlar::Grup grup;
};

// The families of one script group; a tapped family is downloaded, checked and stored as the
// report font. The screen closes with the family only when that succeeded.
class DetayController : public ControllerBase {
    Q_OBJECT
public:
    using ControllerBase::ControllerBase;

    // A downloaded file larger than this is refused before it is examined.
    static constexpr qsizetype enBuyukDosya = 40 * 1024 * 1024;

    Fontlar::Grup fontGrup;
    Gozlenebilir<bool> isBusy{false};
    GozlenebilirListe<Fontlar::Aile> liste;

    // The ready step: the group's families; without the argument the list stays empty.
    void yuklendi();
    // Downloads and chooses the family; closes the screen with it on success.
    QCoro::Task<void> fontSec(Fontlar::Aile aile);
    // The download and the storing of the report font; true when the font was stored.
    QCoro::Task<bool> _fontIndir(Fontlar::Aile aile);
    // The close button: leaves without a result.
    void kapat();

    // True for a TrueType or OpenType file (collections included) within the size limit that Qt
    // loads as a font with a family name.
    static bool isFontDosyasi(const QByteArray& bayt);
    // True when the font draws: every letter and digit of the sample that it maps has an outline,
    // and at least one does.
    static bool isCiziyor(const QByteArray& bayt, const QString& ornek);
    // What a group's font must draw: its sample sentence, the digits, the Turkish letters (every
    // report holds Turkish names) and every letter, in both cases, of the program's languages' own
    // names written in the group's scripts.
    static QString cizimOrnegi(const FontGrupData& grup);

protected:
    void onReady() override { yuklendi(); }

private:
    // Pops this controller's screen with the result, when it is still the top one.
    void ekraniKapat(std::any sonuc);
};

}
