#pragma once

// Stops an export's worker however the run ends (a return, an exception, a dropped coroutine).
template <class Isci>
class SinavRaporIsciDurdur {
public:
    explicit SinavRaporIsciDurdur(Isci& isci) : _isci(isci) {}
    ~SinavRaporIsciDurdur() { _isci.kill(); }
    SinavRaporIsciDurdur(const SinavRaporIsciDurdur&) = delete;
    SinavRaporIsciDurdur& operator=(const SinavRaporIsciDurdur&) = delete;

private:
    Isci& _isci;
};
