#pragma once

#include "ui/pagetable.h"

class QWidget;

// Registers the room catalogue's pages in the table of pages: "ALlroomtypepage",
// "NewRoomTypePage", "UpdateroomTypePage" (argument: the Allroomtype record it edits),
// "AllroomPage", "NewRoomPage" and "UpdateroomPage" (argument: the room's id). Its state holders
// (HoteltypeProvider, Allrommsprovider, NewRoomProvider) are created by the registry on first use.
void initRooms();
