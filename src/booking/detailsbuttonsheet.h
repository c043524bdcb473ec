#pragma once

#include "booking/allsingleroombooking.h"
#include "core/requesttickets.h"

#include <QWidget>

class LeftOutLine;
class LoadFailure;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class SingleroomBookProvider;

// A free room's details in a sheet along the bottom of the room board: the heading "Room
// Details", then three sections side by side, each a bold caption over a divider: "General Info"
// (number, type, rent, beds, where it lies and faces, from the board's record; "null" for what
// the service left out), "Facilities" (the room's facilities, numbered from 1, loaded when the
// sheet opens) and "Availablity" ("No data").
//
// The facilities shown are only ever this room's: empty until its reply arrives. When their load
// fails, "The facilities could not be loaded." and "Reload" stand in the section instead
// (LoadFailure), never an empty list. Facilities that load left out because they could not be
// read are told in one line over the list (LeftOutLine), counted in its completion. The sheet has
// no other button; the board replaces it or Escape closes it.
class Detailsbuttonsheet : public QWidget {
    Q_OBJECT
public:
    explicit Detailsbuttonsheet(
        const allsingleroombooking::Allsingleroombooking &room, QWidget *parent = nullptr);

    const allsingleroombooking::Allsingleroombooking &room() const { return room_; }
    // The lines of the sections, as shown.
    QStringList generalLines() const;
    QStringList facilityLines() const;
    // Whether the newest load of the facilities failed (the failure line then stands in the
    // section).
    bool facilitiesFailed() const { return failed_; }
    LoadFailure *facilitiesFailure() const { return failure_; }
    LeftOutLine *facilitiesLeftOut() const { return leftOut_; }

Q_SIGNALS:
    // Escape was pressed: the board closes the sheet.
    void dismissed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void loadFacilities();

    allsingleroombooking::Allsingleroombooking room_;
    SingleroomBookProvider *holder_;
    QList<QLabel *> general_;
    QVBoxLayout *facilities_;
    QStackedWidget *facilityStack_; // the list, or the failure line
    LeftOutLine *leftOut_; // over the list
    LoadFailure *failure_;
    bool failed_ = false;
    RequestTickets<> loads_; // the newest facility load alone tells what the sheet shows
    QList<QLabel *> facilityLabels_;
};
