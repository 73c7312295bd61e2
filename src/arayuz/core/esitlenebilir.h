#pragma once

// An item that a list screen can mark in its selection mode and that can tell whether
// another item stands for the same thing.
template <class T>
class Esitlenebilir {
public:
    virtual ~Esitlenebilir() = default;

    bool isSecildi = false;

    virtual bool isEsit(const T& other) const = 0;

protected:
    Esitlenebilir() = default;
    Esitlenebilir(const Esitlenebilir&) = default;
    Esitlenebilir& operator=(const Esitlenebilir&) = default;
};
