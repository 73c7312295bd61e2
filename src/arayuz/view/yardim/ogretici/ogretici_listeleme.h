#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "morvenamodel/model/ogretici/ogretici_entity.h"

#include <QString>

#include <memory>
#include <vector>

using OgreticiPtr = std::shared_ptr<OgreticiEntity>;

// What one listing shows: the matching groups, the popular tutorials and all matching ones.
struct OgreticiListesi {
    std::vector<OgreticiGrupEntity> gruplar;
    std::vector<OgreticiPtr> populer;
    std::vector<OgreticiPtr> tum;
};

// The one listing rule of the tutorial list, the group screen and the assistant.
class OgreticiListeleme {
public:
    enum class GrupSirasi { siraNo, ad };

    // Whether the text holds an ASCII digit; a version text without one is no version.
    static bool isSurumVar(const QString& surum);
    // True when the tutorial's version is newer than the application's, both being versions.
    // Compared place by place, so 6.10.0 and 6.2 are newer than 6.1.8.
    static bool isUygulamadanYeni(const QString& uygulamaSurum, const QString& ogreticiSurum);
    // The group's name upper-cased contains the text upper-cased (no locale rules); an empty text
    // matches every group.
    static bool isGrupEslesiyor(const OgreticiGrupEntity& grup, const QString& arama);

    // Sorts by title in UTF-16 code units, drops tutorials of newer versions and those the search
    // text misses; popular are kinds 3 and 4, then kind 1, each in title order. Groups are kept
    // when their name matches, in the given order.
    static OgreticiListesi listele(std::vector<OgreticiEntity> ogreticiler, std::vector<OgreticiGrupEntity> gruplar,
                                   const QString& arama, const QString& uygulamaSurum, GrupSirasi sira);
};

// The state shared by the three search screens: the search text, the lists of the last listing
// and the guard that lets one listing run at a time. A change of the text while a listing runs
// is listed once that listing is over.
class OgreticiListeControllerBase : public ControllerBase {
    Q_OBJECT
public:
    using ControllerBase::ControllerBase;

    Gozlenebilir<QString> arama;
    std::vector<OgreticiGrupEntity> gruplar;
    std::vector<OgreticiPtr> populer;
    std::vector<OgreticiPtr> tum;
    // How many listings have finished.
    int listelemeSayisi() const { return _listelemeSayisi; }
    bool isListeleniyor() const { return _listeleniyor; }

    // Lists for the current search text, again while the text differs from the one just listed.
    // A failing read lists nothing and is logged; the guard is released on every path.
    void listele();
    // From now on every change of the search text lists again.
    void aramayiDinle();

signals:
    // One push per finished listing; the view rebuilds its sections.
    void listelendi();

protected:
    // Reads the records and applies the listing rule for the text.
    virtual OgreticiListesi oku(const QString& arama) = 0;
    // "Class->method" of the log records.
    virtual QString logKonumu() const = 0;

private:
    bool _listeleniyor = false;
    bool _dinleniyor = false;
    int _listelemeSayisi = 0;
};

// The search text is offered to the usage analytics, which the desktop does not have: the text is
// not sent, and that is logged once per run.
void ogreticiAramasiniBildir(const QString& arama, const QString& konum);
