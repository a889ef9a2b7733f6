// The two functions every vessel module exports, as the host resolves them by name and calls them.
#pragma once

#include "host/host_types.h"

class VESSEL;

// Creates the module's object for a new vessel and hands the host its VESSEL view.
using OvcInitFunction = VESSEL* (*)(OBJHANDLE vessel, int flightModel);
// Deletes the object behind a VESSEL view that OvcInitFunction returned; null is ignored.
using OvcExitFunction = void (*)(VESSEL* vessel);

inline constexpr char OVC_INIT_NAME[] = "ovcInit";
inline constexpr char OVC_EXIT_NAME[] = "ovcExit";
