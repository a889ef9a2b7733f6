// Free functions of the host that the module calls.
#pragma once

#include "host/host_api.h"
#include "host/host_types.h"

// Writes one line to the host's log.
HOST_API void oapiWriteLog(HostText line);

// The vessel of that name, or null when no vessel bears it.
HOST_API OBJHANDLE oapiGetVesselByName(HostText name);
