// The summary for programs: whatever the run and the module leave in it, it stays JSON that a
// reader takes whole.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "simhost/outputs/json_summary.h"

namespace {

using simhost::RunSummary;

TEST(JsonSummary, NumbersThatAreNotFiniteAreNullAndBytesThatAreNotUtf8AreReplaced) {
  RunSummary summary{"Modules/Tarrock.so", 0.001, 3, 0.003, {}, {}, {}};
  simhost::VesselSummary vessel{};
  vessel.name = "Tarrock1";
  // NaN and the infinity below have no JSON form, so they must come out as null rather than as
  // text a parser rejects.
  vessel.height = NAN;
  vessel.arot = {INFINITY, 0.1, -0.2};
  vessel.timeline.touchdown = simhost::Moment{2, 0.002};
  // Bits 1 and 3 are set, so the summary lists touchdown points 1 and 3.
  vessel.timeline.touchdownPoints = 0b1010;
  vessel.timeline.changes = {{{5, 0.005}, true, {0.1, -0.2, 1.5}, 0.3, {}},
                             {{9, 0.009}, false, {0.1, -0.2, NAN}, 0.3, {}}};
  vessel.timeline.changesLeftOut = 7;
  summary.vessels.push_back(vessel);
  // Byte 0xff is not UTF-8 and must become U+FFFD; the quote, backslash and newline must be
  // escaped and read back unchanged.
  summary.hostLog = {"a module's line with \xff in it", "quote \" and \\ and \n"};

  std::ostringstream out;
  simhost::WriteJson(out, summary);
  // The parse throws on any malformed output, which fails the test before a field is checked.
  const nlohmann::json json = nlohmann::json::parse(out.str());
  const nlohmann::json& v = json.at("vessels").at(0);
  EXPECT_TRUE(v.at("height").is_null());
  EXPECT_TRUE(v.at("arot").at(0).is_null());
  EXPECT_EQ(v.at("arot").at(1), 0.1);
  // No landing moment was set, so it is null rather than zero.
  EXPECT_TRUE(v.at("landedAt").is_null());
  EXPECT_EQ(v.at("touchdownAt"), 0.002);
  EXPECT_EQ(v.at("touchdownPoints"), nlohmann::json({1, 3}));
  const nlohmann::json& changes = v.at("landedChanges");
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0], nlohmann::json::parse(R"({"landed": true, "at": 0.005, "step": 5,
      "longitude": 0.1, "latitude": -0.2, "height": 1.5, "heading": 0.3})"));
  EXPECT_FALSE(changes[1].at("landed").get<bool>());
  EXPECT_TRUE(changes[1].at("height").is_null());
  EXPECT_EQ(v.at("landedChangesLeftOut"), 7);
  EXPECT_TRUE(v.at("stoppedBecause").is_null());
  EXPECT_EQ(json.at("hostLog").at(0), "a module's line with \xef\xbf\xbd in it");
  EXPECT_EQ(json.at("hostLog").at(1), "quote \" and \\ and \n");
}

}  // namespace
