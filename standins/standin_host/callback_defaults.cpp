// The host's default callbacks of VESSEL2 to VESSEL4: each records that it ran, and does nothing
// else.
#include "host/vessel_api.h"
#include "standin_host/host.h"
#include "standin_host/note.h"

namespace {

// Each pointer argument passes through this helper: null shows as "null" and any other pointer as
// its address in hex, for example 0x1000.
std::string Text(const void* p) { return standin::FormatPointer(p); }

}  // namespace

// By the object rather than GetHandle, so that the journal shows only what the module called.
// The search for the object is skipped while the journal is off: a simulation of many vessels
// would pay for it in every callback.
#define NOTE(...)                                                \
  do {                                                           \
    if (standin::JournalEnabled()) {                             \
      standin::Note(standin::VesselOfObject(this), __VA_ARGS__); \
    }                                                            \
  } while (false)

// The constructors journal nothing themselves. The VESSEL base they reach records this object for
// its vessel and notes the "VESSEL" call, and only after that can NOTE in any callback find the
// vessel by this object.
VESSEL2::VESSEL2(OBJHANDLE vessel, int flightModel) : VESSEL(vessel, flightModel) {}
VESSEL3::VESSEL3(OBJHANDLE vessel, int flightModel) : VESSEL2(vessel, flightModel) {}
// Building a VESSEL4 passes the handle and flight model unchanged down through VESSEL3 and VESSEL2
// to VESSEL.
VESSEL4::VESSEL4(OBJHANDLE vessel, int flightModel) : VESSEL3(vessel, flightModel) {}

// While the journal is on, a callback on an object that no VESSEL constructor attached ends the
// process in VesselOfObject; with the journal off, nothing is checked.
void VESSEL2::clbkSetClassCaps(FILEHANDLE cfg) { NOTE("VESSEL2::clbkSetClassCaps", Text(cfg)); }
void VESSEL2::clbkSaveState(FILEHANDLE scn) { NOTE("VESSEL2::clbkSaveState", Text(scn)); }
void VESSEL2::clbkLoadStateEx(FILEHANDLE scn, void* status) {
  NOTE("VESSEL2::clbkLoadStateEx", Text(scn), Text(status));
}
void VESSEL2::clbkSetStateEx(const void* status) { NOTE("VESSEL2::clbkSetStateEx", Text(status)); }
void VESSEL2::clbkPostCreation() { NOTE("VESSEL2::clbkPostCreation"); }
void VESSEL2::clbkFocusChanged(bool getFocus, OBJHANDLE newVessel, OBJHANDLE oldVessel) {
  // getFocus shows as true or false, and the two handles show by address, with null as "null".
  NOTE("VESSEL2::clbkFocusChanged", getFocus, Text(newVessel), Text(oldVessel));
}
void VESSEL2::clbkPreStep(double simt, double simdt, double mjd) {
  NOTE("VESSEL2::clbkPreStep", simt, simdt, mjd);
}
void VESSEL2::clbkPostStep(double simt, double simdt, double mjd) {
  NOTE("VESSEL2::clbkPostStep", simt, simdt, mjd);
}
// What the host gets back when the module does not override a callback: false for the bool
// callbacks here and 0 for the key and generic ones.
bool VESSEL2::clbkPlaybackEvent(double simt, double eventT, HostText eventType, HostText event) {
  NOTE("VESSEL2::clbkPlaybackEvent", simt, eventT, eventType, event);
  return false;
}
void VESSEL2::clbkVisualCreated(void* vis, int refCount) {
  NOTE("VESSEL2::clbkVisualCreated", Text(vis), refCount);
}
void VESSEL2::clbkVisualDestroyed(void* vis, int refCount) {
  NOTE("VESSEL2::clbkVisualDestroyed", Text(vis), refCount);
}
void VESSEL2::clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, HDC__* hdc) {
  NOTE("VESSEL2::clbkDrawHUD", mode, Text(hps), Text(hdc));
}
void VESSEL2::clbkRCSMode(int mode) { NOTE("VESSEL2::clbkRCSMode", mode); }
// HostUnsigned32 goes through the integer Arg, which writes its decimal digits.
void VESSEL2::clbkADCtrlMode(HostUnsigned32 mode) { NOTE("VESSEL2::clbkADCtrlMode", mode); }
void VESSEL2::clbkHUDMode(int mode) { NOTE("VESSEL2::clbkHUDMode", mode); }
void VESSEL2::clbkMFDMode(int mfd, int mode) { NOTE("VESSEL2::clbkMFDMode", mfd, mode); }
void VESSEL2::clbkNavMode(int mode, bool active) { NOTE("VESSEL2::clbkNavMode", mode, active); }
void VESSEL2::clbkDockEvent(int dock, OBJHANDLE mate) {
  NOTE("VESSEL2::clbkDockEvent", dock, Text(mate));
}
void VESSEL2::clbkAnimate(double simt) { NOTE("VESSEL2::clbkAnimate", simt); }
int VESSEL2::clbkConsumeDirectKey(char* keystate) {
  NOTE("VESSEL2::clbkConsumeDirectKey", Text(keystate));
  return 0;
}
int VESSEL2::clbkConsumeBufferedKey(HostUnsigned32 key, bool down, char* keystate) {
  NOTE("VESSEL2::clbkConsumeBufferedKey", key, down, Text(keystate));
  return 0;
}
bool VESSEL2::clbkLoadGenericCockpit() {
  NOTE("VESSEL2::clbkLoadGenericCockpit");
  return false;
}
bool VESSEL2::clbkLoadPanel(int id) {
  NOTE("VESSEL2::clbkLoadPanel", id);
  return false;
}
bool VESSEL2::clbkPanelMouseEvent(int id, int event, int mx, int my) {
  NOTE("VESSEL2::clbkPanelMouseEvent", id, event, mx, my);
  return false;
}
bool VESSEL2::clbkPanelRedrawEvent(int id, int event, void* surf) {
  NOTE("VESSEL2::clbkPanelRedrawEvent", id, event, Text(surf));
  return false;
}
bool VESSEL2::clbkLoadVC(int id) {
  NOTE("VESSEL2::clbkLoadVC", id);
  return false;
}
bool VESSEL2::clbkVCMouseEvent(int id, int event, VECTOR3& p) {
  // p goes through the VECTOR3 format, each part written as a shortest round-trip double, for
  // example (1, 0.5, -2).
  NOTE("VESSEL2::clbkVCMouseEvent", id, event, p);
  return false;
}
bool VESSEL2::clbkVCRedrawEvent(int id, int event, void* surf) {
  NOTE("VESSEL2::clbkVCRedrawEvent", id, event, Text(surf));
  return false;
}

// These VESSEL3 overloads take a context pointer and are distinct functions from VESSEL2's, so
// each journals under its own class name.
bool VESSEL3::clbkPanelMouseEvent(int id, int event, int mx, int my, void* context) {
  NOTE("VESSEL3::clbkPanelMouseEvent", id, event, mx, my, Text(context));
  return false;
}
bool VESSEL3::clbkPanelRedrawEvent(int id, int event, void* surf, void* context) {
  NOTE("VESSEL3::clbkPanelRedrawEvent", id, event, Text(surf), Text(context));
  return false;
}
int VESSEL3::clbkGeneric(int msgid, int prm, void* context) {
  NOTE("VESSEL3::clbkGeneric", msgid, prm, Text(context));
  return 0;
}
bool VESSEL3::clbkLoadPanel2D(int id, void* panel, HostUnsigned32 viewW, HostUnsigned32 viewH) {
  NOTE("VESSEL3::clbkLoadPanel2D", id, Text(panel), viewW, viewH);
  return false;
}
bool VESSEL3::clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) {
  NOTE("VESSEL3::clbkDrawHUD", mode, Text(hps), Text(skp));
  return false;
}
void VESSEL3::clbkRenderHUD(int mode, const HUDPAINTSPEC* hps, void* texture) {
  NOTE("VESSEL3::clbkRenderHUD", mode, Text(hps), Text(texture));
}
// F and pos are left as they came: the journal shows the values the caller passed in, and the
// caller gets them back unchanged.
void VESSEL3::clbkGetRadiationForce(const VECTOR3& mflux, VECTOR3& F, VECTOR3& pos) {
  NOTE("VESSEL3::clbkGetRadiationForce", mflux, F, pos);
}

int VESSEL4::clbkNavProcess(int mode) {
  NOTE("VESSEL4::clbkNavProcess", mode);
  // Gives the mode back as it came, whereas the other defaults give false or 0.
  return mode;
}
