// The free vessel name search on arbitrary bytes: a first counter, a base name, the names the host
// reports as taken. Input: four bytes of counter (little-endian, missing bytes zero), then the base
// name and the taken names, separated by zero bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "cargo/unique_vessel_name.h"
#include "oracles/unique_name.h"
#include "standin_host/host.h"

namespace {

// Prints the check that failed with its detail and aborts, so the fuzzer keeps the input that
// caused it.
[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "unique vessel name: %s: %s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint32_t counterBits = 0;
  // Reads the counter little-endian from at most the first four bytes; bytes the input lacks stay
  // zero, so the two bytes 0x01 0x02 give 0x0201, which is 513.
  for (std::size_t i = 0; i < 4 && i < size; ++i) counterBits |= std::uint32_t{data[i]} << (8 * i);
  // Bit patterns with the top bit set reach the search as negative counters.
  const auto firstCounter = static_cast<std::int32_t>(counterBits);
  const std::string_view rest =
      size > 4 ? std::string_view(reinterpret_cast<const char*>(data) + 4, size - 4)
               : std::string_view();
  // With no zero byte, find returns npos and the minimum clamps it to the size, so all the rest is
  // the base name and no name is taken.
  const std::size_t baseEnd = std::min(rest.find('\0'), rest.size());
  const std::string base(rest.substr(0, baseEnd));
  std::unordered_set<std::string> taken;
  // Each zero byte ends one taken name. Two zero bytes in a row give the empty name, and repeated
  // names collapse in the set.
  for (std::size_t at = baseEnd + 1; at < rest.size();) {
    const std::size_t end = std::min(rest.find('\0', at), rest.size());
    taken.emplace(rest.substr(at, end - at));
    at = end + 1;
  }

  // Each input starts from a fresh host whose journal is off, so only the rule below records which
  // names were asked.
  standin::Reset();
  standin::SetJournalEnabled(false);
  std::vector<std::string> asked;
  const auto isTaken = [&taken](std::string_view name) {
    return taken.count(std::string(name)) > 0;
  };
  // The rule refers to these locals by reference, so the search must run while they are alive.
  standin::SetNameTakenRule([&](std::string_view name) {
    asked.emplace_back(name);
    return isTaken(name);
  });

  // The base holds no zero byte, because it was cut at the first one, so this buffer is exactly
  // one C string equal to base.
  std::vector<char> baseBuffer(base.begin(), base.end());
  baseBuffer.push_back('\0');
  char* const result = Ostrel::UniqueVesselName(baseBuffer.data(), firstCounter);
  standin::Reset();

  if (result == nullptr) Fail("no name", base);
  if (result == baseBuffer.data()) Fail("the result is the base name's own buffer", base);
  if (std::memcmp(baseBuffer.data(), base.c_str(), base.size() + 1) != 0) {
    Fail("the base name was changed", base);
  }
  const oracles::NameSearch expected = oracles::ExpectedNameSearch(base, firstCounter, isTaken);
  // The whole sequence must match the oracle's candidates, order and count included, not just the
  // final answer.
  if (asked != expected.candidates) {
    Fail("asked the host about other names than the candidates in counter order",
         std::to_string(asked.size()) + " asked, " + std::to_string(expected.candidates.size()) +
             " expected");
  }
  if (expected.result != result) Fail("not the first free candidate", result);
  std::free(result);
  return 0;
}
