# Compiles one include with a layer's include directories: VISIBLE must compile, HIDDEN must fail because
# the header cannot be found (not for any other reason).
# -DCOMPILER=... -DINCLUDES=a|b|c -DVISIBLE=header -DHIDDEN=header -DWORK=dir
string(REPLACE "|" ";" includes "${INCLUDES}")
set(flags -std=c++20 -fsyntax-only)
foreach(dir IN LISTS includes)
  list(APPEND flags "-I${dir}")
endforeach()
file(MAKE_DIRECTORY ${WORK})

function(compile header out_result out_output)
  string(MAKE_C_IDENTIFIER "${header}" stem)
  set(source ${WORK}/${stem}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  execute_process(COMMAND ${COMPILER} ${flags} ${source} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

compile(${VISIBLE} result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${VISIBLE} should compile here:\n${output}")
endif()
compile(${HIDDEN} result output)
if(result EQUAL 0)
  message(FATAL_ERROR "${HIDDEN} compiled, but it belongs to a layer this one must not see")
endif()
if(NOT output MATCHES "${HIDDEN}" OR NOT output MATCHES "No such file or directory")
  message(FATAL_ERROR "${HIDDEN} failed for another reason than not being visible:\n${output}")
endif()
