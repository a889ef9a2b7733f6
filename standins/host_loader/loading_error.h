// Why a library could not be loaded, in the loader's own words: for programs that report it.
#pragma once

#include <string>

namespace standin {

// The reason the last failed OpenLibrary of this thread gave; empty when the loader gave none.
// Asked once, right after the failure: a later call of the loader may replace it.
std::string LastLoadingError();

}  // namespace standin
