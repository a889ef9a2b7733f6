// Tarrock's fixed physical configuration, one row per touchdown point, thruster and group.
#pragma once

#include <cstdint>

#include "host/host_types.h"

namespace tarrock_configuration {

inline constexpr double SIZE = 5.0;
inline constexpr double EMPTY_MASS = 2500.0;
inline constexpr VECTOR3 PMI{1.76, 3.55, 2.87};
inline constexpr VECTOR3 CROSS_SECTIONS{10.77, 21.49, 14.87};

// At rest on the ground: at this ground speed (m/s) or below, the limit included. It is then set
// down with its origin this high above the ground: the depth of the two rear feet, so that it
// stands on them.
inline constexpr double REST_SPEED = 0.2;
inline constexpr double REST_HEIGHT = 1.24572;

inline constexpr double TOUCHDOWN_STIFFNESS = 25000000.0;
inline constexpr double TOUCHDOWN_DAMPING = 450000.0;
inline constexpr double TOUCHDOWN_MU = 3.0;
// The three feet grip along the vessel too; the hull points slide lengthwise.
inline constexpr double FOOT_MU_LNG = 3.0;
inline constexpr double HULL_MU_LNG = 0.0;

// As measured on the model: the left/right pairs mirror about x = -0.01353, not about x = 0, and
// rows 7 and 8 differ in z. Kept exactly so.
inline constexpr TOUCHDOWNVTX TOUCHDOWN_POINTS[] = {
    {{-0.013532, -1.24484, 1.92571},
     TOUCHDOWN_STIFFNESS,
     TOUCHDOWN_DAMPING,
     TOUCHDOWN_MU,
     FOOT_MU_LNG},
    {{-3.04674, -REST_HEIGHT, -1.87336},
     TOUCHDOWN_STIFFNESS,
     TOUCHDOWN_DAMPING,
     TOUCHDOWN_MU,
     FOOT_MU_LNG},
    {{3.01968, -REST_HEIGHT, -1.87336},
     TOUCHDOWN_STIFFNESS,
     TOUCHDOWN_DAMPING,
     TOUCHDOWN_MU,
     FOOT_MU_LNG},
    {{-3.052, 0.565784, -1.896}, TOUCHDOWN_STIFFNESS, TOUCHDOWN_DAMPING, TOUCHDOWN_MU, HULL_MU_LNG},
    {{3.02494, 0.565784, -1.896},
     TOUCHDOWN_STIFFNESS,
     TOUCHDOWN_DAMPING,
     TOUCHDOWN_MU,
     HULL_MU_LNG},
    {{-2.4414, 0.554874, 1.9458},
     TOUCHDOWN_STIFFNESS,
     TOUCHDOWN_DAMPING,
     TOUCHDOWN_MU,
     HULL_MU_LNG},
    {{2.41434, 0.554874, 1.9458},
     TOUCHDOWN_STIFFNESS,
     TOUCHDOWN_DAMPING,
     TOUCHDOWN_MU,
     HULL_MU_LNG},
    {{-1.08367, 1.47289, -1.87412},
     TOUCHDOWN_STIFFNESS,
     TOUCHDOWN_DAMPING,
     TOUCHDOWN_MU,
     HULL_MU_LNG},
    {{1.05661, 1.47289, -1.87411},
     TOUCHDOWN_STIFFNESS,
     TOUCHDOWN_DAMPING,
     TOUCHDOWN_MU,
     HULL_MU_LNG},
    {{-1.08347, 1.47289, 1.92341},
     TOUCHDOWN_STIFFNESS,
     TOUCHDOWN_DAMPING,
     TOUCHDOWN_MU,
     HULL_MU_LNG},
    {{1.05641, 1.47289, 1.92341},
     TOUCHDOWN_STIFFNESS,
     TOUCHDOWN_DAMPING,
     TOUCHDOWN_MU,
     HULL_MU_LNG},
    {{-0.013689, -0.021371, 1.97227},
     TOUCHDOWN_STIFFNESS,
     TOUCHDOWN_DAMPING,
     TOUCHDOWN_MU,
     HULL_MU_LNG},
};
inline constexpr std::uint32_t TOUCHDOWN_POINT_COUNT =
    sizeof TOUCHDOWN_POINTS / sizeof TOUCHDOWN_POINTS[0];

// The point by which a parent vessel holds this one.
inline constexpr VECTOR3 ATTACHMENT_POS{0.0, -0.532, 0.175};
inline constexpr VECTOR3 ATTACHMENT_DIR{0.0, -1.0, 0.0};
inline constexpr VECTOR3 ATTACHMENT_ROT{0.0, 0.0, 1.0};
inline constexpr char ATTACHMENT_ID[] = "Tarrock Attachment";

inline constexpr double TANK_MAX_MASS = 50.0;
inline constexpr double TANK_INITIAL_MASS = -1.0;  // full
inline constexpr double TANK_EFFICIENCY = 1.0;

inline constexpr double THRUSTER_MAX_THRUST = 300.0;
inline constexpr double THRUSTER_ISP = 100000000.0;
inline constexpr double THRUSTER_ISP_AT_REF = 0.0;
inline constexpr double THRUSTER_REF_PRESSURE = 101400.0;

struct ThrusterRow {
  VECTOR3 pos;
  VECTOR3 dir;  // direction of the force on the vessel
};

// Thrusters 0 to 13, in order of creation; the lever arms reach well past the hull, as designed.
inline constexpr ThrusterRow THRUSTERS[] = {
    {{-6.0, 0.7, -0.4}, {0.0, -1.0, 0.0}},  //  0 bank left
    {{6.0, -0.7, -0.4}, {0.0, 1.0, 0.0}},   //  1 bank left
    {{-6.0, -0.7, -0.4}, {0.0, 1.0, 0.0}},  //  2 bank right
    {{6.0, 0.7, -0.4}, {0.0, -1.0, 0.0}},   //  3 bank right
    {{0.0, 0.0, 15.0}, {0.0, 1.0, 0.0}},    //  4 pitch up, up
    {{0.0, 0.0, -15.0}, {0.0, -1.0, 0.0}},  //  5 pitch up, down
    {{0.0, 0.0, 15.0}, {0.0, -1.0, 0.0}},   //  6 pitch down, down
    {{0.0, 0.0, -15.0}, {0.0, 1.0, 0.0}},   //  7 pitch down, up
    {{0.0, 0.0, 15.0}, {1.0, 0.0, 0.0}},    //  8 yaw right, right
    {{0.0, 0.0, -15.0}, {-1.0, 0.0, 0.0}},  //  9 yaw right, left
    {{0.0, 0.0, 15.0}, {-1.0, 0.0, 0.0}},   // 10 yaw left, left
    {{0.0, 0.0, -15.0}, {1.0, 0.0, 0.0}},   // 11 yaw left, right
    {{0.0, 0.0, 0.0}, {0.0, 0.0, -1.0}},    // 12 back
    {{0.0, 0.0, 0.0}, {0.0, 0.0, 1.0}},     // 13 forward
};
inline constexpr int THRUSTER_COUNT = sizeof THRUSTERS / sizeof THRUSTERS[0];

struct ThrusterGroupRow {
  THGROUP_TYPE type;
  int memberCount;
  int members[2];  // thruster numbers, in the order the host receives them
};

// In order of creation.
inline constexpr ThrusterGroupRow THRUSTER_GROUPS[] = {
    {THGROUP_ATT_PITCHUP, 2, {4, 5}},   {THGROUP_ATT_PITCHDOWN, 2, {6, 7}},
    {THGROUP_ATT_BANKLEFT, 2, {0, 1}},  {THGROUP_ATT_BANKRIGHT, 2, {2, 3}},
    {THGROUP_ATT_UP, 2, {4, 7}},        {THGROUP_ATT_DOWN, 2, {5, 6}},
    {THGROUP_ATT_YAWLEFT, 2, {10, 11}}, {THGROUP_ATT_YAWRIGHT, 2, {8, 9}},
    {THGROUP_ATT_LEFT, 2, {9, 10}},     {THGROUP_ATT_RIGHT, 2, {8, 11}},
    {THGROUP_ATT_FORWARD, 1, {13}},     {THGROUP_ATT_BACK, 1, {12}},
};

inline constexpr char MESH_NAME[] = "Quarnel/Tarrock";

}  // namespace tarrock_configuration
