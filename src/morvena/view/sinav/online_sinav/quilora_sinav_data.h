#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

// The payload of an online exam's join link: the teacher's user id and the exam's id.
struct QuiloraSinavData {
    int64_t a = 0;  // user
    int64_t b = 0;  // exam

    // Exactly these two keys, `a` first.
    nlohmann::ordered_json toJson() const
    {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["a"] = a;
        j["b"] = b;
        return j;
    }
};
