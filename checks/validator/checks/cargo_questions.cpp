// Asking a cargo each question of the interface by slot, and checking every answer.
#include "validator/checks/cargo_questions.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "oracles/exact_number.h"
#include "oracles/ground_angles.h"
#include "oracles/unique_name.h"
#include "standin_host/cargo_service_view.h"
#include "standin_host/host.h"

namespace validator {

namespace {

// Past the arc sine's own limit where the nose lies along the planet's x axis (about 2e-8 rad),
// far short of any wrong formula.
constexpr double UPRIGHT_TOLERANCE = 1e-7;

std::string Pointer(const void* p) { return standin::FormatPointer(p); }

// True only if nothing was journaled since Ask cleared the journal, so any host call the service
// made while answering is caught.
bool NoHostCalls() { return standin::Journal().empty(); }

std::string AskDescription(const StandinCargoService& service, void* cargo) {
  // Each Ask helper returns an empty string on a pass and a message on a failure.
  const StandinCargoDescription description = service.description(cargo);
  const StandinCargoDescription zero{};
  // The whole record is compared byte for byte with a value-initialized one; the message shows
  // only cargoType, though the difference may lie in any field.
  if (std::memcmp(&description, &zero, sizeof zero) != 0) {
    return "the description is not cargo type 0 with every other byte zero (type " +
           std::to_string(description.cargoType) + ")";
  }
  return {};
}

std::string AskAttachment(const StandinCargoService& service, const AskedCargo& asked) {
  // Before the class set-up the answer must be null; after it, it must be the very address of the
  // host's single attachment, not an equal copy.
  void* const attachment = service.attachment(asked.cargo);
  if (!asked.classSetUp) {
    if (attachment == nullptr) return {};
    return "the attachment before the class set-up is " + Pointer(attachment) + ", not null";
  }
  const auto& attachments = standin::VesselOf(asked.vessel).config.attachments;
  if (attachments.size() != 1) return "the class set-up made no single attachment";
  if (attachment != &attachments.front()) {
    return "the attachment is " + Pointer(attachment) + ", the host made " +
           Pointer(&attachments.front());
  }
  return {};
}

std::string AskQuantity(const StandinCargoService& service, void* cargo, Random& random) {
  const double amount = AwkwardDouble(random);
  const double quantity = service.quantity(cargo, amount);
  // Passes only for exactly +0: -0.0 compares equal to 0.0, so signbit is what rejects it.
  if (quantity != 0.0 || std::signbit(quantity)) {
    return "the quantity for " + oracles::ExactNumber(amount) + " is " +
           oracles::ExactNumber(quantity) + ", not +0";
  }
  return {};
}

const char* const BASES[] = {"Tarrock", "Tarrock1", "Box", "", "Ostrel cargo 7 "};

std::string AskUniqueName(const StandinCargoService& service, void* cargo,
                          const std::function<bool(std::string_view)>& nameTaken, Random& random) {
  // A base is picked uniformly from BASES with the check's own generator.
  const std::string chosen =
      BASES[std::uniform_int_distribution<std::size_t>(0, std::size(BASES) - 1)(random)];
  // The base goes into a writable buffer of its own with a terminating zero, so the check can tell
  // whether the service changed it or handed that same buffer back.
  std::vector<char> base(chosen.begin(), chosen.end());
  base.push_back('\0');
  char* const name = service.uniqueVesselName(cargo, base.data());
  if (name == nullptr) return "no name for base \"" + chosen + "\"";
  // The name is copied before std::free releases the service's buffer.
  const std::string given = name;
  const bool separate = name != base.data();
  std::free(name);
  if (!separate) return "the name given is the base name's own buffer";
  // Compares the string's contents with the buffer's, up to its terminating zero.
  if (chosen != base.data()) return "the base name was changed";
  // The first free name is the oracle's search from 1 with the same nameTaken test.
  const std::string expected = oracles::ExpectedNameSearch(chosen, 1, nameTaken).result;
  if (given != expected) {
    return "the name for base \"" + chosen + "\" is \"" + given + "\", the first free is \"" +
           expected + "\"";
  }
  return {};
}

std::string AskGroundOrientation(const StandinCargoService& service, void* cargo, Random& random) {
  VESSELSTATUS2 record = RandomRecord(random);
  const double height = AwkwardDouble(random);
  const VESSELSTATUS2 before = record;
  // The record is copied first, so the fields can be checked against their values before the call.
  service.setGroundOrientation(cargo, &record, height);

  const std::string place = " at longitude " + oracles::ExactNumber(before.surf_lng) +
                            ", latitude " + oracles::ExactNumber(before.surf_lat) + ", heading " +
                            oracles::ExactNumber(before.surf_hdg);
  // Putting back arot and vrot.x from before lets one bytewise comparison prove that no other
  // field, padding included, was written.
  VESSELSTATUS2 untouched = record;
  untouched.arot = before.arot;
  untouched.vrot.x = before.vrot.x;
  if (std::memcmp(&untouched, &before, sizeof before) != 0) {
    return "a field besides arot and vrot.x was written" + place;
  }
  // Bitwise, so a -0.0 or NaN height must come back with the very same bits.
  if (std::memcmp(&record.vrot.x, &height, sizeof height) != 0) {
    return "vrot.x is " + oracles::ExactNumber(record.vrot.x) + ", not the height " +
           oracles::ExactNumber(height);
  }
  const VECTOR3 expected = oracles::GroundAngles(before.surf_lng, before.surf_lat, before.surf_hdg);
  // The formula must match exactly; the geometric checks below then test what the angles mean.
  if (std::memcmp(&record.arot, &expected, sizeof expected) != 0) {
    return "arot (" + oracles::ExactNumber(record.arot.x) + ", " +
           oracles::ExactNumber(record.arot.y) + ", " + oracles::ExactNumber(record.arot.z) +
           ") is not what the formula gives, (" + oracles::ExactNumber(expected.x) + ", " +
           oracles::ExactNumber(expected.y) + ", " + oracles::ExactNumber(expected.z) + ")" + place;
  }
  const oracles::UprightError error =
      oracles::UprightErrorOf(record.arot, before.surf_lng, before.surf_lat, before.surf_hdg);
  // Written as !(x <= tolerance) so that a NaN error fails instead of passing.
  if (!(error.vertical <= UPRIGHT_TOLERANCE)) {
    return "the vessel would not stand upright (off by " + oracles::ExactNumber(error.vertical) +
           ")" + place;
  }
  // At a pole every heading is the same direction; elsewhere the nose must follow the heading.
  if (std::fabs(std::cos(before.surf_lat)) >= 1e-3 && !(error.heading <= UPRIGHT_TOLERANCE)) {
    return "the vessel would not face its heading (off by " + oracles::ExactNumber(error.heading) +
           ")" + place;
  }
  return {};
}

}  // namespace

const char* QuestionName(int question) {
  static const char* const names[QUESTION_COUNT] = {
      "description", "vessel handle", "attachment", "notify A",           "notify B",
      "query A",     "query B",       "quantity",   "unique vessel name", "ground orientation"};
  // Any index outside 0..QUESTION_COUNT-1 gets "no question" instead of being read out of range.
  return question >= 0 && question < QUESTION_COUNT ? names[question] : "no question";
}

std::string Ask(int question, const AskedCargo& asked,
                const std::function<bool(std::string_view)>& nameTaken, Random& random) {
  // The service is looked up on each question, since a cargo must never be registered without one.
  const StandinCargoService* service = standin::CargoService();
  if (service == nullptr) return "no cargo service is loaded while a cargo is registered";
  // Clearing here leaves only what the service journals during this question for NoHostCalls to
  // see.
  standin::ClearJournal();
  switch (question) {
    case DESCRIPTION:
      return AskDescription(*service, asked.cargo);
    case VESSEL_HANDLE: {
      void* const vessel = service->vessel(asked.cargo);
      // Pointer identity with the vessel the cargo was registered for.
      if (vessel == asked.vessel) return {};
      return "the vessel handle is " + Pointer(vessel) + ", not " + Pointer(asked.vessel);
    }
    case ATTACHMENT:
      return AskAttachment(*service, asked);
    case NOTIFY_A:
      service->notifyA(asked.cargo);
      return NoHostCalls() ? std::string() : "notify A called the host";
    case NOTIFY_B:
      service->notifyB(asked.cargo);
      return NoHostCalls() ? std::string() : "notify B called the host";
    case QUERY_A:
      // Both queries pass only when the service answers false.
      return service->queryA(asked.cargo) ? "query A answered true" : std::string();
    case QUERY_B:
      return service->queryB(asked.cargo) ? "query B answered true" : std::string();
    case QUANTITY:
      return AskQuantity(*service, asked.cargo, random);
    case UNIQUE_VESSEL_NAME:
      return AskUniqueName(*service, asked.cargo, nameTaken, random);
    case GROUND_ORIENTATION:
      return AskGroundOrientation(*service, asked.cargo, random);
    default:
      return "no such question";
  }
}

}  // namespace validator
