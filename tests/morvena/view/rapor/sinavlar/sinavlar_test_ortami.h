#pragma once

#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/_helper/karsilastirma_servis.h"

#include "destek/karsilastirma_fixture.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The comparison tests' base: the three scored exams in a fresh database and a comparison
// service loaded from them by the real paper and answer-key services.
class KarsilastirmaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testVeritabaniniAc(klasor.path());
        fixture = KarsilastirmaFixture::ucSinav();
        QCoro::waitFor(servis->init(fixture.sinavlar));
        ASSERT_EQ(servis->sinavBilgileri.size(), 3u);
    }
    void TearDown() override { Veritabani::inst().kapat(); }

    static KarsilastirmaServis::Kaynaklar gercekKaynaklar()
    {
        return {std::make_shared<KagitServis>(), [] { return std::make_unique<CevapServis>(); }, {}};
    }

    TestAyarOrtami ayarlar;
    QTemporaryDir klasor;
    KarsilastirmaFixture fixture;
    std::shared_ptr<KarsilastirmaServis> servis = std::make_shared<KarsilastirmaServis>(gercekKaynaklar());
};
