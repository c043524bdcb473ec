#pragma once

#include "core/record.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The address of the hotel's logo picture, as the service gives it (GET /api/hotel-logo).
struct Profilelogo {
    std::optional<QString> logo; // absent when the reply has none (missing or null)

    static constexpr auto fields()
    {
        return record::fields(record::field("logo", &Profilelogo::logo));
    }
    BRINMOOR_RECORD(Profilelogo)
};

// A JSON object text to a Profilelogo; no value when the text is not a JSON object or "logo" is
// not a text. `error` gets the reason for the debug console.
std::optional<Profilelogo> profilelogoFromJson(const QByteArray &text, QString *error = nullptr);
