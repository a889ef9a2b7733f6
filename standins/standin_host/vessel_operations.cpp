// The stand-in host's VESSEL operations: each records its call, then acts on the HostVessel.
#include <cstring>
#include <iterator>
#include <string>

#include "host/vessel_api.h"
#include "standin_host/host.h"
#include "standin_host/note.h"

namespace standin {
namespace {

// Handles the host issued are shown by what they are, "thruster3"; anything else by address.
template <typename Record>
std::string LabelIn(const std::deque<Record>& records, const void* handle, const char* kind) {
  // Finds the handle by comparing it with each record's address, and the record's position becomes
  // the number in the label: the first thruster created is thruster0, the third is thruster2.
  for (auto it = records.begin(); it != records.end(); ++it) {
    if (&*it == handle) return kind + std::to_string(std::distance(records.begin(), it));
  }
  return {};
}

std::string Label(const HostVessel& vessel, const void* handle) {
  const VesselConfig& c = vessel.config;
  // All four searches run, and then the first non-empty label is taken; a handle from another
  // vessel, or null, falls through to its address.
  for (std::string label :
       {LabelIn(c.attachments, handle, "attachment"), LabelIn(c.tanks, handle, "tank"),
        LabelIn(c.thrusters, handle, "thruster"), LabelIn(c.groups, handle, "group")}) {
    if (!label.empty()) return label;
  }
  return FormatPointer(handle);
}

// Each point is written as its position, then stiffness, damping, mu and mu_lng, with points
// separated by "; ". For example, one point gives "[(0, 0, -1) 1000 100 0.5 0.5]".
std::string TouchdownRows(const TOUCHDOWNVTX* points, HostUnsigned32 count) {
  std::string rows = "[";
  for (HostUnsigned32 i = 0; i < count; ++i) {
    const TOUCHDOWNVTX& p = points[i];
    rows += (i ? "; " : "") + Format(p.pos) + " " + Format(p.stiffness) + " " + Format(p.damping) +
            " " + Format(p.mu) + " " + Format(p.mu_lng);
  }
  return rows + "]";
}

}  // namespace
}  // namespace standin

using standin::Note;
using standin::VesselOf;

VESSEL::VESSEL(OBJHANDLE vessel, int flightModel) : vessel_(vessel), flightModel_(flightModel) {
  // The object is attached before anything is journalled, so that callbacks later found through
  // VesselOfObject reach this vessel. The call shows as VESSEL(name, flightModel), with the name
  // unquoted because it is a std::string.
  standin::AttachObject(VesselOf(vessel), this);
  Note(VesselOf(vessel), "VESSEL", VesselOf(vessel).name, flightModel);
}

OBJHANDLE VESSEL::GetHandle() const {
  Note(VesselOf(vessel_), "GetHandle");
  return vessel_;
}

void VESSEL::SetSize(double size) const {
  Note(VesselOf(vessel_), "SetSize", size);
  VesselOf(vessel_).config.size = size;
}

void VESSEL::SetEmptyMass(double mass) const {
  Note(VesselOf(vessel_), "SetEmptyMass", mass);
  VesselOf(vessel_).config.emptyMass = mass;
}

void VESSEL::SetPMI(const VECTOR3& pmi) const {
  Note(VesselOf(vessel_), "SetPMI", pmi);
  VesselOf(vessel_).config.pmi = pmi;
}

void VESSEL::SetCrossSections(const VECTOR3& crossSections) const {
  Note(VesselOf(vessel_), "SetCrossSections", crossSections);
  VesselOf(vessel_).config.crossSections = crossSections;
}

void VESSEL::SetTouchdownPoints(const TOUCHDOWNVTX* points, HostUnsigned32 count) const {
  // The rows are formatted straight from the module's array, so count must be the number of points
  // it holds.
  Note(VesselOf(vessel_), "SetTouchdownPoints", standin::TouchdownRows(points, count), count);
  VesselOf(vessel_).config.touchdownPoints.assign(points, points + count);
  // Raised on every call, even when the points are the same, so anything worked out from an
  // earlier set is known to be stale.
  ++VesselOf(vessel_).config.touchdownRevision;
}

ATTACHMENTHANDLE VESSEL::CreateAttachment(bool toParent, const VECTOR3& pos, const VECTOR3& dir,
                                          const VECTOR3& rot, HostText id, bool loose) const {
  standin::HostVessel& v = VesselOf(vessel_);
  Note(v, "CreateAttachment", toParent, pos, dir, rot, id, loose);
  // The handle returned is the record's address, and deque's emplace_back keeps earlier addresses
  // valid. A null id is journalled as null and stored as an empty string.
  return &v.config.attachments.emplace_back(
      standin::Attachment{toParent, pos, dir, rot, id ? id : "", loose});
}

PROPELLANT_HANDLE VESSEL::CreatePropellantResource(double maxMass, double mass,
                                                   double efficiency) const {
  standin::HostVessel& v = VesselOf(vessel_);
  // For example, maxMass 1000 with mass -1 makes a tank holding 1000, while the journal still
  // shows -1.
  Note(v, "CreatePropellantResource", maxMass, mass, efficiency);
  // A negative initial mass fills the tank.
  return &v.config.tanks.emplace_back(
      standin::Tank{maxMass, mass < 0.0 ? maxMass : mass, efficiency});
}

THRUSTER_HANDLE VESSEL::CreateThruster(const VECTOR3& pos, const VECTOR3& dir, double maxThrust,
                                       PROPELLANT_HANDLE tank, double isp, double ispRef,
                                       double pRef) const {
  standin::HostVessel& v = VesselOf(vessel_);
  // The tank is journalled by label (tank0 for the first tank created), so expected journal text
  // does not depend on addresses.
  Note(v, "CreateThruster", pos, dir, maxThrust, standin::Label(v, tank), isp, ispRef, pRef);
  return &v.config.thrusters.emplace_back(
      standin::Thruster{pos, dir, maxThrust, tank, isp, ispRef, pRef});
}

THGROUP_HANDLE VESSEL::CreateThrusterGroup(THRUSTER_HANDLE* thrusters, int count,
                                           THGROUP_TYPE type) const {
  standin::HostVessel& v = VesselOf(vessel_);
  std::string members = "[";
  // Members are labelled thruster0, thruster1 and so on; a count of zero or less gives "[]" and an
  // empty group.
  for (int i = 0; i < count; ++i) members += (i ? ", " : "") + standin::Label(v, thrusters[i]);
  Note(v, "CreateThrusterGroup", members + "]", count, static_cast<int>(type));
  return &v.config.groups.emplace_back(standin::ThrusterGroup{
      std::vector<THRUSTER_HANDLE>(thrusters, thrusters + (count > 0 ? count : 0)), type});
}

HostUnsigned32 VESSEL::AddMesh(HostText meshName, const VECTOR3* offset) const {
  standin::HostVessel& v = VesselOf(vessel_);
  Note(v, "AddMesh", meshName, offset ? standin::Format(*offset) : std::string("null"));
  v.config.meshes.emplace_back(meshName ? meshName : "");
  // The mesh's index in creation order: the first mesh is 0 and the second is 1.
  return static_cast<HostUnsigned32>(v.config.meshes.size() - 1);
}

bool VESSEL::GroundContact() const {
  Note(VesselOf(vessel_), "GroundContact");
  return VesselOf(vessel_).answers.groundContact;
}

HostUnsigned32 VESSEL::GetFlightStatus() const {
  Note(VesselOf(vessel_), "GetFlightStatus");
  return VesselOf(vessel_).answers.flightStatus;
}

double VESSEL::GetGroundspeed() const {
  Note(VesselOf(vessel_), "GetGroundspeed");
  return VesselOf(vessel_).answers.groundspeed;
}

bool VESSEL::GetThrustVector(VECTOR3& thrust) const {
  Note(VesselOf(vessel_), "GetThrustVector");
  // The vector is written whether or not the vessel is thrusting.
  thrust = VesselOf(vessel_).answers.thrustVector;
  return VesselOf(vessel_).answers.thrusting;
}

// Only the version-2 layout is known here; a record of another version is left alone.
void VESSEL::GetStatusEx(void* status) const {
  standin::HostVessel& v = VesselOf(vessel_);
  std::uint32_t version;
  // Only the leading version word is read at first, so nothing past it is read from a record of
  // another version.
  std::memcpy(&version, status, sizeof version);
  Note(v, "GetStatusEx", version);
  if (version != VESSELSTATUS2_VERSION) return;
  if (!v.fillsWholeStatus) {
    auto& record = *static_cast<VESSELSTATUS2*>(status);
    record.status = v.status.status;
    record.vrot = v.status.vrot;
    record.arot = v.status.arot;
    record.surf_lng = v.status.surf_lng;
    record.surf_lat = v.status.surf_lat;
    record.surf_hdg = v.status.surf_hdg;
    return;
  }
  // The whole stored record is copied, then the caller's version is written back over it, so the
  // record keeps the version it came in with, whatever the stored one holds.
  std::memcpy(status, &v.status, sizeof v.status);
  std::memcpy(status, &version, sizeof version);
}

void VESSEL::DefSetStateEx(const void* status) const {
  standin::HostVessel& v = VesselOf(vessel_);
  VESSELSTATUS2 record;
  // The full record is copied only after its version shows the version-2 layout.
  std::memcpy(&record.version, status, sizeof record.version);
  Note(v, "DefSetStateEx", record.version);
  if (record.version != VESSELSTATUS2_VERSION) return;
  std::memcpy(&record, status, sizeof record);
  v.appliedStates.push_back(record);
  v.status = record;
  // A landed state also sets the lowest bit of the flight status, ground contact and zero
  // groundspeed, so later queries agree with it; other states leave the answers as they were.
  if (record.status == VESSELSTATUS_LANDED) {
    v.answers.flightStatus |= 1u;
    v.answers.groundContact = true;
    v.answers.groundspeed = 0.0;
  }
}
