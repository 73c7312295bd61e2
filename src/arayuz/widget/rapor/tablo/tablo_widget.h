#pragma once

#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/widget/rapor/tablo/tablo_data.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

class KaydirmaKontrol;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QVBoxLayout;
class RaporController;
class SabitBaslikliTablo;

// A report's tables, one at a time: a row of selectors built from the tables' title parts picks
// which, and the chosen table shows with its header row and first column fixed. The view follows
// the report's table list and reads the fit-columns setting through the report screen's controller.
class TabloWidget : public QWidget {
    Q_OBJECT
public:
    // Label -> selected value, in the order the labels first appear.
    using Secim = QList<std::pair<QString, std::optional<QString>>>;
    // Label -> its options in natural order.
    using Secenekler = QList<std::pair<QString, QStringList>>;

    TabloWidget(GozlenebilirListe<TabloData>& tablolar, RaporController& controller,
                KaydirmaKontrol* scrollController = nullptr, QWidget* ebeveyn = nullptr);

    // The selectors of a list of tables: every label with a value, options in natural text order.
    static Secenekler secenekler(const std::vector<TabloData>& tablolar);
    // Keeps a selected value that is still offered, else the first option.
    static Secim secimiDuzelt(const Secim& secim, const Secenekler& secenekler);
    // The first table matching the selection, else the first; -1 for no tables.
    static int secilenTablo(const std::vector<TabloData>& tablolar, const Secim& secim);

    const Secim& secim() const { return _secim; }
    void sec(const QString& etiket, const QString& deger);
    QList<QComboBox*> seciciler() const { return _seciciler; }
    SabitBaslikliTablo* tablo() const { return _tablo; }
    // Width handed to the table.
    double tabloGenisligi() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void ciz();

    GozlenebilirListe<TabloData>& _tablolar;
    RaporController& _controller;
    QPointer<KaydirmaKontrol> _dis;
    Secim _secim;
    QVBoxLayout* _duzen;
    QWidget* _seciciSatiri = nullptr;
    QFrame* _ayrac = nullptr;
    QList<QComboBox*> _seciciler;
    SabitBaslikliTablo* _tablo = nullptr;
};
