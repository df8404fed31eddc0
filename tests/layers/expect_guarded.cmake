# Builds TARGET in BUILD_DIR, keeping going past failures. Passes only when
# all EXPECTED probe sources fail and every error is the guard's, whose
# message GUARD holds (each probe source includes one guarded header).
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET} -- -k 0
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "${TARGET} built: a guarded header is reachable without its guard")
endif()
string(REGEX MATCHALL "FAILED: [^\n]*" failed "${output}")
list(LENGTH failed failed_count)
if(NOT failed_count EQUAL EXPECTED)
  message(FATAL_ERROR "${failed_count} of ${EXPECTED} probes failed:\n${output}")
endif()
string(REGEX MATCHALL "error: [^\n]*" errors "${output}")
foreach(error IN LISTS errors)
  if(NOT error MATCHES "${GUARD}")
    message(FATAL_ERROR "a probe failed for another reason: ${error}\n${output}")
  endif()
endforeach()
