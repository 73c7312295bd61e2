#include "morvenamodel/esitleme/hesap_kapisi.h"

namespace {

// Nobody signed in: the bookkeeping asks for nothing.
class BosHesapKapisi : public HesapKapisi {
public:
    QCoro::Task<bool> internetVar(bool) override { co_return true; }
    QCoro::Task<QString> oturumAnahtari() override { co_return QString(); }
    QCoro::Task<std::optional<int>> verileriSilTalebi(const QString&) override { co_return std::nullopt; }
    void webUzaktanCikis() override {}
    QCoro::Task<> cikisYap() override { co_return; }
};

std::unique_ptr<HesapKapisi>& kapiRef()
{
    static std::unique_ptr<HesapKapisi> kapi = std::make_unique<BosHesapKapisi>();
    return kapi;
}

}  // namespace

HesapKapisi& HesapKapisi::aktif() { return *kapiRef(); }

void HesapKapisi::setAktif(std::unique_ptr<HesapKapisi> kapi)
{
    if (kapi)
        kapiRef() = std::move(kapi);
}
