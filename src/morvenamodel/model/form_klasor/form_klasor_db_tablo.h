/*
 * Binds folders and their items to SQLite, each class naming its table and converting between
 * record and row. The folder class also holds the Veritabani, because its deletion hook has to
 * reach the item table.
 */
#pragma once

#include "morvenamodel/model/form_klasor/form_klasor_tablo.h"
#include "morvenamodel/tablo/sqlite_tablo_base.h"

// A forward declaration is enough, since only a reference is kept here.
class Veritabani;

// Table `x`. Deleting a folder deletes its items (never the forms) in the same batch.
class FormKlasorDbTablo : public SqliteTabloBase<FormKlasorEntity>, public virtual FormKlasorTablo {
public:
    FormKlasorDbTablo(SqliteBaglanti& baglanti, Veritabani& veritabani)
        : SqliteTabloBase(baglanti, "x"), _veritabani(veritabani)
    {
    }
    static void onCreate(SqliteBaglanti& baglanti);
    SqlMap toMap(const FormKlasorEntity& kayit) const override;
    FormKlasorEntity getFromSqlMap(const SqlMap& satir) const override;
    bool silBaglantiliKayitlar(const FormKlasorEntity& kayit, SqliteBatch& batch) override;
    std::optional<FormKlasorEntity> getirFromAd(const QString& ad) override;

private:
    // Held by reference, so the Veritabani must outlive this object.
    Veritabani& _veritabani;
};

// Table `w`.
class FormKlasorItemDbTablo : public SqliteTabloBase<FormKlasorItemEntity>, public virtual FormKlasorItemTablo {
public:
    // Needs no Veritabani: an item has no dependent records, and the class overrides no deletion
    // hook.
    explicit FormKlasorItemDbTablo(SqliteBaglanti& baglanti) : SqliteTabloBase(baglanti, "w") {}
    static void onCreate(SqliteBaglanti& baglanti);
    SqlMap toMap(const FormKlasorItemEntity& kayit) const override;
    FormKlasorItemEntity getFromSqlMap(const SqlMap& satir) const override;
    std::vector<FormKlasorItemEntity> listeleFromFormKlasor(int64_t klasorUid) override;
    std::vector<FormKlasorItemEntity> listeleFromOptikForm(int64_t formUid) override;
};
