# Warnings for the project's own targets; errors when QUILLMARK_WERROR is on.
function(quillmark_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${QUILLMARK_WERROR}>:-Werror>)
  target_compile_features(${target} PUBLIC cxx_std_20)
endfunction()
