// The first screen of a long list in the shared table: a list of 100,000 rows against one of
// 1,000, from nothing to the first painted screen (model, view, column measuring, one paint).
// Run offscreen: bench_datatable [repetitions]

#include "ui/datatable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Room {
    QString number, type, situate, facing, beds, rate;
};

// Values depend on the index alone, so repeated runs show the same rows: i = 13 gives number 113,
// Floor 1, 2 beds and rent 2513.
std::vector<Room> makeRooms(int count)
{
    std::vector<Room> rooms;
    rooms.reserve(count);
    for (int i = 0; i < count; ++i) {
        rooms.push_back({QString::number(100 + i), QStringLiteral("Deluxe"),
            QStringLiteral("Floor %1").arg(i % 12), QStringLiteral("Sea"),
            QString::number(1 + i % 3), QString::number(2500 + i % 700)});
    }
    return rooms;
}

// The order must match the cases in cell() and the row built for CopiedRows, or texts land under
// the wrong heading.
const QStringList headers {"Number", "Type", "Situate", "Facing", "Bed", "Rent"};

QString cell(const Room &room, int column)
{
    switch (column) {
    case 0:
        return room.number;
    case 1:
        return room.type;
    case 2:
        return room.situate;
    case 3:
        return room.facing;
    case 4:
        return room.beds;
    default:
        return room.rate;
    }
}

enum class Feed { RowSource, CopiedRows };

// Milliseconds from an empty page to the first painted screen.
double firstScreen(const std::vector<Room> &rooms, Feed feed)
{
    // Started before the table exists, so its construction counts; the rooms were made by the
    // caller and do not.
    QElapsedTimer timer;
    timer.start();
    DataTable table;
    table.setColumns(headers);
    table.setStriped(true);
    if (feed == Feed::RowSource) {
        // The lambda holds `rooms` by reference, so the vector must outlive the table, which ends
        // with this function.
        table.setRowSource(
            int(rooms.size()), [&rooms](int row, int column) { return cell(rooms[row], column); });
    } else {
        // Building the copy is part of the timed work, so this feed pays for each row before
        // anything is painted.
        QList<QStringList> rows;
        rows.reserve(qsizetype(rooms.size()));
        for (const Room &room : rooms)
            rows.append({room.number, room.type, room.situate, room.facing, room.beds, room.rate});
        table.setRows(rows);
    }
    table.resize(783, 560); // the work area of a 1083 x 600 window
    QImage screen(table.size(), QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::transparent);
    QPainter painter(&screen);
    table.render(&painter);
    // Painting ends before the clock is read; the table's destruction comes after the reading and
    // is not counted.
    painter.end();
    return timer.nsecsElapsed() / 1e6;
}

// Takes a copy, so sorting leaves the caller's order alone. Needs at least one value; an even
// count gives the upper middle one, index 2 of 4.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede QApplication, which picks its platform plugin when constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is not a number reads as 0 and is raised to 1, so median() and min_element always
    // have a value.
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 15;

    firstScreen(makeRooms(1000), Feed::RowSource); // warm-up: fonts, style, icon font

    std::printf("%-10s %-12s %12s %12s\n", "rows", "feed", "median ms", "min ms");
    for (const Feed feed : {Feed::RowSource, Feed::CopiedRows}) {
        for (const int count : {1000, 100000}) {
            const std::vector<Room> rooms = makeRooms(count);
            std::vector<double> times;
            for (int i = 0; i < repetitions; ++i)
                times.push_back(firstScreen(rooms, feed));
            std::printf("%-10d %-12s %12.2f %12.2f\n", count,
                feed == Feed::RowSource ? "row source" : "copied rows", median(times),
                *std::min_element(times.begin(), times.end()));
        }
    }
    return 0;
}
