#pragma once

#include "arayuz/io/kutu/kutu_deger.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

struct sqlite3;

// The record store: one SQLite file, one table per box, each row a key and the record's bytes.
// Writes go straight to the file (WAL, full sync), so a write is durable when the call returns.
// Every failure throws KutuHatasi and leaves the file as it was.
class KutuDeposu {
public:
    static constexpr const char* dosyaAdi = "kutular.db";

    // Opens (creating when needed) the store file in the folder.
    explicit KutuDeposu(const QString& klasor);
    ~KutuDeposu();
    KutuDeposu(const KutuDeposu&) = delete;
    KutuDeposu& operator=(const KutuDeposu&) = delete;

    const QString& dosyaYolu() const { return _yol; }

    // Creates the box's table when it is missing. Box names are short lower-case words.
    void kutuAc(const QString& ad);
    // Names of the boxes opened through this object, in the order they were opened.
    const QStringList& acilanKutular() const { return _acilan; }

    // Every row of the box in ascending key order: integer keys first, then text keys.
    std::vector<std::pair<KutuAnahtar, QByteArray>> satirlar(const QString& ad) const;
    std::vector<KutuAnahtar> anahtarlar(const QString& ad) const;
    std::optional<QByteArray> oku(const QString& ad, const KutuAnahtar& anahtar) const;
    int64_t sayi(const QString& ad) const;
    // The largest integer key of the box, or -1 when it has none.
    int64_t enBuyukTamsayiAnahtar(const QString& ad) const;

    // Writes the rows in one transaction: all of them or none.
    void yaz(const QString& ad, const std::vector<std::pair<KutuAnahtar, QByteArray>>& satirlar);
    void yaz(const QString& ad, const KutuAnahtar& anahtar, const QByteArray& veri);
    void sil(const QString& ad, const std::vector<KutuAnahtar>& anahtarlar);
    void temizle(const QString& ad);

private:
    void calistir(const char* sql) const;
    [[noreturn]] void hata(const QString& yer) const;

    QString _yol;
    sqlite3* _db = nullptr;
    QStringList _acilan;
};
