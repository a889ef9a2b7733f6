// The free vessel name search, counted out one candidate at a time.
#include "oracles/unique_name.h"

#include <limits>

namespace oracles {

NameSearch ExpectedNameSearch(std::string_view base, std::int32_t firstCounter,
                              const std::function<bool(std::string_view)>& taken) {
  NameSearch search;
  std::int64_t counter = firstCounter;
  // A first counter of 0 asks about no name and gives the bare base; any other start stops at 0
  // only after every other int32 value has been tried.
  while (counter != 0) {
    std::string candidate = std::string(base) + std::to_string(counter);
    search.candidates.push_back(candidate);
    if (!taken(candidate)) {
      search.result = std::move(candidate);
      return search;
    }
    // Wraps as int32 arithmetic would: 2147483647 is followed by -2147483648, then the count
    // climbs through -1 to 0, which ends the loop.
    counter = counter == std::numeric_limits<std::int32_t>::max()
                  ? std::numeric_limits<std::int32_t>::min()
                  : counter + 1;
  }
  search.result = std::string(base);
  return search;
}

}  // namespace oracles
