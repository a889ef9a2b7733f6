// The free vessel name search stated apart from the module: which names it asks about, in order,
// and which it gives.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace oracles {

struct NameSearch {
  std::vector<std::string> candidates;  // every name the search asks the host about
  std::string result;
};

// The base followed by each counter value from the first, wrapping from the largest int32 to the
// smallest, until a name is free; the bare base once the counter comes round to 0.
NameSearch ExpectedNameSearch(std::string_view base, std::int32_t firstCounter,
                              const std::function<bool(std::string_view)>& taken);

}  // namespace oracles
