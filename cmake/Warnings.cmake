# tarrock::warnings: the warnings every target of ours is built with, spelled for its compiler,
# and errors where TARROCK_WARNINGS_AS_ERRORS says so. Libraries built from others' sources do not
# link it: their warnings are not ours to keep away.
add_library(tarrock_warnings INTERFACE)
add_library(tarrock::warnings ALIAS tarrock_warnings)
if(MSVC)
  target_compile_options(tarrock_warnings INTERFACE /W4 $<$<BOOL:${TARROCK_WARNINGS_AS_ERRORS}>:/WX>)
else()
  # GCC and Clang, Clang also through its GNU-style driver for a Microsoft target.
  target_compile_options(tarrock_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
    $<$<BOOL:${TARROCK_WARNINGS_AS_ERRORS}>:-Werror>)
endif()
