/*
 * Declares the SQLite tables behind forms, fields and notices. The form table is the one with
 * hooks for related records: it takes the Veritabani besides the connection because those hooks
 * reach the other tables through it. The field and notice tables need just the connection and
 * offer the listing by form that the form's load and update hooks rely on.
 */
#pragma once

#include "morvenamodel/model/optik_form/optik_form_tablo.h"
#include "morvenamodel/tablo/sqlite_tablo_base.h"

class Veritabani;

// Table `h`. A form's fields and notices are written, updated and deleted with it in the same batch;
// its folder items go with its delete.
class OptikFormDbTablo : public SqliteTabloBase<OptikFormEntity>, public virtual OptikFormTablo {
public:
    OptikFormDbTablo(SqliteBaglanti& baglanti, Veritabani& veritabani)
        : SqliteTabloBase(baglanti, "h"), _veritabani(veritabani)
    {
    }
    static void onCreate(SqliteBaglanti& baglanti);
    SqlMap toMap(const OptikFormEntity& kayit) const override;
    OptikFormEntity getFromSqlMap(const SqlMap& satir) const override;

    // The form is not const because its id is written into its fields and notices on the way.
    bool ekleBaglantiliKayitlar(OptikFormEntity& kayit, SqliteBatch& batch) override;
    bool guncelleBaglantiliKayitlar(OptikFormEntity& kayit, SqliteBatch& batch) override;
    // Appends to both lists, so they should be empty on entry.
    void listeleBaglantiliKayitlar(OptikFormEntity& kayit) override;
    bool silBaglantiliKayitlar(const OptikFormEntity& kayit, SqliteBatch& batch) override;

private:
    // Held by reference and not owned, so it must outlive this table.
    Veritabani& _veritabani;
};

// Table `k`.
class OptikFormAlanDbTablo : public SqliteTabloBase<OptikFormAlanEntity>, public virtual OptikFormAlanTablo {
public:
    explicit OptikFormAlanDbTablo(SqliteBaglanti& baglanti) : SqliteTabloBase(baglanti, "k") {}
    static void onCreate(SqliteBaglanti& baglanti);
    SqlMap toMap(const OptikFormAlanEntity& kayit) const override;
    OptikFormAlanEntity getFromSqlMap(const SqlMap& satir) const override;
    std::vector<OptikFormAlanEntity> listeleFromOptikForm(int64_t formUid) override;
    bool dersleIlgiliKayitlariGuncelle(int64_t eskiDersUid, int64_t yeniDersUid) override;
};

// Table `l`.
class OptikFormUyariDbTablo : public SqliteTabloBase<OptikFormUyariEntity>, public virtual OptikFormUyariTablo {
public:
    explicit OptikFormUyariDbTablo(SqliteBaglanti& baglanti) : SqliteTabloBase(baglanti, "l") {}
    static void onCreate(SqliteBaglanti& baglanti);
    SqlMap toMap(const OptikFormUyariEntity& kayit) const override;
    OptikFormUyariEntity getFromSqlMap(const SqlMap& satir) const override;
    std::vector<OptikFormUyariEntity> listeleFromOptikForm(int64_t formUid) override;
};
