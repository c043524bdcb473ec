#pragma once

// Registers the pages of the room facilities: "AllroomFacilityPage", "NewRoomFacilityPage",
// "UpdateroomfacilityPage".
void initRoomFacilities();
