#pragma once

#include "arayuz/widget/rapor/tablo/hizalama_type.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

// One report table of display-ready texts. Row 0 of `satirlar` is the header row and column 0 of
// every row its title; body indices (highlights, the tap action) count from the row after the
// header and the column after the first. Copies share their lists until one side changes them
// (implicit sharing), so mirroring a copy never touches its source.
class TabloData {
public:
    // Title parts in insertion order: label -> value, where a value may be absent.
    using BaslikListe = QList<std::pair<QString, std::optional<QString>>>;
    using Satirlar = QList<QStringList>;
    using HucreTiklandi = std::function<QCoro::Task<void>(int sutun, int satir)>;

    bool isDileGoreDuzenle = true;
    HucreTiklandi onHucreTiklandi;
    BaslikListe basliklar;
    Satirlar satirlar;
    Satirlar ozetSatirlar;
    QMap<int, QList<int>> vurguIndisleri;
    QList<HizalamaType> hizalamalar;
    QList<HizalamaType> ozetHizalamalar;

    // Sets a title part, keeping the place of a label already present.
    void baslikEkle(const QString& etiket, std::optional<QString> deger);
    // The non-empty title values joined by single blanks.
    QString getBaslik() const;
    // A label the table lacks, or holds no value for, never excludes it.
    bool isTumuEslesiyor(const QMap<QString, QString>& secim) const;

    // New tables holding the same contents, without the tap action.
    static QList<TabloData> getKopya(const QList<TabloData>& tablolar);
    // Reverses every main and summary row and both alignment lists for a right-to-left document;
    // highlighted cells move with their columns.
    static void dileGoreDuzenle(bool isRtl, TabloData& tablo);
};
