// Plain types of the host interface: vectors, handles, touchdown vertices, thruster group roles.
#pragma once

#include <cstdint>

// The spellings that the host's own declarations may choose otherwise. A Microsoft-mangled name
// spells every type, so a host library that spells one differently exports other names and this
// module would not load; each is spelled here once, so that matching such a host is one line.
#if defined(_WIN32)
// Unsigned 32-bit values: unsigned long, which Windows C++ interfaces spell DWORD.
using HostUnsigned32 = unsigned long;
#else
// Elsewhere unsigned long may have 64 bits.
using HostUnsigned32 = std::uint32_t;
#endif
// Text the host only reads: const char*, as Windows interfaces take read-only text (LPCSTR). Call
// sites pass it through const_cast<HostText>, so that char* compiles too.
using HostText = const char*;
// The host's vector, a struct, as Windows interfaces declare records of named fields (POINT,
// RECT). A host that declares a union of the same bytes is matched by
// `union VECTOR3 { struct { double x, y, z; }; double data[3]; };`.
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

static_assert(sizeof(HostUnsigned32) == 4);
static_assert(sizeof(VECTOR3) == 24);
static_assert(sizeof(TOUCHDOWNVTX) == 56);
static_assert(sizeof(THGROUP_TYPE) == sizeof(int));
