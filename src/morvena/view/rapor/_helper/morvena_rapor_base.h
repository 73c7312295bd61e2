#pragma once

#include "arayuz/widget/rapor/base/rapor_base.h"
#include "morvena/view/rapor/_helper/gizlenecek_alanlar_type.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

// The application's base of every report.
class MorvenaRaporBase : public RaporBase {
public:
    int secilenDosyaTuruSayisi() const override { return getStandartDosyaTuruSecilenAded(); }
    // Name and surname, student number.
    QString gizlencekListeVarsayilan() const override { return GizlenecekAlanlarType::varsayilan; }

protected:
    // Runs one content build at a time: a call made while a build runs waits for it; of the calls
    // waiting meanwhile only one build runs, after the running one, and serves them all, so the
    // lists end as the latest settings make them.
    QCoro::Task<void> _siraylaOlustur(std::function<QCoro::Task<void>()> olustur)
    {
        const uint64_t istek = ++_istenenCalisma;
        while (_calisiyor) {
            co_await Bekleme{this};
            if (_bitenCalisma >= istek)
                co_return;
        }
        if (_bitenCalisma >= istek)
            co_return;
        _calisiyor = true;
        const uint64_t kapsanan = _istenenCalisma;
        try {
            auto g = olustur();
            co_await g;
        } catch (...) {
            _bitir(kapsanan);
            throw;
        }
        _bitir(kapsanan);
    }

private:
    struct Bekleme {
        MorvenaRaporBase* rapor;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) { rapor->_bekleyenler.push_back(h); }
        void await_resume() const noexcept {}
    };
    void _bitir(uint64_t kapsanan)
    {
        _bitenCalisma = kapsanan;
        _calisiyor = false;
        std::vector<std::coroutine_handle<>> uyan;
        uyan.swap(_bekleyenler);
        for (auto h : uyan)
            h.resume();
    }

    bool _calisiyor = false;
    uint64_t _istenenCalisma = 0;
    uint64_t _bitenCalisma = 0;
    std::vector<std::coroutine_handle<>> _bekleyenler;
};
