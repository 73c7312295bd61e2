/*
 * Ties four record types to their SQLite tables: each class passes its table name to
 * SqliteTabloBase and supplies the table's creation and the two conversions between record and
 * row. A row built by toMap is read back by getFromSqlMap, so a column added to one belongs in the
 * other as well. DersDbTablo alone needs the Veritabani, since merging courses reaches into
 * further tables.
 */
#pragma once

#include "morvenamodel/model/ders/ders_tablo.h"
#include "morvenamodel/tablo/sqlite_tablo_base.h"

// Table `b`.
class DersDbTablo : public DersTabloMixin<SqliteTabloBase<DersEntity>> {
public:
    // The mixin keeps veritabani for itself and forwards the remaining arguments to
    // SqliteTabloBase, hence their order.
    DersDbTablo(SqliteBaglanti& baglanti, Veritabani& veritabani) : DersTabloMixin(veritabani, baglanti, "b") {}
    // Static, so the table can be created before an object of this class exists.
    static void onCreate(SqliteBaglanti& baglanti);
    SqlMap toMap(const DersEntity& kayit) const override;
    DersEntity getFromSqlMap(const SqlMap& satir) const override;
};

// Table `c`.
class DesenDbTablo : public SqliteTabloBase<DesenEntity>, public virtual DesenTablo {
public:
    explicit DesenDbTablo(SqliteBaglanti& baglanti) : SqliteTabloBase(baglanti, "c") {}
    static void onCreate(SqliteBaglanti& baglanti);
    SqlMap toMap(const DesenEntity& kayit) const override;
    DesenEntity getFromSqlMap(const SqlMap& satir) const override;
};

// Table `e` (column d stands before c).
class KazanimDbTablo : public SqliteTabloBase<KazanimEntity>, public virtual KazanimTablo {
public:
    explicit KazanimDbTablo(SqliteBaglanti& baglanti) : SqliteTabloBase(baglanti, "e") {}
    static void onCreate(SqliteBaglanti& baglanti);
    SqlMap toMap(const KazanimEntity& kayit) const override;
    KazanimEntity getFromSqlMap(const SqlMap& satir) const override;
    std::optional<KazanimEntity> getirFromAd(const QString& metin) override;
};

// Table `y`.
class KazanimGrupDbTablo : public SqliteTabloBase<KazanimGrupEntity>, public virtual KazanimGrupTablo {
public:
    explicit KazanimGrupDbTablo(SqliteBaglanti& baglanti) : SqliteTabloBase(baglanti, "y") {}
    static void onCreate(SqliteBaglanti& baglanti);
    SqlMap toMap(const KazanimGrupEntity& kayit) const override;
    KazanimGrupEntity getFromSqlMap(const SqlMap& satir) const override;
    std::optional<KazanimGrupEntity> getirFromAd(const QString& ad) override;
};
