// The module's two exports, through which the host creates and deletes Tarrock vessels.
#include <type_traits>

#include "host/host_api.h"
#include "host/module_entry_points.h"
#include "vessel/tarrock.h"

DLLCLBK VESSEL* ovcInit(OBJHANDLE vessel, int flightModel) {
  return new Tarrock(vessel, flightModel);
}

// VESSEL has no virtual destructor; the Tarrock pointer reaches the one the cargo base declares.
DLLCLBK void ovcExit(VESSEL* vessel) {
  if (vessel == nullptr) return;
  delete static_cast<Tarrock*>(vessel);
}

static_assert(std::is_same_v<decltype(&ovcInit), OvcInitFunction>);
static_assert(std::is_same_v<decltype(&ovcExit), OvcExitFunction>);
