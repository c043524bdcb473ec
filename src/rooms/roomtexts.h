#pragma once

#include <QString>

// The texts of a room as the room forms save them and the create and update requests send them
// (each request in its own field order).
struct RoomTexts {
    QString number;
    QString type;
    QString situate;
    QString facing;
    QString beds;
    QString rate;
    QString area;
    QString bath;
    QString occupancy;
    QString description;

    bool operator==(const RoomTexts &other) const = default;
};
