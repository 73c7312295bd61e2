/*
 * Builds zip archives in memory, on disk and through a worker, then reads them back to compare
 * names and bytes. FileHelper does the work directly, while IsolateZip returns a task that the
 * test awaits. A failed build on disk or a stopped worker gives nullopt, whereas unpacking
 * something that is not an archive throws.
 */
#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/isolate/isolate_zip.h"
#include "arayuz/io/zip/zip_arsiv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {
// The map ignores entry order, and of two entries with the same name only the last survives, so a
// duplicate is not noticed here.
std::map<QString, QByteArray> girdiler(const QByteArray& arsiv)
{
    std::map<QString, QByteArray> m;
    for (const auto& g : ZipArsiv::oku(arsiv))
        m[g.ad] = g.bayt;
    return m;
}

DosyaData baytsiz(const QString& ad, const QString& uzanti)
{
    return DosyaData(ad, std::nullopt, uzanti);
}
}

TEST(FileHelperZip, BellekteArsivBaytsizKaydiAtlarVeAdlariGuvenliYapar)
{
    // The slash in "9/A Karne" is dropped and "../../kacak" shrinks to "kacak". The record without
    // bytes is skipped, but "liste" has bytes of length zero and stays as an empty entry.
    const QList<DosyaData> dosyalar = {
        DosyaData::fromByteArray("9/A Karne", "pdf içerik", "pdf"),
        baytsiz("bos", "txt"),
        DosyaData::fromByteArray("../../kacak", "x", "txt"),
        DosyaData::fromByteArray("liste", "", "csv"),
    };
    const auto arsiv = FileHelper::zipOlustur(dosyalar);
    ASSERT_TRUE(arsiv);
    const std::map<QString, QByteArray> beklenen = {
        {"9A Karne.pdf", "pdf içerik"}, {"kacak.txt", "x"}, {"liste.csv", ""}};
    EXPECT_EQ(girdiler(*arsiv), beklenen);

    const auto bos = FileHelper::zipOlustur({baytsiz("a", "txt"), baytsiz("b", "pdf")});
    ASSERT_TRUE(bos);
    EXPECT_TRUE(girdiler(*bos).empty());
}

TEST(FileHelperZip, DiskteArsivHatadaHicbirSeyVermezAcmaHatayiIletir)
{
    QTemporaryDir kok;
    const QString yol = kok.path() + "/a.zip";
    // The listed input does not exist. Besides returning nullopt, the call must leave no partial
    // archive at the path, which is used again below.
    EXPECT_EQ(FileHelper::zipOlusturIO(yol, {kok.path() + "/yok.txt"}, {}), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(yol));

    QFile f(kok.path() + "/veri.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("veri");
    // QFile buffers writes, so the text is sure to be in the file only after close.
    f.close();
    EXPECT_EQ(FileHelper::zipOlusturIO(yol, {f.fileName()}, {}), yol);
    EXPECT_TRUE(FileHelper::zipAcIO(kok.path() + "/acilan", yol));
    QFile acilan(kok.path() + "/acilan/veri.txt");
    ASSERT_TRUE(acilan.open(QIODevice::ReadOnly));
    EXPECT_EQ(acilan.readAll(), QByteArray("veri"));

    EXPECT_THROW(FileHelper::zipAcIO(kok.path() + "/acilan2", f.fileName()), DosyaHatasi);
    EXPECT_FALSE(QFileInfo::exists(kok.path() + "/acilan2/veri.txt"));
}

TEST(IsolateZip, BosListeBosArsivVerir)
{
    IsolateZip zip;
    auto t = zip.getFile({});
    const auto sonuc = QCoro::waitFor(t);
    ASSERT_TRUE(sonuc);
    EXPECT_EQ(*sonuc, ZipArsiv::bosArsiv());
    EXPECT_TRUE(zip.isCalisiyor());
}

TEST(IsolateZip, BekleyenIkiIstekKendiArsiviniAlir)
{
    IsolateZip zip;
    QList<DosyaData> buyuk;
    for (int i = 0; i < 20; ++i)
        buyuk.push_back(DosyaData::fromByteArray(QString("resim%1").arg(i), QByteArray(200000, char('a' + i)), "bmp"));
    auto birinci = zip.getFile(buyuk);
    auto ikinci = zip.getFile({DosyaData::fromByteArray("tek", "küçük", "txt"), baytsiz("yok", "pdf")});
    const auto b = QCoro::waitFor(ikinci);
    const auto a = QCoro::waitFor(birinci);
    ASSERT_TRUE(a && b);
    const auto ag = girdiler(*a);
    EXPECT_EQ(ag.size(), 20u);
    // Entry i is filled with 'a' + i, so entry 7 holds 'h' and bytes of a neighbour would not
    // match.
    EXPECT_EQ(ag.at("resim7.bmp"), QByteArray(200000, 'h'));
    const std::map<QString, QByteArray> bg = {{"tek.txt", "küçük"}};
    EXPECT_EQ(girdiler(*b), bg);
}

TEST(IsolateZip, DurdurulanNesneHicbirSeyVermez)
{
    IsolateZip zip;
    zip.start();
    zip.kill();
    zip.start();   // a stopped worker does not start again
    // Unlike Isolate, which starts a new thread for a request after kill, this object stays
    // stopped; its task still completes, with nullopt, instead of hanging.
    auto t = zip.getFile({DosyaData::fromByteArray("a", "a", "txt")});
    EXPECT_EQ(QCoro::waitFor(t), std::nullopt);
}

TEST(IsolateZip, TekArsivIsciyiDurdurur)
{
    auto t = IsolateZip::tekArsiv({DosyaData::fromByteArray("rapor", "içerik", "pdf")});
    const auto sonuc = QCoro::waitFor(t);
    ASSERT_TRUE(sonuc);
    const std::map<QString, QByteArray> beklenen = {{"rapor.pdf", "içerik"}};
    EXPECT_EQ(girdiler(*sonuc), beklenen);
}
