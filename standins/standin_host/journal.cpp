// The stand-in host's journal of calls and its argument formats.
#include <charconv>
#include <cstdint>

#include "standin_host/host.h"

namespace standin {

namespace {

std::vector<Call> journal;
bool journalEnabled = true;
std::function<void(const Call&)> callObserver;
bool observing = false;

}  // namespace

const std::vector<Call>& Journal() { return journal; }

std::vector<std::string> CallsOf(std::string_view vessel) {
  std::vector<std::string> calls;
  for (const Call& call : journal) {
    if (call.vessel == vessel) calls.push_back(call.text);
  }
  return calls;
}

void ClearJournal() { journal.clear(); }

void SetJournalEnabled(bool enabled) { journalEnabled = enabled; }

bool JournalEnabled() { return journalEnabled; }

void Record(std::string_view vessel, std::string text) {
  if (!journalEnabled) return;
  journal.push_back({std::string(vessel), std::move(text)});
  if (!callObserver || observing) return;
  // A copy: the observer's own calls may grow the journal under it.
  const Call call = journal.back();
  observing = true;
  callObserver(call);
  observing = false;
}

void SetCallObserver(std::function<void(const Call&)> observer) {
  callObserver = std::move(observer);
}

std::string Format(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string Format(const VECTOR3& v) {
  std::string text = "(";
  text.append(Format(v.x)).append(", ").append(Format(v.y)).append(", ").append(Format(v.z));
  return text.append(")");
}

// Written out here rather than with %p, which the C runtimes spell differently: 0x1000 with
// glibc, 0000000000001000 with Microsoft's.
std::string FormatPointer(const void* p) {
  if (p == nullptr) return "null";
  char text[2 + 2 * sizeof(std::uintptr_t)] = {'0', 'x'};
  const auto result =
      std::to_chars(text + 2, text + sizeof text, reinterpret_cast<std::uintptr_t>(p), 16);
  return std::string(text, result.ptr);
}

}  // namespace standin
