// The stand-in host's side for whoever drives it: its vessels, its journal of calls, its log.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_types.h"
#include "standin_host/host_vessel.h"

namespace standin {

// The log file oapiWriteLog appends to, in the working directory.
inline constexpr char HOST_LOG_FILE[] = "Host.log";

// Makes a vessel known by its name; its handle goes to the module's ovcInit.
OBJHANDLE CreateVessel(std::string name);
// Forgets a vessel, after ovcExit has returned for it.
void DeleteVessel(OBJHANDLE vessel);
HostVessel& VesselOf(OBJHANDLE vessel);
// Records the module's object for a vessel, as its VESSEL base is constructed.
void AttachObject(HostVessel& vessel, const VESSEL* object);
HostVessel& VesselOfObject(const VESSEL* object);
// Forgets every vessel, the journal, the name rule and the call observer.
void Reset();

// Names that oapiGetVesselByName reports as taken besides those of real vessels.
void SetNameTakenRule(std::function<bool(std::string_view)> taken);

// One call into the host, or an event of the stand-in cargo service: "Operation(arg, arg)".
struct Call {
  std::string vessel;  // empty for calls that name no vessel
  std::string text;
  bool operator==(const Call&) const = default;
};

const std::vector<Call>& Journal();
// The calls made on one vessel's behalf, in order.
std::vector<std::string> CallsOf(std::string_view vessel);
void ClearJournal();
// The simulation and the benchmarks switch it off; nothing is recorded then.
void SetJournalEnabled(bool enabled);
bool JournalEnabled();
void Record(std::string_view vessel, std::string text);
// Runs after each call is journalled, inside the host operation that made it, so that a test can
// play a host that does something of its own during that call. Calls journalled while it runs do
// not reach it again. Reset removes it.
void SetCallObserver(std::function<void(const Call&)> observer);

// Argument formats of the journal: doubles round-trip exactly, handles by the host's label.
std::string Format(double value);
std::string Format(const VECTOR3& v);
std::string FormatPointer(const void* p);

}  // namespace standin
