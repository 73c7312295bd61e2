#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

// Envelopes of the maker's service. JSON texts are UTF-8 std::string throughout the service layer.

// Request {"s": page, "i": operation, "d": data as a JSON *text* or null, "o": sign-in token or null}.
// All four keys are always written, in this order.
struct Talep {
    int s = 0;
    int i = 0;
    std::optional<std::string> d;
    std::optional<std::string> o;

    std::string getJson() const;
    // Reads an envelope (the stand-in uses this); nullopt when it is not one.
    static std::optional<Talep> fromJson(const std::string& metin);
};

// Reply {"m": result code, "d": data text or message}. An absent "m" reads 0.
// A reply body that is not JSON at all; the readers' other failures are of the reply's shape.
struct JsonDegilHatasi : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Cevap {
    int64_t m = 0;
    std::optional<std::string> d;

    // Throws std::runtime_error when the text is not a JSON object, "m" is not an integer or
    // "d" is neither a text nor null.
    static Cevap getFromJson(const std::string& metin);
    std::string getJson() const;
};

// Envelope of the synchronisation call: {"o": token, "d": the request object itself}.
struct TalepGenel {
    std::optional<std::string> o;
    std::string dJson = "null";   // the request object as JSON text, embedded as a value

    std::string getJson() const;
};

// Its reply: "m" required integer, "d" any JSON value (kept as its JSON text).
struct CevapGenel {
    int64_t m = 0;
    std::string dJson = "null";
    // Not on the wire: the service's clock less this computer's, in milliseconds, by the reply's
    // Date header as it arrived; nothing when the reply had none.
    std::optional<int64_t> saatFarkiMs;

    // Throws std::runtime_error when the text is not an object or "m" is not an integer.
    static CevapGenel fromJson(const std::string& metin);
    std::string toJson() const;
};
