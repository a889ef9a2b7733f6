// The rest test on an arbitrary sequence of host answers, each step checked against the rule.
// Input: steps of 61 bytes (a short last one is dropped): flags (bit 0 ground contact, bit 1
// thrust, bit 2 only the named fields of the record filled), flight status (4 bytes), ground speed,
// thrust vector (3), longitude, latitude, heading (doubles, little-endian).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "oracles/rest_rule.h"
#include "standin_host/host.h"
#include "vessel/tarrock.h"

namespace {

constexpr std::size_t STEP_SIZE = 1 + 4 + 8 * 7;

struct Vessel {
  OBJHANDLE handle;
  Tarrock* tarrock;
};

// One vessel for the whole run, created in a folder where the cargo service lies at its relative
// path; the fuzzer then goes back to its own folder, where its corpus paths lead.
Vessel& TheVessel() {
  static Vessel vessel = [] {
    const std::filesystem::path ownFolder = std::filesystem::current_path();
    std::filesystem::current_path(SERVICE_FIXTURE);
    standin::Reset();
    const OBJHANDLE handle = standin::CreateVessel("Tarrock1");
    Vessel created{handle, new Tarrock(handle, 1)};
    std::filesystem::current_path(ownFolder);
    return created;
  }();
  return vessel;
}

template <typename T>
T Take(const std::uint8_t*& at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  at += sizeof value;
  return value;
}

oracles::PostStepCase CaseOf(const std::uint8_t* at, std::size_t index) {
  oracles::PostStepCase step{};
  const auto flags = Take<std::uint8_t>(at);
  step.answers.groundContact = flags & 1;
  step.answers.thrusting = flags & 2;
  step.fillsWholeStatus = !(flags & 4);
  step.answers.flightStatus = Take<std::uint32_t>(at);
  step.answers.groundspeed = Take<double>(at);
  step.answers.thrustVector = {Take<double>(at), Take<double>(at), Take<double>(at)};
  std::memset(&step.status, static_cast<int>(0x3C ^ index), sizeof step.status);
  step.status.surf_lng = Take<double>(at);
  step.status.surf_lat = Take<double>(at);
  step.status.surf_hdg = Take<double>(at);
  step.simt = static_cast<double>(index);
  step.simdt = 0.02;
  step.mjd = 51000.0;
  return step;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Vessel& vessel = TheVessel();
  standin::HostVessel& host = standin::VesselOf(vessel.handle);
  for (std::size_t index = 0; (index + 1) * STEP_SIZE <= size; ++index) {
    const oracles::PostStepCase step = CaseOf(data + index * STEP_SIZE, index);
    const std::string failure = oracles::RunPostStep(*vessel.tarrock, host, step);
    if (!failure.empty()) {
      std::fprintf(stderr, "rest landing, step %zu: %s\n  with %s\n", index, failure.c_str(),
                   oracles::Describe(step).c_str());
      std::abort();
    }
  }
  return 0;
}
