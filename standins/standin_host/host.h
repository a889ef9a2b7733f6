// The stand-in host's side for whoever drives it: its vessels, its journal of calls, its log.
// Exported from the host library like the host's own functions.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_api.h"
#include "host/host_types.h"
#include "standin_host/host_vessel.h"

namespace standin {

// The log file oapiWriteLog appends to, in the working directory.
inline constexpr char HOST_LOG_FILE[] = "Host.log";

// Begins the log of a run that has started: the earlier file is removed, and the lines from now
// on make the new one. The lines are kept in memory too, whatever becomes of the file.
HOST_API void BeginHostLog();
// The lines written since the log was begun (or since the library was loaded).
HOST_API const std::vector<std::string>& HostLogLines();
// Why the file could not take a line, the first time it could not; empty while every line reached
// it.
HOST_API const std::string& HostLogFileProblem();

// Makes a vessel known by its name; its handle goes to the module's ovcInit.
HOST_API OBJHANDLE CreateVessel(std::string name);
// Forgets a vessel, after ovcExit has returned for it.
HOST_API void DeleteVessel(OBJHANDLE vessel);
HOST_API HostVessel& VesselOf(OBJHANDLE vessel);
// Records the module's object for a vessel, as its VESSEL base is constructed.
HOST_API void AttachObject(HostVessel& vessel, const VESSEL* object);
HOST_API HostVessel& VesselOfObject(const VESSEL* object);
// Forgets every vessel, the journal, the name rule and the call observer.
HOST_API void Reset();

// Names that oapiGetVesselByName reports as taken besides those of real vessels.
HOST_API void SetNameTakenRule(std::function<bool(std::string_view)> taken);

// One call into the host, or an event of the stand-in cargo service: "Operation(arg, arg)".
struct Call {
  std::string vessel;  // empty for calls that name no vessel
  std::string text;
  bool operator==(const Call&) const = default;
};

HOST_API const std::vector<Call>& Journal();
// The calls made on one vessel's behalf, in order.
HOST_API std::vector<std::string> CallsOf(std::string_view vessel);
HOST_API void ClearJournal();
// The simulation and the benchmarks switch it off; nothing is recorded then.
HOST_API void SetJournalEnabled(bool enabled);
HOST_API bool JournalEnabled();
HOST_API void Record(std::string_view vessel, std::string text);
// Runs after each call is journalled, inside the host operation that made it, so that a test can
// play a host that does something of its own during that call. Calls journalled while it runs do
// not reach it again. Reset removes it.
HOST_API void SetCallObserver(std::function<void(const Call&)> observer);

// Argument formats of the journal: doubles round-trip exactly, handles by the host's label.
HOST_API std::string Format(double value);
HOST_API std::string Format(const VECTOR3& v);
HOST_API std::string FormatPointer(const void* p);

}  // namespace standin
