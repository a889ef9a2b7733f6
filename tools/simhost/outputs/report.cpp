// The report on stdout.
#include "simhost/outputs/report.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "simhost/outputs/format.h"
#include "simhost/outputs/terminal_text.h"
#include "simhost/setup/scenario.h"

namespace simhost {

namespace {

// Without the sign of a value that rounds to zero: -0.000 says nothing more.
std::string Signless(std::string text) {
  // Only a minus followed by nothing but zeros and points loses its sign: "-0.000" becomes
  // "0.000", but "-0.010" keeps it, since '1' is neither.
  if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) {
    text.erase(0, 1);
  }
  return text;
}

std::string Angle(double radians, int decimals) {
  return Signless(fmt::format("{:.{}f}", radians * DEGREES, decimals)) + "°";
}

// Headings as a compass shows them, from 0 to 360 degrees; one that rounds to 360 is north.
std::string Heading(double radians) {
  // fmod keeps the sign of its first argument, so -90° comes out as -90 and the addition turns it
  // into 270.
  double degrees = std::fmod(radians * DEGREES, 360.0);
  if (degrees < 0.0) degrees += 360.0;
  const std::string text = Signless(fmt::format("{:.3f}", degrees));
  // A heading of 359.9996° rounds to "360.000" and is shown as "0.000°".
  return (text == "360.000" ? "0.000" : text) + "°";
}

std::string Metres(double value) { return Signless(fmt::format("{:.3f}", value)); }

std::string Place(double longitude, double latitude) {
  // Latitude comes first. A value of zero, negative zero too, is written N or E, since neither is
  // below zero.
  return fmt::format("{:.6f}°{} {:.6f}°{}", std::abs(latitude * DEGREES), latitude < 0 ? 'S' : 'N',
                     std::abs(longitude * DEGREES), longitude < 0 ? 'W' : 'E');
}

std::string PointList(std::uint64_t mask) {
  std::string list;
  int count = 0;
  // Bit i set means touchdown point i, listed from the lowest bit up: a mask of 0b101 gives
  // "points 0, 2".
  for (int i = 0; i < 64; ++i) {
    if (!(mask >> i & 1u)) continue;
    list += (count++ ? ", " : "") + std::to_string(i);
  }
  // An empty mask is worded apart from a list, because no bit was set at all.
  if (count == 0) return "no touchdown point: the module declared none";
  return (count == 1 ? "point " : "points ") + list;
}

}  // namespace

void PrintSetting(std::ostream& out, const RunSetting& s) {
  out << "simhost: " << s.module << " in " << s.root << "; " << s.vessels
      << (s.vessels == 1 ? " vessel" : " vessels") << ", step " << fmt::format("{}", s.step)
      << " s, planet radius " << Shortest(s.radius) << " m, surface gravity "
      << Signless(Shortest(s.gravity)) << " m/s²\n";
}

void PrintCargoView(std::ostream& out, const CargoView& view) {
  if (!view.loaded) {
    out << "\ncargo service: not loaded\n";
    return;
  }
  // A free name is shown only beside a non-empty list.
  out << "\ncargo service: " << view.cargoes.size()
      << (view.cargoes.size() == 1 ? " cargo" : " cargoes") << " registered"
      << (view.cargoes.empty() ? "" : ", a free name: " + view.freeName) << "\n";
  for (const CargoEntry& c : view.cargoes) {
    // Quoted only when the attachment is known, so a text standing in for an unknown one is not
    // mistaken for a name.
    const std::string attachment = c.attachmentKnown ? "\"" + c.attachment + "\"" : c.attachment;
    out << "  " << c.vessel << ": cargo type " << c.cargoType << ", attachment " << attachment
        << ", queries " << (c.queryA ? "true" : "false") << "/" << (c.queryB ? "true" : "false")
        << ", quantity(1) " << c.quantity << "\n";
  }
}

void PrintTimeline(std::ostream& out, const World& world, std::size_t i) {
  const SimVessel& v = world.Vessels()[i];
  const VesselSummary s = Summarise(world, i);
  const int decimals = TimeDecimals(world.StepLength());
  // No time in the column is later than the run's end: its places are the column's width.
  const std::string end = fmt::format("{:.{}f}", world.Time(), decimals);
  const std::size_t width = std::max<std::size_t>(10, end.size());
  // Each time is right-aligned in the column's width with the step's decimals, then " s  ".
  const auto at = [&](double t) { return fmt::format("{:>{}.{}f} s  ", t, width, decimals); };
  const Timeline& t = s.timeline;
  const Release& r = v.release;
  // Below the detail column: the time's places, " s  ", the event's 13.
  const std::string indent(width + 17, ' ');

  out << "\n" << s.name << "\n";
  out << at(0.0) << "released     " << Metres(r.height) << " m up at "
      << Place(r.longitude, r.latitude) << ", heading " << Heading(r.heading) << ", pitch "
      << Angle(r.pitch, 1) << ", bank " << Angle(r.bank, 1) << "\n";
  // Said only when the vessel was actually moved up at release.
  if (v.raisedBy > 0.0) {
    out << indent
        << fmt::format("raised by {:.6f} m, as a touchdown point started below the ground",
                       v.raisedBy)
        << "\n";
  }
  if (t.touchdown) {
    out << at(t.touchdown->time) << "touchdown    on " << PointList(t.touchdownPoints) << "\n";
  }
  if (t.rest) {
    out << at(t.rest->time) << "at rest      "
        << fmt::format("ground speed {:.4f} m/s", t.restSpeed) << "\n";
  }
  const auto place = [&](const LandedChange& c) {
    return fmt::format("height {:.6g} m at ", c.where.height) +
           Place(c.where.longitude, c.where.latitude) + ", heading " + Heading(c.heading);
  };
  for (std::size_t k = 0; k < t.changes.size(); ++k) {
    const LandedChange& c = t.changes[k];
    // The count of omitted changes is written just before the last kept change, so it falls
    // between the earlier changes and the final one.
    if (k + 1 == t.changes.size() && t.changesLeftOut > 0) {
      out << indent << t.changesLeftOut << " more lift-offs and landings, left out\n";
    }
    if (!c.landed) {
      out << at(c.at.time) << "lifted off   from " << place(c) << "\n";
      continue;
    }
    // Only the first change, always a landing, reads "landed"; later landings read "landed again".
    // Each landing is followed by the host's upright check, on the indented line below.
    out << at(c.at.time) << (k == 0 ? "landed       " : "landed again ") << place(c) << "\n"
        << indent
        << fmt::format(
               "upright: up axis {:.2g} rad from the vertical, forward axis {:.2g} rad from the "
               "heading",
               c.upright.upAngle, c.upright.forwardAngle)
        << "\n";
  }
  // Three endings are told apart: stopped with a reason the module gave, stopped because a step's
  // state was not finite, and still in flight at the run's end.
  if (t.stopped && !t.stoppedBecause.empty()) {
    out << at(t.stopped->time) << "stopped      " << t.stoppedBecause
        << "; held where it was before, never called again\n";
  } else if (t.stopped) {
    out << at(t.stopped->time) << "stopped      "
        << "the step gave a state that is not finite; held at the state before it, not landed\n";
  } else if (!s.landed) {
    // A vessel in flight is described by its sample at the run's last time.
    const Sample now = world.SampleOf(i);
    out << at(world.Time()) << "not landed   "
        << fmt::format("height {:.4f} m, ground speed {:.4f} m/s, tilt ", s.height, now.groundspeed)
        << Angle(s.upright.upAngle, 2) << (now.thrusting ? ", thrusting" : "") << "\n";
  }
  // A burn lost without a word would read as one that was flown.
  for (const BurnShortfall& b : s.burnsNotFlown) {
    const std::string ends = "the run ends at " + end + " s";
    // CUT_SHORT and NOT_RUN both give the run's end time; NO_STEP gives the step length instead,
    // since no step begins inside the burn.
    out << indent << "burn of " << GroupName(b.burn.group) << " from " << Shortest(b.burn.start)
        << " to " << Shortest(b.burn.end) << " s "
        << (b.kind == BurnShortfall::CUT_SHORT ? "cut short: " + ends
            : b.kind == BurnShortfall::NOT_RUN
                ? "not run: " + ends
                : fmt::format("not run: no step starts within it, one each {} s",
                              world.StepLength()))
        << "\n";
  }
}

void PrintHostLog(std::ostream& out, const std::vector<std::string>& lines) {
  // With no lines the heading reads "host log: empty"; each line is passed through TerminalText
  // before it is printed.
  out << "\nhost log: " << (lines.empty() ? "empty" : "") << "\n";
  for (const std::string& line : lines) out << "  " << TerminalText(line) << "\n";
}

}  // namespace simhost
