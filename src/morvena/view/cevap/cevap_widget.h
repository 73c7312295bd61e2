#pragma once

#include "morvena/view/cevap/cevap_anahtari_kume.h"
#include "morvenamodel/model/sonuc/sonuc_entity.h"

#include <QColor>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QHBoxLayout;
class QVBoxLayout;

// The taps of a question row other than on an option bubble, in the order the owner dispatches on.
enum class CevapTiklamaType { ozel, puan, eslesmeSec, eslesmeSil, veVeyaDegistir, aralikDegerDegistir };
// "CevapTiklamaType." followed by the value's name.
QString toString(CevapTiklamaType tur);

// What a key does to a row's answer: `sec` marks the option alone (a typed letter), `degistir`
// toggles the focused option but replaces the one mark of a single-answer question (Space),
// `ekle` toggles it whatever the question takes (Shift+Space), `temizle` clears the answer.
enum class CevapKlavyeIslem { sec, degistir, ekle, temizle };

// How a row is shown: on the answer-key screen (key entry) or in the paper editor.
struct CevapWidgetBayraklar {
    bool isAnahtarGoster = true;
    bool isCevapAnahtariGirisi = true;
    bool isPuanGoster = true;
    bool isEslesme = false;
    bool isSayisal = false;
};

// One part of a question row, as the row draws it.
struct CevapParca {
    enum class Tur { soruNo, secenek, sayisalAlan, ozelDurum, veVeya, puan, eslesme, eslesmeSil, anahtarMetni, aralik };
    Tur tur = Tur::soruNo;
    QString metin;
    QColor renk;                  // text colour
    bool altCizgili = false;
    std::optional<CevapTiklamaType> tiklama;
    // Option bubbles.
    int secenekIndis = -1;
    QColor dolgu;
    QColor halka;
    int halkaKalinlik = 1;
    // The matching control: its underlined text after the label, in its own colour.
    QString ekMetin;
    QColor ekRenk;
    // Pushed to the end of the row.
    bool sonaYasla = false;

    bool operator==(const CevapParca&) const = default;
};

struct CevapSatirGorunum {
    QColor satirRengi;
    std::vector<CevapParca> parcalar;
    // Eight or more option letters: a row 40 high that scrolls sideways.
    bool isKaydirmali = false;

    bool operator==(const CevapSatirGorunum&) const = default;
};

// The colours a row is drawn with.
struct CevapRenkleri {
    static QColor yesil();
    static QColor kirmizi();
    static QColor griMavi();
    static QColor gri();
};

class CevapWidget;

// The numeric answer field of a row; its text is set once, later redraws keep what was typed.
class SayisalCevapWidget : public QLineEdit {
    Q_OBJECT
public:
    SayisalCevapWidget(const CevapWidget& satir, std::function<void(const QString&)> degisti,
                       QWidget* ebeveyn = nullptr);
    // The text shown first: the key's text while key entry, else the paper's typed answer.
    static QString cevap(const CevapAnahtariKume& kume, bool isCevapAnahtariGirisi, const YanitData* yanit);
    // Whether this field belongs to the row's entry (identity, course, booklet and question).
    bool isAyniAnahtar(const CevapAnahtariEntity* anahtar) const;

private:
    const CevapAnahtariEntity* _anahtar;
    int64_t _d, _e, _f;
};

// The symbol bar of a focused numeric field: "-", ",", "/", "(", ")", "[", "]", "∞". Shown
// right under the field while the field (or the bar itself) has the focus.
class MatematikSembolBarWidget : public QWidget {
    Q_OBJECT
public:
    static const QStringList& semboller();
    // The field's text with the symbol put in at the start of the selection (nothing replaced),
    // or at the end when the field had no cursor; the cursor stands after the symbol.
    struct Sonuc {
        QString metin;
        int imlec = 0;
    };
    static Sonuc ekle(const QString& metin, std::optional<int> imlec, const QString& sembol);

    // `degisti` gets the new text after each symbol.
    MatematikSembolBarWidget(QLineEdit* alan, std::function<void(const QString&)> degisti, QWidget* ebeveyn = nullptr);
    ~MatematikSembolBarWidget() override;
    void setKarakter(const QString& sembol);

private:
    void odakDegisti(QWidget* yeni);
    QPointer<QLineEdit> _alan;
    std::function<void(const QString&)> _degisti;
    bool _imlecVar = false;
    QMetaObject::Connection _odakIzleme;
};

// The row of one question against the answer key; every tap goes to a callback of its owner.
class CevapWidget : public QWidget {
    Q_OBJECT
public:
    using SecenekTiklandi = std::function<void(const CevapAnahtariKume&, int)>;
    using OzelTiklandi = std::function<void(const CevapAnahtariKume&, CevapTiklamaType)>;
    using SayisalDegisti = std::function<void(const CevapAnahtariKume&, const QString&)>;
    using KlavyeIslendi = std::function<void(const CevapAnahtariKume&, CevapKlavyeIslem, int)>;

    CevapWidget(CevapAnahtariKume kume, QStringList secenekler, CevapWidgetBayraklar bayraklar,
                SecenekTiklandi onCevapTiklandi, OzelTiklandi onOzelTiklandi, SayisalDegisti onSayisalCevapDegisti,
                std::optional<YanitData> yanitData = std::nullopt, QWidget* ebeveyn = nullptr);

    // What the row shows: one pure function of the row, its flags and the paper's answer.
    static CevapSatirGorunum gorunum(const CevapAnahtariKume& kume, const QStringList& secenekler,
                                     const CevapWidgetBayraklar& bayraklar, const YanitData* yanit, bool isKoyu,
                                     const QColor& dolgu, const QColor& normal);
    // The paper's answer judged against the row's entries.
    DegerlendirmeSonucData degerlendir() const;

    // Redraws from the row (a new group of the same question keeps the typed text).
    void yenile(CevapAnahtariKume kume, QStringList secenekler, CevapWidgetBayraklar bayraklar);

    const CevapAnahtariKume& kume() const { return _kume; }
    const CevapWidgetBayraklar& bayraklar() const { return _bayraklar; }
    const YanitData* yanit() const { return _yanit ? &*_yanit : nullptr; }
    QColor satirRengi() const { return _gorunum.satirRengi; }
    SayisalCevapWidget* sayisalAlan() const { return _sayisal; }
    MatematikSembolBarWidget* sembolBar() const { return _bar; }

    // From now on the row is typed into: option letters, Space, Delete and Backspace go to
    // `islendi`; Up, Down and Tab move between the rows of the row's parent, Left and Right
    // between the row's controls in the reading direction.
    void setKlavye(KlavyeIslendi islendi);
    // The row's controls that take the focus, in reading order (hidden ones too: a row just
    // built is shown later in the loop).
    std::vector<QWidget*> odakParcalari() const;
    // The index of the focused control among them, -1 when the focus is elsewhere.
    int odakParca() const;
    // Focuses the control at `parca` (clamped), scrolled into view.
    void odakla(int parca);

    // The rows laid out in `kutu`, in order.
    static std::vector<CevapWidget*> satirlar(const QWidget* kutu);
    // Where the focus is among the rows of `kutu`, to be put back after they are built again.
    struct Odak {
        int64_t soruNo = -1;
        int parca = -1;
    };
    static Odak odak(const QWidget* kutu);
    // Focuses control `parca` of the row of question `soruNo` in `kutu`, now and, for rows built
    // later in this turn of the loop, once more after it.
    static void odakYukle(QWidget* kutu, Odak o);

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    bool tusIsle(QWidget* parca, QKeyEvent* olay);
    void satiraGec(int fark, int parca);
    void ciz();
    QWidget* parcaOlustur(const CevapParca& p, QWidget* ebeveyn);

    CevapAnahtariKume _kume;
    QStringList _secenekler;
    CevapWidgetBayraklar _bayraklar;
    SecenekTiklandi _onCevapTiklandi;
    OzelTiklandi _onOzelTiklandi;
    SayisalDegisti _onSayisalCevapDegisti;
    KlavyeIslendi _klavye;
    std::optional<YanitData> _yanit;
    CevapSatirGorunum _gorunum;
    QVBoxLayout* _sutun;
    QWidget* _parcalar = nullptr;
    QPointer<SayisalCevapWidget> _sayisal;
    QPointer<MatematikSembolBarWidget> _bar;
};
