#pragma once

// Page numbers of the request envelope ("s"): which module of the service handles a request.
struct SayfaType {
    static constexpr int cihaz = 1;
    static constexpr int mesaj = 2;
    static constexpr int kullanici = 4;
    static constexpr int ogretici = 13;
    static constexpr int kullanim = 15;

    // The application's own page from its kind: 1 gives 50, 2 gives 51, anything else 0.
    static constexpr int uygulamaFromTur(int uygulamaTuru)
    {
        return uygulamaTuru == 1 ? 50 : uygulamaTuru == 2 ? 51 : 0;
    }
    static int uygulama();
};
