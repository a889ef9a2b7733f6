// A vessel module that writes to the host log as the host creates, sets up and deletes each of its
// vessels and as it unloads the module, so that a test can read the order of the host's calls.
// Built with THROW_IN_SET_CLASS_CAPS, its set-up throws instead.
#include <stdexcept>
#include <string>

#include "host/host_api.h"
#include "host/oapi.h"
#include "host/vessel_api.h"

namespace {

void Log(const std::string& line) { oapiWriteLog(line.c_str()); }

class LoggedVessel final : public VESSEL4 {
 public:
  LoggedVessel(OBJHANDLE handle, int flightModel, int vesselNumber)
      : VESSEL4(handle, flightModel), number(vesselNumber) {}
  ~LoggedVessel() = default;

  void clbkSetClassCaps(FILEHANDLE) override {
#ifdef THROW_IN_SET_CLASS_CAPS
    throw std::runtime_error("the fixture's set-up gave up");
#else
    Log("clbkSetClassCaps " + std::to_string(number));
#endif
  }

  const int number;
};

int created = 0;

// Its destructor runs as the module is unloaded.
struct Unloading {
  Unloading() = default;
  Unloading(const Unloading&) = delete;
  Unloading& operator=(const Unloading&) = delete;
  ~Unloading() { Log("unloaded"); }
} unloading;

}  // namespace

// The vessels bear the default names, Tarrock1 onward, in the order of creation.
DLLCLBK VESSEL* ovcInit(OBJHANDLE handle, int flightModel) {
  ++created;
  const std::string name = "Tarrock" + std::to_string(created);
  const bool known = oapiGetVesselByName(name.c_str()) == handle;
  Log("ovcInit " + std::to_string(created) + (known ? " known as " : " not known as ") + name);
  return new LoggedVessel(handle, flightModel, created);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
  auto* logged = static_cast<LoggedVessel*>(vessel);
  Log("ovcExit " + std::to_string(logged->number));
  delete logged;
}
