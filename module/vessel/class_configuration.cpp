// Tarrock::clbkSetClassCaps: the whole configuration declared to the host in one straight run.
#include "vessel/tarrock.h"
#include "vessel/tarrock_configuration.h"

using namespace tarrock_configuration;

void Tarrock::clbkSetClassCaps(FILEHANDLE) {
  SetSize(SIZE);
  SetEmptyMass(EMPTY_MASS);
  SetPMI(PMI);
  SetCrossSections(CROSS_SECTIONS);
  SetTouchdownPoints(TOUCHDOWN_POINTS, TOUCHDOWN_POINT_COUNT);
  // The handle is kept for CargoAttachment; the cast only fits the constant identifier to
  // HostText.
  attachmentHandle = CreateAttachment(true, ATTACHMENT_POS, ATTACHMENT_DIR, ATTACHMENT_ROT,
                                      const_cast<HostText>(ATTACHMENT_ID), false);

  const PROPELLANT_HANDLE tank =
      CreatePropellantResource(TANK_MAX_MASS, TANK_INITIAL_MASS, TANK_EFFICIENCY);
  // Handles are kept by creation index, which is how THRUSTER_GROUPS names its members.
  THRUSTER_HANDLE thrusters[THRUSTER_COUNT];
  for (int i = 0; i < THRUSTER_COUNT; ++i) {
    thrusters[i] = CreateThruster(THRUSTERS[i].pos, THRUSTERS[i].dir, THRUSTER_MAX_THRUST, tank,
                                  THRUSTER_ISP, THRUSTER_ISP_AT_REF, THRUSTER_REF_PRESSURE);
  }
  for (const ThrusterGroupRow& group : THRUSTER_GROUPS) {
    // Two slots match ThrusterGroupRow::members; only the first memberCount are filled and passed,
    // so a one-member group such as forward sends just thruster 13.
    THRUSTER_HANDLE members[2];
    for (int m = 0; m < group.memberCount; ++m) members[m] = thrusters[group.members[m]];
    CreateThrusterGroup(members, group.memberCount, group.type);
  }

  AddMesh(const_cast<HostText>(MESH_NAME), nullptr);
}
