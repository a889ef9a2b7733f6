// A vessel module that lacks one of its two entry points, or has both but creates no vessel, for
// simhost to refuse. The entry points have the module's own types, which a sanitizer checks.
#include "host/host_api.h"
#include "host/vessel_api.h"

#ifndef WITHOUT_OVC_INIT
DLLCLBK VESSEL* ovcInit(OBJHANDLE, int) { return nullptr; }
#endif

#ifndef WITHOUT_OVC_EXIT
DLLCLBK void ovcExit(VESSEL*) {}
#endif
