# Warnings are errors in every target of the project (third-party code is built without them).
function(tolvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror)
  if(MINGW)
    # gcc 12 reports -Wrestrict for std::string concatenation at -O2/-O3 where no overlap can happen
    # (a known false positive of that release); the native gcc builds keep the warning.
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()
