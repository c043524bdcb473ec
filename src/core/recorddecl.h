#pragma once

// BRINMOOR_RECORD without the rest of core/record.h, for a record header whose table stays in its
// .cpp (see core/record.h). It names nothing but the record's own members.

// Inside a record's struct, after its fields(): fromJson, toJson and ==.
#define BRINMOOR_RECORD(T)                                                                         \
    static T fromJson(const Json &json);                                                           \
    Json toJson() const;                                                                           \
    bool operator==(const T &other) const = default;
