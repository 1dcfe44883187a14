# Warnings for the project's own targets; errors when QUILLMARK_WERROR is on.
# GCC 12 reports -Wrestrict falsely for std::string's operator+ in optimised
# builds (its bug 105329); that one warning is off for GCC before 13.
function(quillmark_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${QUILLMARK_WERROR}>:-Werror>
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
  target_compile_features(${target} PUBLIC cxx_std_20)
endfunction()
