// VESSELSTATUS2, the host's extended vessel status record in its version-2 layout.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/host_types.h"

// Only the fields the module touches are named. The bytes between them belong to the host:
// the module never reads or writes them, but hands them back exactly as the host filled them.
struct VESSELSTATUS2 {
  std::uint32_t version;
  unsigned char hostBytesA[16];
  std::int32_t status;  // 1 = landed
  unsigned char hostBytesB[48];
  VECTOR3 vrot;  // x = height above the surface when landed
  VECTOR3 arot;  // orientation angles
  double surf_lng;
  double surf_lat;
  double surf_hdg;
  unsigned char hostBytesC[32];
};

inline constexpr std::uint32_t VESSELSTATUS2_VERSION = 2;
inline constexpr std::int32_t VESSELSTATUS_LANDED = 1;

static_assert(sizeof(VESSELSTATUS2) == 176);
static_assert(offsetof(VESSELSTATUS2, version) == 0);
static_assert(offsetof(VESSELSTATUS2, status) == 20);
static_assert(offsetof(VESSELSTATUS2, vrot) == 72);
static_assert(offsetof(VESSELSTATUS2, arot) == 96);
static_assert(offsetof(VESSELSTATUS2, surf_lng) == 120);
static_assert(offsetof(VESSELSTATUS2, surf_lat) == 128);
static_assert(offsetof(VESSELSTATUS2, surf_hdg) == 136);
