// Plain types of the host interface: vectors, handles, touchdown vertices, thruster group roles.
#pragma once

#include <cstdint>

struct VECTOR3 {
  double x, y, z;
};

// Handles are issued by the host and opaque to the module; null means none.
using OBJHANDLE = void*;
using ATTACHMENTHANDLE = void*;
using PROPELLANT_HANDLE = void*;
using THRUSTER_HANDLE = void*;
using THGROUP_HANDLE = void*;
using FILEHANDLE = void*;

struct TOUCHDOWNVTX {
  VECTOR3 pos;
  double stiffness;
  double damping;
  double mu;
  double mu_lng;
};

// Roles of thruster groups; the host reads them as plain int values.
enum THGROUP_TYPE : int {
  THGROUP_ATT_PITCHUP = 3,
  THGROUP_ATT_PITCHDOWN = 4,
  THGROUP_ATT_YAWLEFT = 5,
  THGROUP_ATT_YAWRIGHT = 6,
  THGROUP_ATT_BANKLEFT = 7,
  THGROUP_ATT_BANKRIGHT = 8,
  THGROUP_ATT_RIGHT = 9,
  THGROUP_ATT_LEFT = 10,
  THGROUP_ATT_UP = 11,
  THGROUP_ATT_DOWN = 12,
  THGROUP_ATT_FORWARD = 13,
  THGROUP_ATT_BACK = 14,
};

// Types that appear only behind pointers in callback signatures.
struct HUDPAINTSPEC;
struct HDC__;
namespace oapi {
class Sketchpad;
}

static_assert(sizeof(VECTOR3) == 24);
static_assert(sizeof(TOUCHDOWNVTX) == 56);
static_assert(sizeof(THGROUP_TYPE) == sizeof(int));
